/*
 * Generates market orders from the forecast in fixed-point arithmetic, so every rounding is exact.
 * OrdersOfRow splits a row's quantity among the companies by repeating normal draws until the
 * parts add up, scatters prices around the mean, and picks delivery window, term and certificates
 * by percentile bands. GenerateOrders checks the settings, reads the forecast, draws every row's
 * orders and only then recounts won orders and rewrites 市场订单 in one transaction. SplitChance
 * computes, by convolving one company's rounded-normal share, the chance that one split attempt
 * succeeds, and WorkableQuantitySpreads uses it to filter spreads. All chance flows through one
 * UniformSource consumed in a fixed order, so a seeded source repeats a run.
 */
#include "orders/OrderMake.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "common/Database.h"
#include "common/Numbers.h"
#include "orders/Markets.h"
#include "orders/OrderNumber.h"

namespace orders {
namespace {

// Adapts a 64-bit Mersenne twister to UniformSource; equal seeds give equal sequences.
class TwisterSource : public UniformSource {
 public:
  explicit TwisterSource(uint64_t seed) : engine_(seed) {}
  // A fresh distribution per call keeps all state in the engine; results lie in [0, 1).
  double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

// Whole-number division rounded to the nearest, halves to the even neighbour (den > 0).
int64_t DivHalfEven(int64_t num, int64_t den) {
  // C++ division truncates toward zero; the adjustment makes q the floor and r lie in [0, den),
  // e.g. -7 / 2 gives q = -3, r = -1, then r = 1, q = -4.
  int64_t q = num / den, r = num % den;
  if (r < 0) {
    r += den;
    --q;
  }
  // Rounds up past the half, or at exactly half when the floor is odd: 7 / 2 gives q = 3, r = 1,
  // 2r == den and q odd, so 4; 5 / 2 stays 2; -7 / 2 stays -4.
  if (2 * r > den || (2 * r == den && (q & 1))) ++q;
  return q;
}

// Whole-number division rounded to the nearest, halves away from zero (den > 0).
int64_t DivHalfAway(int64_t num, int64_t den) {
  // Adding den to twice the magnitude and truncating rounds the magnitude half up: 5 / 2 gives (10
  // + 2) / 4 = 3, and -5 / 2 gives -3.
  return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

// Quantities and prices are worked in fixed point: z in thousandths, spreads in ten-thousandths,
// so a product of the two is in units of 1e-7 and every rounding is exact.
constexpr int64_t kUnit = 10000000;

// Rounds value × scale to the nearest integer with halves away from zero, e.g. 0.2 at scale 1e4
// gives 2000.
int64_t Fixed(double value, double scale) { return std::llround(value * scale); }

// A standard normal draw with three decimals, in thousandths. u1 = 0 has no logarithm: drawn again.
int64_t NormalMilli(UniformSource& source) {
  double u1 = source.next();
  while (u1 <= 0.0) u1 = source.next();
  const double u2 = source.next();
  // Box–Muller transform using only the cosine branch; each call takes at least two uniforms and
  // yields one normal draw times 1000, e.g. a draw of 0.5 becomes 500.
  return std::llround(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265 * u2) * 1000.0);
}

// Maps [0, 1) onto 1..100, e.g. u = 0.374 gives floor(37.4) + 1 = 38; the min keeps a u so close
// to 1 that 100 × u rounds to 100 from giving 101.
int Percentile(UniformSource& source) { return std::min(100, int(std::floor(100.0 * source.next())) + 1); }

// The code of the band (previous total, running total] holding d; a later band wins an overlap.
template <size_t N>
QString BandOf(int d, const std::array<double, N>& shares, const std::array<const char*, N>& codes) {
  // Bands are open on the left, so with shares 10, 10, 30 a d of 10 falls in the first band and 11
  // in the second; a d beyond the total, or a band of zero width, leaves the code empty.
  QString code;
  double total = 0;
  for (size_t i = 0; i < N; ++i) {
    const double previous = total;
    total += shares[i];
    if (d > previous && d <= total) code = QString::fromLatin1(codes[i]);
  }
  return code;
}

template <size_t N>
std::array<double, N> Numbers(const std::array<QString, N>& texts) {
  std::array<double, N> values{};
  // Reads each text by its leading number, keeping the array's size and order.
  for (size_t i = 0; i < N; ++i) values[i] = common::LeadingNumber(texts[i]);
  return values;
}

// Adds up any iterable of numbers; 0 when empty.
double Sum(const auto& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return sum;
}

}  // namespace

std::unique_ptr<UniformSource> SeededSource(uint64_t seed) { return std::make_unique<TwisterSource>(seed); }

std::unique_ptr<UniformSource> ClockSource() {
  // The seed is the clock in milliseconds XORed with one std::random_device value.
  return std::make_unique<TwisterSource>(uint64_t(QDateTime::currentMSecsSinceEpoch()) ^ std::random_device{}());
}

QString WholeYearShare(const GeneratorSettings& settings) {
  // Negative or fractional when the six shares exceed 100 or are not whole; CheckGeneratorSettings
  // refuses those.
  return common::FormatNumber(100 - Sum(Numbers(settings.delivery)));
}

QString ShareNotWhole(const QString& field) { return field + QStringLiteral("的百分比必须是整数，请修改"); }

namespace {

// The first field of the settings that holds no whole number, with its label; "" when all do.
QString FirstShareNotWhole(const GeneratorSettings& settings) {
  // A field is whole only if common::ParseNumber yields a value without fractional part; a field
  // it cannot read counts as not whole.
  const auto whole = [](const QString& text) {
    const std::optional<double> value = common::ParseNumber(text);
    return value && *value == std::floor(*value);
  };
  // Labels follow the order of settings.delivery.
  const char* deliveryLabels[6] = {"1季度", "2季度", "3季度", "4季度", "1-2季度", "1-3季度"};
  for (size_t i = 0; i < settings.delivery.size(); ++i)
    if (!whole(settings.delivery[i])) return QString::fromUtf8(deliveryLabels[i]);
  for (size_t i = 0; i < settings.terms.size(); ++i)
    if (!whole(settings.terms[i])) return QStringLiteral("%1账期").arg(i);
  // Checks year by year, ISO9000 before ISO14000 of the same year; the loop indexes iso14000 by
  // the size of iso9000, both 9.
  for (size_t y = 0; y < settings.iso9000.size(); ++y) {
    if (!whole(settings.iso9000[y])) return QStringLiteral("%1年质量认证").arg(y + 1);
    if (!whole(settings.iso14000[y])) return QStringLiteral("%1年环境认证").arg(y + 1);
  }
  return {};
}

}  // namespace

// Wholeness is checked first, so the sums below add whole numbers and compare exactly; terms must
// total exactly 100, while delivery may stay under 100, the rest going to the whole year.
QString CheckGeneratorSettings(const GeneratorSettings& settings) {
  if (const QString field = FirstShareNotWhole(settings); !field.isEmpty()) return ShareNotWhole(field);
  if (Sum(Numbers(settings.terms)) != 100) return kTermsNot100;
  if (100 - Sum(Numbers(settings.delivery)) < 0) return kDeliveryOver100;
  return {};
}

QString RowStatus(const ForecastRow& row) {
  // Falls back to the raw letter for an unknown market, so refusals of such rows still name them.
  const Market* market = MarketByLetter(row.letter);
  return QStringLiteral("第%1年%2市场%3产品").arg(row.year).arg(market ? market->name : row.letter, row.product);
}

QVector<GeneratedOrder> OrdersOfRow(const ForecastRow& row, int companies, const GeneratorSettings& settings,
                                    UniformSource& source, QString* refusal) {
  const Market* market = MarketByLetter(row.letter);
  const double quantity = common::LeadingNumber(row.quantity);
  // The year bounds keep the index row.year - 1 into the ISO arrays within 0..8; up to 99
  // companies fit the two-digit fields of the order number.
  if (!market || row.year < 1 || row.year > 9 || companies < 1 || companies > 99) {
    *refusal = RowStatus(row) + QStringLiteral("：年度、市场或企业数量不在范围内");
    return {};
  }
  // A zero quantity gives no orders and no refusal.
  if (quantity == 0) return {};
  if (quantity < 0 || quantity != std::floor(quantity) || quantity > 1e9) {
    *refusal = RowStatus(row) + QStringLiteral("：产量%1不是正整数，请修改市场预测").arg(row.quantity);
    return {};
  }
  const int64_t total = int64_t(quantity);
  // Even share rounded half to even: 10 units over 4 companies gives 2 (2.5 → 2), 11 over 4 gives
  // 3.
  const int64_t base = DivHalfEven(total, companies);
  // Spreads become ten-thousandths and the mean price units of 1e-7, e.g. spread "2" is 20000 and
  // price 5.3 is 53000000.
  const int64_t quantitySpread = Fixed(common::LeadingNumber(settings.quantitySpread), 1e4);
  const int64_t meanPrice = Fixed(common::LeadingNumber(row.price), double(kUnit));
  const int64_t priceSpread = Fixed(common::LeadingNumber(settings.priceSpread), 1e4);

  // Quantities: split again until they add up to the row's quantity.
  QVector<int64_t> q(companies);
  bool split = false;
  const bool fixedSplit = quantitySpread == 0;  // without spread every attempt gives the same split
  for (int attempt = 0; attempt < (fixedSplit ? 1 : kSplitAttempts) && !split; ++attempt) {
    int64_t sum = 0;
    for (int i = 0; i < companies; ++i) {
      // Share = base + spread × normal, worked as (draw in thousandths × spread in ten-thousandths
      // + base × 1e7) / 1e7, halves to even, at least 0; e.g. draw 1234, spread 20000, base 2:
      // 24680000 + 20000000 = 44680000 → 4.468 → 4.
      q[i] = std::max<int64_t>(0, DivHalfEven(NormalMilli(source) * quantitySpread + base * kUnit, kUnit));
      sum += q[i];
    }
    // Only an exact total accepts the split; a failed attempt's draws are spent and discarded.
    split = sum == total;
  }
  if (!split) {
    *refusal = RowStatus(row) + QStringLiteral("：订单数量凑不足产量%1，请修改量差").arg(row.quantity);
    return {};
  }

  // Price in tenths, halves away from zero, by dividing by 1e6: mean 53000000 (5.3), draw -500,
  // spread 2000 (0.2) gives -1000000 + 53000000 = 52000000 → 52, i.e. 5.2. Drawn for every
  // company, including those with quantity 0.
  QVector<int64_t> priceTenths(companies);
  for (int i = 0; i < companies; ++i)
    priceTenths[i] = DivHalfAway(NormalMilli(source) * priceSpread + meanPrice, kUnit / 10);

  const auto delivery = Numbers(settings.delivery);
  // The seventh band is the whole year, the rest of 100, with the empty code.
  const std::array<double, 7> deliveryShares{delivery[0], delivery[1], delivery[2],        delivery[3],
                                             delivery[4], delivery[5], 100 - Sum(delivery)};
  const auto termShares = Numbers(settings.terms);
  // Only this row's year of the certificate percentages applies.
  const double iso9000 = common::LeadingNumber(settings.iso9000[row.year - 1]);
  const double iso14000 = common::LeadingNumber(settings.iso14000[row.year - 1]);

  QVector<GeneratedOrder> orders;
  int serial = 0;
  for (int i = 0; i < companies; ++i) {
    // All four percentiles are drawn before the zero check, so every company consumes four draws
    // whether or not it gets an order.
    const int dDelivery = Percentile(source), dTerm = Percentile(source), d9000 = Percentile(source),
              d14000 = Percentile(source);
    if (q[i] == 0) continue;
    GeneratedOrder o;
    // Serials count only the kept orders, so they run from 01 without gaps for zero shares.
    o.number = OrderNumber{row.year, market->letter, row.product, ++serial, companies}.toText();
    o.product = row.product;
    o.quantity = q[i];
    o.priceTenths = priceTenths[i];
    // Total in whole units, halves to even: 3 × 53 tenths = 159 → 15.9 → 16.
    o.total = DivHalfEven(q[i] * priceTenths[i], 10);
    o.window = BandOf<7>(dDelivery, deliveryShares, {"1", "2", "3", "4", "1-2", "1-3", ""});
    o.term = BandOf<5>(dTerm, termShares, {"0", "1", "2", "3", "4"});
    o.market = market->name;
    o.year = row.year;
    // Compares the price in units of 1e-7 with the mean; with aboveMeanOnly set, an order at or
    // below the mean never requires a certificate.
    if (!settings.aboveMeanOnly || priceTenths[i] * (kUnit / 10) > meanPrice) {
      // A percentile passes when d ≤ share, so a share of 30 passes d = 1..30 and a share of 0
      // passes none.
      if (d9000 <= iso9000) o.iso9000 = QStringLiteral("1");
      if (d14000 <= iso14000) o.iso14000 = QStringLiteral("1");
    }
    orders << o;
  }
  return orders;
}

double SplitChance(int64_t quantity, int companies, double spread) {
  // Answers the split loop of OrdersOfRow by calculation: the chance that one attempt's rounded,
  // clamped shares sum exactly to quantity.
  if (quantity < 0 || companies < 1) return 0;
  const int64_t base = DivHalfEven(quantity, companies);
  const double sigma = std::abs(spread);
  // One company's share: low + i with probability share[i]; beyond eight spreads nothing counts.
  const int64_t reach = sigma == 0 ? 0 : int64_t(std::ceil(8 * sigma)) + 1;
  // low is clamped at 0 like the shares in OrdersOfRow.
  const int64_t low = std::max<int64_t>(0, base - reach), high = std::max<int64_t>(0, base + reach);
  // When even all-low or all-high shares cannot reach quantity, no attempt can succeed, e.g. 2
  // companies, quantity 10, high 4.
  if (low * companies > quantity || high * companies < quantity) return 0;
  // The normal distribution function of mean base and deviation sigma at edge.
  const auto below = [&](double edge) { return 0.5 * std::erfc(-(edge - double(base)) / (sigma * std::sqrt(2.0))); };
  std::vector<double> share;
  for (int64_t k = low; k <= high; ++k) {
    if (sigma == 0) {
      // With no spread low == high == base, one value of chance 1.
      share.push_back(1);
      continue;
    }
    // Inner values take the mass of [k - 0.5, k + 0.5]; the end values take the tails beyond, so
    // low also collects every draw clamped to 0 below it.
    const double upper = k == high ? 1.0 : below(double(k) + 0.5);
    const double lower = k == low ? 0.0 : below(double(k) - 0.5);
    share.push_back(upper - lower);
  }
  // The distribution of the running sum, up to the quantity.
  std::vector<double> sum(size_t(quantity) + 1, 0.0), next;
  // Before any company, the running sum is 0 with chance 1.
  sum[0] = 1;
  for (int c = 0; c < companies; ++c) {
    next.assign(sum.size(), 0.0);
    // Each pass convolves the running distribution with one company's share; sums above quantity
    // are dropped since shares are never negative. Cost grows as companies × quantity × (high -
    // low + 1).
    for (int64_t s = 0; s <= quantity; ++s) {
      if (sum[size_t(s)] == 0) continue;
      for (int64_t k = low; k <= high && s + k <= quantity; ++k)
        next[size_t(s + k)] += sum[size_t(s)] * share[size_t(k - low)];
    }
    sum.swap(next);
  }
  // The mass at exactly quantity after all companies.
  return sum[size_t(quantity)];
}

const QStringList& OfferedQuantitySpreads() {
  // Built once, on the first call.
  static const QStringList spreads{"0.5", "1", "1.5", "2", "2.5", "3"};
  return spreads;
}

QStringList WorkableQuantitySpreads(const QVector<ForecastRow>& rows, int companies, const QStringList& spreads) {
  // A row is split within the limit bar a chance of (1 - p)^attempts ≈ e^(-p × attempts): e^-21 is
  // below one in a billion.
  constexpr double kEnough = 21.0 / kSplitAttempts;
  // Only distinct whole quantities from 1 to 1e6 are tested, each once. kEnough works out to 21 /
  // 100000 = 0.00021 per attempt.
  QVector<int64_t> quantities;
  for (const ForecastRow& row : rows) {
    const double q = common::LeadingNumber(row.quantity);
    if (q > 0 && q == std::floor(q) && q <= 1e6 && !quantities.contains(int64_t(q))) quantities << int64_t(q);
  }
  QStringList workable;
  for (const QString& spread : spreads) {
    const double sigma = common::LeadingNumber(spread);
    // A spread is kept only if every tested quantity reaches kEnough; with no tested quantity
    // all_of holds and every spread is kept.
    if (std::all_of(quantities.begin(), quantities.end(),
                    [&](int64_t q) { return SplitChance(q, companies, sigma) >= kEnough; }))
      workable << spread;
  }
  return workable;
}

QVector<ForecastRow> GeneratorForecast(common::Database& db) {
  // Only rows whose product and market are enabled in the rule tables are read; all columns arrive
  // as text.
  const common::TextRows stored =
      db.query(QStringLiteral("select 年度, 市场, 产品, 产量, 单价 from 市场预测 "
                              "where 产品 in (select 产品名称 from 规则库_产品研发 where 启用 = 1) "
                              "and 市场 in (select 市场编号 from 规则库_市场开拓 where 启用 = 1)"));
  QVector<ForecastRow> rows;
  for (const common::TextRow& r : stored) {
    const double year = common::LeadingNumber(r[0]);
    // Rows of other years or unknown letters are dropped here, which keeps the MarketByLetter
    // dereferences in the sort below on known markets.
    if (year < 1 || year > 9 || year != std::floor(year) || !MarketByLetter(r[1])) continue;
    rows << ForecastRow{int(year), r[1], r[2], r[3], r[4]};
  }
  // Ties keep database order; products compare as text.
  std::stable_sort(rows.begin(), rows.end(), [](const ForecastRow& a, const ForecastRow& b) {
    const int ra = MarketByLetter(a.letter)->rank, rb = MarketByLetter(b.letter)->rank;
    return std::tie(a.year, ra, a.product) < std::tie(b.year, rb, b.product);
  });
  return rows;
}

WonOrders CountWonOrders(common::Database& db) {
  WonOrders won;
  // coalesce turns NULL into '', so only orders with a non-empty company count.
  for (const common::TextRow& r :
       db.query(QStringLiteral("select 年度, count(*) from 市场订单 where coalesce(选择公司, '') <> '' group by 年度")))
    won.perYear.push_back({r.value(0), int(common::LeadingNumber(r.value(1)))});
  // Years sort by leading number, then by text among equal values, so two counts of the same
  // orders list them in the same order and compare equal with WonOrders::operator==.
  std::stable_sort(won.perYear.begin(), won.perYear.end(), [](const auto& a, const auto& b) {
    const double ya = common::LeadingNumber(a.first), yb = common::LeadingNumber(b.first);
    return ya != yb ? ya < yb : a.first < b.first;
  });
  return won;
}

QString WonOrdersQuestion(const WonOrders& won) {
  QStringList years;
  int total = 0;
  for (const auto& [year, count] : won.perYear) {
    // The year as stored, then its count.
    years << QStringLiteral("第%1年%2张").arg(year).arg(count);
    total += count;
  }
  return QStringLiteral("企业已经取得的订单共%1张（%2）将被全部删除。\n确定要重新生成全部市场订单吗？")
      .arg(total)
      .arg(years.join(QStringLiteral("、")));
}

QString GenerateOrders(common::Database& db, int companies, const GeneratorSettings& settings, UniformSource& source,
                       const GeneratorProgress& progress, const WonOrders& accepted) {
  if (const QString refusal = CheckGeneratorSettings(settings); !refusal.isEmpty()) return refusal;
  const QVector<ForecastRow> rows = GeneratorForecast(db);
  QVector<GeneratedOrder> all;
  // All rows are drawn before anything is written, so a refused row leaves 市场订单 as it was; the
  // first refusal ends the run.
  for (int k = 0; k < rows.size(); ++k) {
    if (progress) progress(k + 1, int(rows.size()), RowStatus(rows[k]));
    QString refusal;
    all += OrdersOfRow(rows[k], companies, settings, source, &refusal);
    if (!refusal.isEmpty()) return refusal;
  }
  // Empty values are written as "" (a null QString would be stored as NULL, which no "= ''" finds).
  const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
  const QString none = QStringLiteral("");
  // The recount, the delete and the inserts share this transaction; returning on a changed count
  // leaves before commit().
  common::Transaction transaction(db);
  // Counted again as the only writer: an order won since the question is not deleted unasked.
  if (CountWonOrders(db) != accepted) return kWonOrdersChanged;
  db.execute(QStringLiteral("delete from 市场订单"));
  // Values follow the table's columns; the price goes back to a decimal by /10, and the four none
  // values write empty text into columns the generator does not set.
  for (const GeneratedOrder& o : all)
    db.insertRow(
        QStringLiteral("市场订单"),
        {o.number, o.product, qlonglong(o.quantity), double(o.priceTenths) / 10, qlonglong(o.total), text(o.term),
         text(o.window), o.market, QString::number(o.year), none, none, none, none, text(o.iso9000), text(o.iso14000)});
  // Removal after insertion, so serials of removed orders leave gaps.
  db.execute(QStringLiteral("delete from 市场订单 where 总额 <= 1"));
  transaction.commit();
  return kGenerated;
}

}  // namespace orders
