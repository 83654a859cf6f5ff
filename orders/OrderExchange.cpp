/*
 * Each of the four entry points hands Run the chosen path, its success and failure texts and a
 * lambda doing the work. Run returns at once on a cancelled dialog, runs the lambda, and on a
 * common::DbError swaps the success text for the failure text joined with the error's description.
 * It then shows that single message as information. Only DbError is caught; any other exception
 * leaves Run before anything is shown.
 */
#include "orders/OrderExchange.h"

#include <functional>

#include "common/Numbers.h"
#include "common/ProgramContext.h"
#include "orders/OrderFile.h"
#include "orders/Workbooks.h"
#include "platform/Messages.h"

namespace orders {
namespace {

enum class Direction { Import, Export };

// Runs the work on a chosen path and shows the outcome (an export's names the file it wrote); a
// failure's description goes after (or, with descriptionFirst, before) the failure text.
void Run(common::ProgramContext& ctx, const std::optional<QString>& path, Direction direction, const QString& done,
         const QString& failed, bool descriptionFirst, const std::function<void(const QString&)>& work) {
  // An empty path is treated like a cancelled dialog: no work and no message.
  if (!path || path->isEmpty()) return;
  // The success text, which names the file for an export, is built before the work so that a throw
  // only has to replace it.
  QString message = direction == Direction::Export ? platform::NamingFile(done, *path) : done;
  try {
    work(*path);
  } catch (const common::DbError& e) {
    // The file routines' descriptions start with "：", so "订单导出过程出现错误" + "：..." reads as text then
    // reason; the forecast export puts the reason first.
    message = descriptionFirst ? e.message() + failed : failed + e.message();
  }
  ctx.messages->show(message, platform::Icon::Information);
}

// Only the leading number of the setting counts, truncated to an int.
int Years(const common::ProgramContext& ctx) { return int(common::LeadingNumber(ctx.OperatingYears)); }

}  // namespace

void ImportOrdersDialog(common::ProgramContext& ctx, const std::optional<QString>& path, bool withForecast) {
  Run(ctx, path, Direction::Import, kImportDone, kImportFailed, false,
      [&](const QString& p) { ImportOrderFile(ctx, p, withForecast); });
}

void ExportOrdersCsv(common::ProgramContext& ctx, const std::optional<QString>& path, bool withForecast) {
  Run(ctx, path, Direction::Export, kExportDone, kExportFailed, false,
      [&](const QString& p) { ExportOrderFile(ctx.db(), p, ctx.CompanyCount, withForecast); });
}

void ExportOrdersXls(common::ProgramContext& ctx, const std::optional<QString>& path) {
  Run(ctx, path, Direction::Export, kExportDone, kExportFailed, false,
      [&](const QString& p) { WriteOrderCardWorkbook(ctx.db(), p); });
}

void ExportForecastXls(common::ProgramContext& ctx, const std::optional<QString>& path) {
  Run(ctx, path, Direction::Export, kForecastExportDone, kForecastExportFailed, true,
      [&](const QString& p) { WriteForecastWorkbook(ctx.db(), p, Years(ctx)); });
}

}  // namespace orders
