/*
 * Tests the chat panel through three layers. MessageLineText builds one display line from sender,
 * text and send time. SendPanelMessage validates the typed text and stores it in 记录消息. MessagePoll
 * returns the newest line not yet shown. The ucMsg widget drives all three: it sends on click or
 * Enter, polls on its timer, appends new lines and slides into view. Each TEST_P runs once per
 * backend, and store writes a row directly, as another player's send would.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include "common/MessagePanel.h"
#include "common/ui/ucMsg.h"
#include "tests/support/GameDb.h"
#include "tests/support/ServerOutage.h"

using namespace common;

namespace {

TEST(MessageLine, SenderKindCodeTextAndMinute) {
  // The S1 sender is labelled 教师 here and the U3 sender 用户. The time keeps only hours and minutes,
  // so "09:05:33" becomes "09:05".
  EXPECT_EQ(MessageLineText("S1", "开始选单", "2026-03-01 09:05:33"), QStringLiteral("教师[S1]:开始选单--09:05"));
  // The text goes into the line untouched, including its surrounding spaces and the quote.
  EXPECT_EQ(MessageLineText("U3", " a'b ", "2026-03-01 17:40:00"), QStringLiteral("用户[U3]: a'b --17:40"));
}

class MessagePanelTest : public testsupport::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
  }
  // The flags written here are '1', 'U' and '0', the same ones SendPanelMessage stores (see the
  // query in the next test), so these rows look like real sends.
  void store(const QString& sender, const QString& text, const QString& sentAt) {
    db().execute(
        "insert into 记录消息(用户编号,消息内容,读取标志,目标用户,发送时间,控制标志) values(?,?,'1','U',?,'0')",
        {sender, text, sentAt});
  }
};
MERIDEX_ON_BACKENDS(MessagePanelTest);

TEST_P(MessagePanelTest, SendingStoresTheTextAsTypedUnderTheSender) {
  // Text of spaces only counts as blank. It is refused with an information box and nothing is
  // stored.
  EXPECT_FALSE(SendPanelMessage(ctx, messages, "   "));
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("消息内容必须添写。"));
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Meridex系统"));
  EXPECT_EQ(messages.shown[0].icon, platform::Icon::Information);
  EXPECT_EQ(db().scalar("select count(*) from 记录消息"), "0");

  // The text is stored as typed, with its leading and trailing spaces and the quote kept.
  EXPECT_TRUE(SendPanelMessage(ctx, messages, " it's me "));  // no company: the instructor
  ctx.CurrentCompany = "U3";
  EXPECT_TRUE(SendPanelMessage(ctx, messages, "hi"));
  EXPECT_EQ(db().query("select 用户编号, 消息内容, 读取标志, 目标用户, 控制标志 from 记录消息 order by 序号"),
            (TextRows{{"S1", " it's me ", "1", "U", "0"}, {"U3", "hi", "1", "U", "0"}}));
  // Nineteen characters is the "yyyy-MM-dd hh:mm:ss" form that store also writes.
  EXPECT_EQ(db().scalar("select 发送时间 from 记录消息 limit 1").size(), 19);
  // Successful sends raise no box, so the only box is still the earlier refusal.
  EXPECT_EQ(messages.shown.size(), 1);
}

TEST_P(MessagePanelTest, OnlyTheNewestMessageIsShownAndOnlyOnce) {
  MessagePoll poll;
  EXPECT_EQ(poll.poll(db()), std::nullopt);
  store("U2", "old", "2020-01-01 08:00:00");
  EXPECT_EQ(poll.poll(db()), QStringLiteral("用户[U2]:old--08:00"));  // the first poll shows even an old one
  EXPECT_EQ(poll.poll(db()), std::nullopt);                           // shown once

  // Two messages between two polls (the same second): only the later one, the earlier never.
  store("U1", "first", "2026-03-01 10:00:05");
  store("S1", "second", "2026-03-01 10:00:05");
  // Both rows carry the same send time, and the row inserted later is the one returned.
  EXPECT_EQ(poll.poll(db()), QStringLiteral("教师[S1]:second--10:00"));
  EXPECT_EQ(poll.poll(db()), std::nullopt);
  // wasShown answers from the lines already displayed, and the earlier message never became one.
  EXPECT_FALSE(poll.wasShown(QStringLiteral("用户[U1]:first--10:00")));

  // The same text from the same sender within the same minute gives the same line: shown once.
  store("S1", "second", "2026-03-01 10:00:40");
  // At 10:00:40 this builds the same line as the one at 10:00:05, "教师[S1]:second--10:00".
  // Duplicates are judged by line text, not by row.
  EXPECT_EQ(poll.poll(db()), std::nullopt);
  store("S1", "second", "2026-03-01 10:01:00");
  // A new minute gives a different line, so it shows.
  EXPECT_EQ(poll.poll(db()), QStringLiteral("教师[S1]:second--10:01"));
}

TEST_P(MessagePanelTest, PanelShowsNewMessagesAsPlainTextAndSlidesIntoView) {
  ucMsg panel(ctx);
  EXPECT_EQ(panel.strHS, "");
  // Before 启动 the state is empty. Starting sets the hidden state, the "<" button and a one-second
  // poll.
  panel.启动();
  EXPECT_EQ(panel.strHS, QStringLiteral("隐藏"));
  EXPECT_EQ(panel.btnHS->text(), "<");
  EXPECT_TRUE(panel.Timer1->isActive());
  EXPECT_EQ(panel.Timer1->interval(), 1000);

  // Markup and quotes must come out as literal characters in the panel, not be interpreted.
  panel.txtSend->setText("<b>bold?</b> & 'quoted'");
  // Sending clears the box, but the line appears only on the next timer tick.
  panel.VistaButton1_Click();
  EXPECT_EQ(panel.txtSend->text(), "");
  panel.Timer1_Timer();
  const QString sentAt = db().scalar("select 发送时间 from 记录消息");
  const QString first = MessageLineText("S1", "<b>bold?</b> & 'quoted'", sentAt);
  // Each appended line is preceded by a newline, so the text starts with one.
  EXPECT_EQ(panel.txtMessage->toPlainText(), "\n" + first);
  // A newly shown message switches the panel to 显示 and the button to ">".
  EXPECT_EQ(panel.strHS, QStringLiteral("显示"));
  EXPECT_EQ(panel.btnHS->text(), ">");

  panel.Timer1_Timer();  // nothing new
  EXPECT_EQ(panel.txtMessage->toPlainText(), "\n" + first);

  ctx.CurrentCompany = "U3";
  panel.txtSend->setText("收到，马上下单");
  emit panel.txtSend->returnPressed();  // Enter sends too
  // Hiding before the next tick does not stop the new message from bringing the panel back.
  panel.imgH_Click();                   // the players hid the panel meanwhile
  EXPECT_EQ(panel.strHS, QStringLiteral("隐藏"));
  panel.Timer1_Timer();
  EXPECT_EQ(
      panel.txtMessage->toPlainText(),
      "\n" + first + "\n" + MessageLineText("U3", "收到，马上下单", db().scalar("select max(发送时间) from 记录消息")));
  EXPECT_EQ(panel.strHS, QStringLiteral("显示"));
  EXPECT_TRUE(messages.shown.isEmpty());

  panel.show();
  EXPECT_TRUE(panel.grab().save(QDir(testsupport::ArtifactFolder()).filePath("ucMsg.png")));
}

TEST_P(MessagePanelTest, ToggleButtonAndImagesSetTheStateThePanelLeaves) {
  ucMsg panel(ctx);
  panel.启动();
  panel.btnHS_Click();  // "<": hidden, a click shows it
  EXPECT_EQ(panel.strHS, QStringLiteral("显示"));
  EXPECT_EQ(panel.btnHS->text(), ">");
  panel.btnHS_Click();
  EXPECT_EQ(panel.strHS, QStringLiteral("隐藏"));
  panel.imgS_Click();
  EXPECT_EQ(panel.strHS, QStringLiteral("显示"));
  panel.imgH_Click();
  EXPECT_EQ(panel.strHS, QStringLiteral("隐藏"));
}

TEST_P(MessagePanelTest, BlankMessageStaysInTheBoxWithItsRefusal) {
  ucMsg panel(ctx);
  panel.txtSend->setText("   ");
  panel.VistaButton1_Click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("消息内容必须添写。")});
  EXPECT_EQ(panel.txtSend->text(), "   ");
  EXPECT_EQ(db().scalar("select count(*) from 记录消息"), "0");
}

// The game's server goes away and comes back: the panel says each once, however many polls fail in
// between, and shows the messages stored meanwhile once it is back.
TEST_P(MessagePanelTest, AServerAwayIsOneLineAndItsReturnAnother) {
  // The server outage cannot be staged on the embedded SQLite backend.
  if (GetParam() == Backend::Sqlite) GTEST_SKIP() << "an embedded game cannot go away";
  // A zero reopen pause keeps the failing polls from waiting between reconnect attempts.
  ctx.db().setReopenPause(std::chrono::milliseconds(0));
  ucMsg panel(ctx);
  panel.启动();
  store("U1", "在吗", "2026-03-01 09:05:33");
  panel.Timer1_Timer();
  {
    testsupport::ServerOutage outage(game().settings());
    // Three failing polls still add only one away line.
    for (int i = 0; i < 3; ++i) panel.Timer1_Timer();
    EXPECT_EQ(panel.txtMessage->toPlainText().count(kServerAwayLine), 1);
    EXPECT_FALSE(panel.txtMessage->toPlainText().contains(kServerBackLine));
    panel.resize(panel.size());
    panel.grab().save(QDir(testsupport::ArtifactFolder()).filePath("ucMsg-server-away.png"));
  }
  store("S1", "继续", "2026-03-01 09:07:00");
  // Once the server is back, the polls add the back line once and show the message stored during
  // the outage.
  for (int i = 0; i < 3; ++i) panel.Timer1_Timer();
  const QString text = panel.txtMessage->toPlainText();
  EXPECT_EQ(text.count(kServerBackLine), 1);
  EXPECT_EQ(text.count(QStringLiteral("教师[S1]:继续--09:07")), 1);
  EXPECT_LT(text.indexOf(kServerAwayLine), text.indexOf(kServerBackLine));
  EXPECT_EQ(panel.strHS, QStringLiteral("显示"));  // the host slides the panel into view
  EXPECT_TRUE(messages.shown.isEmpty());
}

}  // namespace
