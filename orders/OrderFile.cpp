/*
 * Export builds the whole file as text in memory: a header, then each section's rows queried in a
 * fixed order and quoted by AppendRows, then the text is encoded to GBK and written through
 * QSaveFile. Import reads every byte, refuses bytes that plainly hold another encoding, decodes
 * them as GBK and walks the lines inside one transaction. A section line empties its table and
 * fixes how many values a row must have; each row line is split, filtered by year and inserted.
 * Any failure throws common::DbError naming the line, and the commit at the end is reached only
 * when every line has passed.
 */
#include "orders/OrderFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "common/Database.h"
#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "common/Schema.h"
#include "orders/AuctionOrderRow.h"
#include "orders/Markets.h"

namespace orders {
namespace {

const QString kOrders = QStringLiteral("市场订单");
const QString kAuctions = QStringLiteral("竞拍订单");
const QString kForecast = QStringLiteral("市场预测");
const QString kLineEnd = QStringLiteral("\r\n");

const common::Table& TableOf(const QString& name) {
  const common::Table* table = common::Schema::game().table(name);
  if (!table) throw common::DbError(QStringLiteral("没有表 ") + name);
  return *table;
}

// A stored value as the file writes it; a price of a market order keeps its one decimal (5.0).
QString FileValue(const QString& table, const QString& column, const QString& text) {
  // "5" becomes "5.0", while "5.5" and an empty price stay as they are.
  if (table == kOrders && column == QStringLiteral("单价") && !text.isEmpty() && !text.contains(QLatin1Char('.')))
    return text + QStringLiteral(".0");
  return text;
}

void AppendRows(common::Database& db, const QString& table, const QString& rank, QString& out) {
  const common::Table& t = TableOf(table);
  const QStringList columns = t.columnNames();
  // rank is an SQL expression supplied by the Markets helpers; the first column (the order number)
  // breaks the remaining ties.
  const common::TextRows rows = db.query(QStringLiteral("select %1 from %2 order by 年度, %3, 产品, %4")
                                             .arg(columns.join(QLatin1Char(',')), table, rank, columns.first()));
  for (const common::TextRow& row : rows) {
    QStringList values;
    for (int i = 0; i < row.size(); ++i) {
      const QString value = FileValue(table, columns[i], row[i]);
      // SplitRow ends a value at the next quote and the import splits lines on '\n', so such a
      // value could not be read back.
      if (value.contains(QLatin1Char('\'')) || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        throw common::DbError(
            QStringLiteral("：%1 %2 的 %3 含有引号或换行，不能写入订单文件").arg(table, row.value(0), columns[i]));
      values << QLatin1Char('\'') + value + QLatin1Char('\'');
    }
    out += values.join(QLatin1Char(',')) + kLineEnd;
  }
}

// The values of a row line: 'v','v',...; nullopt when the line is not such a list. Values hold no
// quotes (the export refuses them); commas they may hold.
std::optional<QStringList> SplitRow(const QString& line) {
  QStringList values;
  int i = 0;
  while (true) {
    // Trace "'a','b'": value "a" ends at 2, a comma follows, and i becomes 4; value "b" ends at
    // the last character, so the result is [a, b]. A trailing comma leaves i at the end of the
    // line, which gives nullopt.
    if (i >= line.size() || line[i] != QLatin1Char('\'')) return std::nullopt;
    const int end = line.indexOf(QLatin1Char('\''), i + 1);
    if (end < 0) return std::nullopt;
    values << line.mid(i + 1, end - i - 1);
    if (end + 1 == line.size()) return values;
    if (line[end + 1] != QLatin1Char(',')) return std::nullopt;
    i = end + 2;
  }
}

// The encoding the bytes are evidently in when it is not GBK, "" when nothing says so: a byte-order
// mark, or text beyond ASCII that is valid UTF-8 (GBK would read it as other characters: an order
// file always holds Chinese section names, and in GBK these are no valid UTF-8).
QString OtherEncoding(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) return QStringLiteral("UTF-8");
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return QStringLiteral("UTF-16");
  // Pure ASCII decodes the same way in GBK, so it is not reported as another encoding.
  if (std::none_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) >= 0x80; })) return {};
  QStringDecoder utf8(QStringConverter::Utf8);
  // hasError is set only after the bytes have gone through decode.
  const QString decoded = utf8.decode(bytes);  // the decoder works when its result is taken
  return utf8.hasError() ? QString() : QStringLiteral("UTF-8");
}

// The first table name found in a '*' line wins. A '*' line that names no table returns "", then
// falls through to row parsing and fails there.
QString SectionOf(const QString& line) {
  if (!line.startsWith(QLatin1Char('*'))) return {};
  for (const QString& table : {kOrders, kAuctions, kForecast})
    if (line.contains(table)) return table;
  return {};
}

}  // namespace

QString DefaultOrderFileName(const QString& years, int companyCount) {
  return QStringLiteral("%1年_%2组_市场订单.csv").arg(years).arg(companyCount);
}

QByteArray OrderFileBytes(common::Database& db, int companyCount, bool withForecast) {
  // Two digits of the count: 7 gives "07" and 112 gives "12".
  QString text = QStringLiteral("*09*%1***市场订单*****").arg(companyCount % 100, 2, 10, QLatin1Char('0')) + kLineEnd;
  AppendRows(db, kOrders, MarketRankByName(QStringLiteral("市场")), text);
  text += QStringLiteral("*****竞拍订单*****") + kLineEnd;
  AppendRows(db, kAuctions, MarketRankByName(QStringLiteral("市场")), text);
  text += QStringLiteral("*****市场预测*****") + kLineEnd;
  // The forecast header is written even when its rows are left out.
  if (withForecast) AppendRows(db, kForecast, MarketRankByLetter(QStringLiteral("市场")), text);
  QStringEncoder encoder("GBK");
  if (!encoder.isValid()) throw common::DbError(QStringLiteral("：本机不支持GBK编码"));
  QByteArray bytes = encoder.encode(text);
  if (encoder.hasError()) throw common::DbError(QStringLiteral("：订单数据含有GBK编码以外的字符"));
  return bytes;
}

void ExportOrderFile(common::Database& db, const QString& path, int companyCount, bool withForecast) {
  const QByteArray bytes = OrderFileBytes(db, companyCount, withForecast);
  QSaveFile file(path);
  // A short write counts as a failure, and nothing is renamed into place unless commit succeeds.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw common::DbError(QStringLiteral("：") + file.errorString());
}

void ImportOrderFile(common::Database& db, const QString& path, int maxYear, bool withForecast) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw common::DbError(QStringLiteral("：") + file.errorString());
  const QByteArray bytes = file.readAll();
  file.close();
  // This check comes first because UTF-8 bytes may decode as GBK without any error.
  if (const QString encoding = OtherEncoding(bytes); !encoding.isEmpty())
    throw common::DbError(QStringLiteral("：文件是%1编码的文本，订单文件须为GBK编码").arg(encoding));
  QStringDecoder decoder("GBK");
  if (!decoder.isValid()) throw common::DbError(QStringLiteral("：本机不支持GBK编码"));
  const QString text = decoder.decode(bytes);
  if (decoder.hasError()) throw common::DbError(QStringLiteral("：文件不是GBK编码的文本"));

  // Splitting on '\n' and chopping '\r' per line means both CR LF and LF files read. Only one
  // trailing empty piece is dropped, so a blank last line still fails as an empty line.
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.last().isEmpty()) lines.removeLast();  // the end of the last line
  common::Transaction transaction(db);
  QString table;
  int columnCount = 0;
  for (int n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const auto fail = [n](const QString& why) {
      return common::DbError(QStringLiteral("第%1行：%2").arg(n + 1).arg(why));
    };
    if (line.isEmpty()) throw fail(QStringLiteral("空行"));
    if (const QString section = SectionOf(line); !section.isEmpty()) {
      // The forecast table keeps its rows, and nothing after this line is read.
      if (section == kForecast && !withForecast) break;
      table = section;
      // Rows are counted against the insert columns, not every column of the table.
      columnCount = int(TableOf(table).insertColumns().size());
      // Only tables whose section appears are emptied; the others keep their rows.
      db.execute(QStringLiteral("delete from ") + table);
      continue;
    }
    if (table.isEmpty()) throw fail(QStringLiteral("数据行之前没有段落行"));
    const std::optional<QStringList> values = SplitRow(line);
    if (!values) throw fail(QStringLiteral("不是以逗号分隔、单引号括起的数值"));
    if (values->size() != columnCount)
      throw fail(QStringLiteral("%1的行应有%2个数值，这一行有%3个").arg(table).arg(columnCount).arg(values->size()));
    // With maxYear 6, a row starting '7' is skipped silently, although its table was already
    // emptied.
    if (common::LeadingNumber(values->first()) > maxYear) continue;
    QVariantList row;
    for (const QString& v : *values) row << v;
    try {
      if (table == kAuctions)
        InsertAuctionOrderRow(db, row);
      else
        db.insertRow(table, row);
    } catch (const common::DbError& e) {
      // The table's refusal is thrown again with the line number in front.
      throw fail(e.message());
    }
  }
  transaction.commit();
}

void ImportOrderFile(common::ProgramContext& ctx, const QString& path, bool withForecast) {
  ImportOrderFile(ctx.db(), path, int(common::LeadingNumber(ctx.OperatingYears)), withForecast);
}

}  // namespace orders
