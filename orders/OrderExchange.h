#pragma once
// What the order editor's buttons and the forecast editor's export do once the instructor has
// chosen a file (or cancelled the dialog): run the import or export and tell the outcome through
// the program's message routine; an export's message names the file it wrote (the text, then the
// path on a line of its own). A cancelled dialog (no path) changes nothing and shows nothing.
#include <QString>
#include <optional>

namespace common {
struct ProgramContext;
}

namespace orders {

// "引入数据": the order file with the year limit ctx.OperatingYears; "市场订单数据导入完毕", or
// "订单导入过程出现错误，请检查导入文件的合法性" and the description (nothing changed then).
void ImportOrdersDialog(common::ProgramContext& ctx, const std::optional<QString>& path, bool withForecast);
// "导出数据": the order file for ctx.CompanyCount; "市场订单数据导出完毕" or "订单导出过程出现错误" and the
// description.
void ExportOrdersCsv(common::ProgramContext& ctx, const std::optional<QString>& path, bool withForecast);
// "导出Pelora订单": the order-card workbook; the same two messages as the order file export.
void ExportOrdersXls(common::ProgramContext& ctx, const std::optional<QString>& path);
// "导出EXECL": the forecast workbook of ctx.OperatingYears years; "市场预测数据导出完毕", or the
// description followed by "市场预测过程出现错误".
void ExportForecastXls(common::ProgramContext& ctx, const std::optional<QString>& path);

}  // namespace orders
