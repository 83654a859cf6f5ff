#pragma once
// Several teams on one machine: each team program is started for a seat of its own
// ("teamdesk --seat 2"). A seat has its own single-instance lock, so a second start for the same
// seat (or a second plain start) is turned away and raises the first, and its own snapshot folder,
// since a login may empty that folder. Every seat shares the settings file, the data folder and so
// the game.
#include <QString>
#include <QStringList>

namespace team {

struct SeatChoice {
  QString seat;   // "" for a plain start
  QString error;  // why the arguments name no usable seat; "" when they do
};

// The seat named by the program's arguments ("--seat 2" or "--seat=2"; the program's name first).
// A seat is 1 to 16 letters or digits.
SeatChoice SeatFromArguments(const QStringList& arguments);

// The key of the program's single-instance lock: one per seat, the plain start's as before.
QString InstanceKey(const QString& seat);

}  // namespace team
