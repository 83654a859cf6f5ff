/*
 * Runs the whole reset as a fixed series of SQL statements inside one transaction that is
 * committed only after the last of them, so the clearing, the re-seeding of staff rows and the
 * flag resets take effect together.
 */
#include "statements/GameDataReset.h"

namespace statements {

void 其他数据初始化(common::ProgramContext& ctx) {
  common::Database& db = ctx.db();
  common::Transaction transaction(db);
  db.execute(QStringLiteral(
      "update 公司信息 set 总经理='',财务='',生产='',供应='',销售='',企业战略目标='',状态='',公司名=''"));
  db.execute(QStringLiteral("delete from 公司员工表"));
  const QStringList posts = {"总经理", "财务主管", "销售主管", "生产主管", "采购主管"};
  // Staff rows are keyed U1, U2, … up to CompanyCount; with CompanyCount 3 this writes 15 rows,
  // one for each of the five posts per company.
  for (int i = 1; i <= ctx.CompanyCount; ++i)
    for (const QString& post : posts)
      db.insertRow(QStringLiteral("公司员工表"),
                   {QStringLiteral("U%1").arg(i), QString(""), post, QString(""), QByteArray(""), QString("")});
  // The comparison is with the text '0', so only year 0's stored statements survive, and they stay
  // as the opening figures.
  db.execute(QStringLiteral("delete from T利润表 where 经营年度<>'0'"));
  db.execute(QStringLiteral("delete from T综合费用明细表 where 经营年度<>'0'"));
  for (const char* table :
       {"Xq_原料采购订单", "Xq_完工入库单", "Xq_材料出库单", "Xq_生产订单", "Xq_记账凭证", "Xq_采购入库单",
        "记录企业交易", "Xq_采购到货单", "Xq_采购发票", "Xq_销售出库单", "Xq_销售发票", "Xq_销售发货单", "Xq_销售订单"})
    db.execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
  db.execute(QStringLiteral("update 公司业务标志信息 set 广告标志='0',财务标志='0',广告投递时间=1,放单标志='0'"));
  // The instructor's password survives every reset; the companies log in without one afterwards.
  db.execute(QStringLiteral("update 公司信息 set 密码='' where 公司<>'S1'"));
  db.execute(QStringLiteral("update 公司信息 set 当前时间='1',当前业务='广告业务'"));
  db.execute(QStringLiteral("update 市场订单 set 选择公司='',开始时间='',到期时间=''"));
  db.execute(QStringLiteral("update 广告费 set P1=0,P2=0,P3=0,P4=0,ISO9000=0,ISO14000=0"));
  for (const char* table :
       {"投标排名", "日志", "记录租金", "记录费用", "记录其他收支", "违约情况", "销售排名表", "项目开发", "记录罚分"})
    db.execute(QStringLiteral("delete from ") + QString::fromUtf8(table));
  // This is reached only if no statement above threw, so the changes are kept together.
  transaction.commit();
}

}  // namespace statements
