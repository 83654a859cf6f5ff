#pragma once
// The deadline countdown on the office window: the deadline item or waiting state, the remaining
// time and the "帮助" button. It only shows what the office timer's countdown holds.
#include <QWidget>

class QLabel;
class QPushButton;

namespace team {

class Countdown;

class ucHelp1 : public QWidget {
  Q_OBJECT

 public:
  explicit ucHelp1(QWidget* parent = nullptr);

  // Shows the countdown's item and time.
  void showCountdown(const Countdown& countdown);

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label7;
  QLabel* Label5;
  QPushButton* VistaButton1;

 signals:
  void helpClicked();
  void orderMeetingClicked();  // the item reads "网上竞单" and was clicked

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace team
