// Writes the order files shipped with the program: for each class size N from 6 to 24 the default
// market of data/orders (default-forecast.tsv, default-auctions.tsv) is written into a copy of the
// standard game database, its orders drawn from the seed of N, and exported as 9年_N组_市场订单.csv.
//   makeorderfiles <standard game database> <data/orders folder>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "common/Database.h"
#include "orders/DefaultMarket.h"
#include "orders/OrderFile.h"

namespace {

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw common::DbError(QStringLiteral("cannot read ") + path);
  return QString::fromUtf8(file.readAll());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: makeorderfiles <standard game database> <data/orders folder>\n");
    return 2;
  }
  try {
    const QDir folder(args[2]);
    const auto forecast =
        orders::ParseDefaultForecast(ReadText(folder.filePath(QStringLiteral("default-forecast.tsv"))));
    const auto auctions =
        orders::ParseDefaultAuctions(ReadText(folder.filePath(QStringLiteral("default-auctions.tsv"))));
    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("game.db"));
    if (!QFile::copy(args[1], copy)) throw common::DbError(QStringLiteral("cannot copy ") + args[1]);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    common::DbSettings settings;
    settings.sqliteFile = copy;
    common::Database db(settings);
    QString error;
    if (!db.open(&error)) throw common::DbError(error);
    for (int companies = 6; companies <= 24; ++companies) {
      orders::WriteDefaultMarket(db, forecast, auctions, companies);
      const QString path = folder.filePath(orders::DefaultOrderFileName(QStringLiteral("9"), companies));
      orders::ExportOrderFile(db, path, companies, true);
      std::printf("%s\n", qPrintable(QDir::toNativeSeparators(path)));
    }
  } catch (const common::DbError& e) {
    std::fprintf(stderr, "makeorderfiles: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}
