/*
 * Fills the financing members with six reads through one helper that maps the first result row, by
 * column position, onto a list of member pointers. Each list must therefore follow its table's
 * column order. Values are kept as stored, as numbers or text.
 */
#include "rules/FinanceRules.h"

#include <initializer_list>

#include "rules/Stored.h"

namespace rules {
namespace {

using Member = MaybeValue 融资规则::*;

// Copies the first row of the statement's result by position into the members; empties them when
// the statement returns no row.
void Read(common::Database& db, 融资规则& rules, const QString& sql, const QVariantList& params,
          std::initializer_list<Member> members) {
  const auto row = stored::FirstRow(db, sql, params);
  int k = 0;
  // k advances only while a row exists. With no row, every listed member becomes empty.
  for (Member m : members) rules.*m = row ? MaybeValue::Stored(stored::At(*row, k++)) : MaybeValue();
}

}  // namespace

void 融资规则::规则初始化(common::Database& db) {
  using R = 融资规则;
  const QString loan = QStringLiteral("select * from 规则库_融资1 where 贷款类型 = ?");
  // T1贷款类型 is listed in all three loan reads, so each read overwrites it. The last read, 高利贷款,
  // decides its value, or empties it when that row is missing.
  Read(db, *this, loan, {QStringLiteral("长期贷款")},
       {&R::T1贷款类型, &R::T21长贷时间, &R::T31长贷模式, &R::T41长贷最大额度, &R::T51长贷最小额度, &R::T61长贷息率,
        &R::T71长贷付息时间});
  // The short-loan rate at position 5 goes into T61短贷息率.
  Read(db, *this, loan, {QStringLiteral("短期贷款")},
       {&R::T1贷款类型, &R::T22短贷时间, &R::T32短贷模式, &R::T42短贷最大额度, &R::T52短贷最小额度, &R::T61短贷息率,
        &R::T72短贷付息时间});
  Read(db, *this, loan, {QStringLiteral("高利贷款")},
       {&R::T1贷款类型, &R::T23高贷时间, &R::T33高贷模式, &R::T43高贷最大额度, &R::T53高贷最小额度, &R::T63高贷息率,
        &R::T73高贷付息时间});
  Read(db, *this, QStringLiteral("select * from 规则库_融资2 limit 1"), {},
       {&R::W1Q1贴现率, &R::W2Q2贴现率, &R::W3Q3贴现率, &R::W4Q4贴现率, &R::W5贴现模式});
  Read(db, *this, QStringLiteral("select * from 规则库_融资3 limit 1"), {}, {&R::K1原料折扣率, &R::K2产品折扣率});
  Read(db, *this, QStringLiteral("select * from 规则库_融资4 limit 1"), {},
       {&R::Y1现金小于, &R::Y2Q1从, &R::Y2Q1到, &R::Y3Q2从, &R::Y3Q2到, &R::Y4Q3从, &R::Y4Q3到, &R::Y5Q4大于,
        &R::Y6应付模式});
}

}  // namespace rules
