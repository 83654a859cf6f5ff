/*
 * Reads the seat from the program's arguments and derives the single-instance key from it.
 */
#include "team/shell/Seat.h"

#include <QRegularExpression>

namespace team {

SeatChoice SeatFromArguments(const QStringList& arguments) {
  const QString option = QStringLiteral("--seat");
  SeatChoice choice;
  // Starts at 1 to skip the program's name; other arguments are ignored, and a later seat option
  // replaces an earlier one.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == option) {
      if (i + 1 >= arguments.size()) {
        choice.error = QStringLiteral("启动参数 --seat 后面缺少座位号，例如：teamdesk --seat 2");
        return choice;
      }
      // Consumes the next argument as the value, so it is not scanned again as an option.
      choice.seat = arguments[++i];
    } else if (argument.startsWith(option + QLatin1Char('='))) {
      choice.seat = argument.mid(option.size() + 1);
    } else {
      continue;
    }
    // Every given value is checked, so "--seat=" with nothing after it fails.
    static const QRegularExpression kSeat(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    if (!kSeat.match(choice.seat).hasMatch()) {
      choice.error = QStringLiteral("座位号“%1”无效：只能由1到16个字母或数字组成，例如：teamdesk --seat 2")
                         .arg(choice.seat);
      choice.seat.clear();
      return choice;
    }
  }
  return choice;
}

QString InstanceKey(const QString& seat) {
  const QString key = QStringLiteral("meridex-teamdesk");
  // An empty seat keeps the plain start's key.
  return seat.isEmpty() ? key : key + QStringLiteral("-seat-") + seat;
}

}  // namespace team
