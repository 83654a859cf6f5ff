/*
 * Writes the order-card and forecast .xlsx workbooks with libxlsxwriter. Book opens a hidden
 * ".name.part" file in the target's directory, the writers fill one sheet through Text with cells
 * counted from 1, and commit() closes the workbook and renames the file onto the target path. A
 * Book destroyed without commit() closes and deletes its partial file, so an exception while
 * writing leaves the target untouched. Failures surface as common::DbError.
 */
#include "orders/Workbooks.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstdio>

#include "common/Database.h"
#include "common/Numbers.h"
#include "orders/Markets.h"

namespace orders {
namespace {

// One workbook being written to a file beside its place; commit() closes it and renames it there.
class Book {
 public:
  explicit Book(const QString& path)
      : path_(path),
        aside_(QFileInfo(path).dir().filePath(QStringLiteral(".%1.part").arg(QFileInfo(path).fileName()))) {
    book_ = workbook_new(QFile::encodeName(aside_).constData());
    if (!book_) throw common::DbError(QStringLiteral("：不能创建文件 ") + QDir::toNativeSeparators(path));
  }
  // Reached with book_ set only when commit() was not called.
  ~Book() {
    if (book_) {
      workbook_close(book_);
      QFile::remove(aside_);
    }
  }
  lxw_worksheet* sheet(const QString& name) {
    // An empty name passes nullptr, so libxlsxwriter gives the sheet its default name.
    lxw_worksheet* sheet = workbook_add_worksheet(book_, name.isEmpty() ? nullptr : name.toUtf8().constData());
    if (!sheet) throw common::DbError(QStringLiteral("：不能添加工作表"));
    return sheet;
  }
  lxw_format* format(bool bold) {
    // Each call adds a new format with a thin border.
    lxw_format* f = workbook_add_format(book_);
    format_set_border(f, LXW_BORDER_THIN);
    if (bold) format_set_bold(f);
    return f;
  }
  void commit() {
    const lxw_error error = workbook_close(book_);
    // Cleared before any check, so the destructor never closes the workbook again; on each failure
    // the partial file is removed before throwing.
    book_ = nullptr;
    if (error != LXW_NO_ERROR) {
      QFile::remove(aside_);
      throw common::DbError(QStringLiteral("：") + QString::fromUtf8(lxw_strerror(error)));
    }
    if (std::rename(QFile::encodeName(aside_).constData(), QFile::encodeName(path_).constData()) != 0) {
      QFile::remove(aside_);
      throw common::DbError(QStringLiteral("：不能写入文件 ") + QDir::toNativeSeparators(path_));
    }
  }

 private:
  QString path_, aside_;
  lxw_workbook* book_ = nullptr;
};

// Cells counted from 1, as the layouts give them.
void Text(lxw_worksheet* sheet, int row, int col, const QString& text, lxw_format* format = nullptr) {
  // Shifts the 1-based row and column to the library's 0-based cells.
  worksheet_write_string(sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), text.toUtf8().constData(), format);
}

}  // namespace

QString DefaultOrderCardFileName(const QString& years, int companyCount) {
  return QStringLiteral("%1年_%2组_Pelora订单.xlsx").arg(years).arg(companyCount);
}

QString CertificateText(const QString& iso9000, const QString& iso14000) {
  // With neither certificate the text is still the two blanks.
  return (iso9000 == QLatin1String("1") ? QStringLiteral("9K") : QString()) + QStringLiteral("  ") +
         (iso14000 == QLatin1String("1") ? QStringLiteral("14K") : QString());
}

void WriteOrderCardWorkbook(common::Database& db, const QString& path) {
  // The term from MarketRankByName for 市场 is the second sort key, so markets follow their rank.
  const common::TextRows orders = db.query(
      QStringLiteral("select 年度, 市场, 产品, 订单号, 数量, 单价, 总额, 账期, 条件1, 条件2, 条件3 from 市场订单 "
                     "order by 年度, %1, 产品, 订单号")
          .arg(MarketRankByName(QStringLiteral("市场"))));
  Book book(path);
  lxw_worksheet* sheet = book.sheet(QStringLiteral("订单"));
  lxw_format* heading = book.format(true);
  lxw_format* card = book.format(false);
  const char* headings[11] = {"序号", "年度", "市场", "产品", "数量", "单价", "总额", "账期", "认证", "订单号", "公司"};
  for (int c = 0; c < 11; ++c) Text(sheet, 1, c + 1, QString::fromUtf8(headings[c]), heading);
  // All eleven columns get width 9, then the order-number column (index 9) is widened to 12.
  worksheet_set_column(sheet, 0, 10, 9, nullptr);
  worksheet_set_column(sheet, 9, 9, 12, nullptr);
  for (int k = 1; k <= orders.size(); ++k) {
    const common::TextRow& o = orders[k - 1];
    const int r = k + 1;
    // The serial goes in column A as a number; every other cell is text.
    worksheet_write_number(sheet, lxw_row_t(r - 1), 0, k, card);
    // One decimal from the leading number, e.g. "5" becomes "5.0".
    const QString price = QString::number(common::LeadingNumber(o[5]), 'f', 1);
    // o[9] and o[10] are 条件2 and 条件3, the certificate columns; o[3] is the order number.
    const QString cells[9] = {o[0], o[1], o[2], o[4], price, o[6], o[7], CertificateText(o[9], o[10]), o[3]};
    for (int c = 0; c < 9; ++c) Text(sheet, r, c + 2, cells[c], card);
    // Column 11 stays empty text.
    Text(sheet, r, 11, QString(), card);
  }
  book.commit();
}

void WriteForecastWorkbook(common::Database& db, const QString& path, int years) {
  QHash<QString, common::TextRow> stored;  // letter + year + product → 产量, 单价
  for (const common::TextRow& r : db.query(QStringLiteral("select 市场, 年度, 产品, 产量, 单价 from 市场预测")))
    stored.insert(r[0] + r[1] + r[2], {r[3], r[4]});
  Book book(path);
  lxw_worksheet* sheet = book.sheet(QString());
  lxw_format* heading = book.format(true);
  Text(sheet, 1, 1, QStringLiteral("市场预测"), heading);
  // One block per market rank, 13 rows apart.
  const int offsets[5] = {4, 17, 30, 43, 56};
  for (const Market& m : kMarkets) {
    const int o = offsets[m.rank - 1];
    Text(sheet, o, 1, m.name + QStringLiteral("市场"), heading);
    Text(sheet, o, 11, QStringLiteral("数量"), heading);
    Text(sheet, o, 17, QStringLiteral("单价"), heading);
    // Quantities form a year-by-product table in columns 12 to 16; prices form the transposed
    // product-by-year table from column 18.
    for (int p = 1; p <= 5; ++p) {
      Text(sheet, o, 11 + p, QStringLiteral("P%1").arg(p), heading);
      Text(sheet, o + p, 17, QStringLiteral("P%1").arg(p), heading);
    }
    for (int y = 1; y <= years; ++y) {
      Text(sheet, o + y, 11, QStringLiteral("第%1年").arg(y), heading);
      Text(sheet, o, 17 + y, QStringLiteral("第%1年").arg(y), heading);
      for (int p = 1; p <= 5; ++p) {
        const common::TextRow row = stored.value(QString(m.letter) + QString::number(y) + QStringLiteral("P%1").arg(p));
        // For a missing row both the price and row.value(0) are empty text.
        const QString price = row.isEmpty() ? QString() : QString::number(common::LeadingNumber(row[1]), 'f', 1);
        Text(sheet, o + y, 11 + p, row.value(0));
        Text(sheet, o + p, 17 + y, price);
      }
    }
  }
  book.commit();
}

}  // namespace orders
