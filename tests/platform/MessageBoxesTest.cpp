// The boxes of the message routine on screen: the caption whole, the programs' caption when none is
// named, and every line of the text inside the box's edges, a long server address included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <functional>

#include "platform/ui/DialogMessages.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/GameDb.h"

namespace {

// The box as a person sees it: a title bar as a window manager draws it (icon, caption, buttons)
// over its contents.
QPixmap WithTitleBar(QMessageBox& box) {
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int bar = QFontMetrics(bold).height() + 10;
  const QPixmap contents = box.grab();
  QPixmap picture(contents.width(), contents.height() + bar);
  picture.fill(QColor(60, 90, 150));
  QPainter painter(&picture);
  painter.drawPixmap(0, bar, contents);
  painter.setFont(bold);
  painter.setPen(Qt::white);
  const int room = contents.width() - 100;  // the icon on the left, the buttons on the right
  painter.drawText(QRect(30, 0, room, bar), Qt::AlignVCenter,
                   QFontMetrics(bold).elidedText(box.windowTitle(), Qt::ElideMiddle, room));
  painter.drawText(QRect(contents.width() - 30, 0, 24, bar), Qt::AlignCenter, QStringLiteral("×"));
  return picture;
}

TEST(MessageBoxes, EveryBoxShowsItsCaptionWholeAndKeepsItsTextInside) {
  // A name as long as a school's network may give its server (no place to break a line in it).
  const QString host =
      "meridexclassroomserver01.teachingbuildingnorth.secondfloorcomputerroom.districtschoolnetwork."
      "educationbureau.example.edu.cn";
  const struct {
    const char* picture;
    QString text, caption, shownCaption;
  } cases[] = {
      {"box_short_text", "输入有误", platform::kDefaultCaption, platform::kDefaultCaption},
      {"box_without_caption", "没有选择订单，请重新选择", "", platform::kDefaultCaption},
      {"box_long_address",
       "登录失败！无法连接服务器" + host +
           ":5432：请检查服务器地址是否正确，数据库服务器是否已经启动并在网络上监听。\n\ncould not translate host "
           "name \"" +
           host + "\" to address: Name or service not known",
       platform::kDefaultCaption, platform::kDefaultCaption},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    const std::unique_ptr<QMessageBox> box =
        platform::MakeMessageBox(c.text, platform::Icon::Exclamation, c.caption, QMessageBox::Ok, nullptr);
    box->show();
    QApplication::processEvents();
    EXPECT_EQ(box->windowTitle(), c.shownCaption);
    EXPECT_GE(box->width(), platform::CaptionWidth(c.shownCaption)) << "the caption is shown whole";
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(QString(label->text()).remove(QChar(0x200B)), c.text);
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->contentsRect().width(), 100000),
                                                           Qt::TextWordWrap | int(label->alignment()), label->text());
    EXPECT_LE(needed.width(), label->contentsRect().width()) << "every line fits the label";
    EXPECT_LE(needed.height(), label->contentsRect().height()) << "every line is shown";
    EXPECT_LE(label->geometry().right(), box->width()) << "the label stays inside the box";
    EXPECT_TRUE(WithTitleBar(*box).save(QDir(testsupport::ArtifactFolder()).filePath(QString(c.picture) + ".png")));
    box->close();
  }
}

// Only runs of characters without a place to break, wider than the width, get a break: Chinese
// text breaks between its characters anyway, and a short address stays as it is.
TEST(MessageBoxes, OnlyLongUnbrokenRunsGetABreak) {
  const QFontMetrics metrics(QApplication::font());
  const QString longRun = QString("meridexclassroomserver01.").repeated(8);
  for (const QString& text : {QString("本公司的选单时间已过，未能选单！").repeated(10), QString("192.168.1.20:5432"),
                              QString("could not translate host name")}) {
    EXPECT_EQ(platform::BreakLongRuns(text, metrics, 200), text);
  }
  const QString broken = platform::BreakLongRuns("服务器" + longRun + " 不可用", metrics, 200);
  EXPECT_EQ(QString(broken).remove(QChar(0x200B)), "服务器" + longRun + " 不可用");
  EXPECT_TRUE(broken.startsWith("服务器meridex"));
  const QStringList pieces = platform::BreakLongRuns(longRun, metrics, 200).split(QChar(0x200B));
  EXPECT_GT(pieces.size(), 1);
  for (const QString& piece : pieces) EXPECT_LE(metrics.horizontalAdvance(piece), 200);
}

// On screen: a prompt gives what was typed, and a window closed (and gone) while its box waits takes
// the box along: the question counts as No and nothing is deleted twice.
TEST(DialogMessages, APromptGivesTheTypedValueAndAGoneOwnerTakesItsBoxAlong) {
  platform::DialogMessages dialogs;
  QTimer type;
  type.setSingleShot(true);
  QObject::connect(&type, &QTimer::timeout, [] {
    auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->windowTitle(), platform::kDefaultCaption);
    prompt->setTextValue("typed");
    prompt->accept();
  });
  type.start(0);
  EXPECT_EQ(dialogs.input("请输入", ""), "typed");

  auto* owner = new QWidget;
  owner->show();
  platform::DialogMessages ownedBoxes(owner);
  QTimer close;
  close.setSingleShot(true);
  QObject::connect(&close, &QTimer::timeout, [owner] {
    EXPECT_EQ(QApplication::activeModalWidget()->parentWidget(), owner);
    delete owner;
  });
  close.start(0);
  EXPECT_FALSE(ownedBoxes.ask("确定吗？"));
}


// A box stands over the window it was given, not over whichever window is active: a timer's message
// of one window while the person works in another is still that window's. Each form of the routine:
// a message, a question, a prompt.
TEST(DialogMessages, EachBoxStandsOverTheWindowItWasGivenWhileAnotherIsActive) {
  QWidget owner;
  owner.setWindowTitle("网络竞单服务端");
  owner.setGeometry(40, 40, 420, 300);
  owner.show();
  QWidget other;
  other.setWindowTitle("放单控制中心");
  other.setGeometry(600, 400, 420, 300);
  other.show();
  platform::DialogMessages boxes(&owner);
  const struct {
    const char* form;
    std::function<void()> ask;
  } cases[] = {
      {"message", [&] { boxes.show("本年度竞单完毕", platform::Icon::Information); }},
      {"question", [&] { boxes.ask("确定吗？"); }},
      {"prompt", [&] { boxes.input("请输入", ""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    QApplication::setActiveWindow(&other);
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other) << "the other window is the active one";
    QWidget* parent = &other;
    QPoint centre;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box) return;
      parent = box->parentWidget();
      centre = box->geometry().center();
      qobject_cast<QDialog*>(box)->reject();
    });
    c.ask();
    EXPECT_EQ(parent, &owner) << "the box's owner";
    EXPECT_TRUE(owner.frameGeometry().contains(centre)) << "the box stands over its owner";
  }
}

}  // namespace
