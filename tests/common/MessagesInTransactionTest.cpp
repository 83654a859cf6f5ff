// The message routine waits for nobody while the program holds a transaction open: the database
// layer tells it when the outermost transaction begins and ends, however it ends.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "common/Database.h"
#include "platform/Messages.h"
#include "platform/ui/DialogMessages.h"
#include "tests/support/GameDb.h"

namespace {

class MessagesInTransactionTest : public testsupport::BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    suiteReport_ = platform::SetWaitInTransactionReport([this](const QString& text) { reported << text; });
  }
  void TearDown() override {
    if (suiteReport_) platform::SetWaitInTransactionReport(suiteReport_);
    BackendTest::TearDown();
  }
  // Asks one of each kind, a Yes scripted for the question.
  void AskEachKind() {
    messages.answers = {true};
    messages.show("消息");
    askedYes = messages.ask("问题");
    typed = messages.secret("密码");
  }

  platform::ScriptedMessages messages;
  QStringList reported;
  bool askedYes = false;
  std::optional<QString> typed;

 private:
  platform::WaitInTransactionReport suiteReport_;
};
MERIDEX_ON_BACKENDS(MessagesInTransactionTest);

// Inside a transaction, nested ones included, a message is still recorded (a screen shows it
// without waiting), a question is answered No and a prompt cancelled, none of them put to anyone;
// each is reported.
TEST_P(MessagesInTransactionTest, NothingIsAskedWhileATransactionIsOpen) {
  common::Database& d = db();
  d.begin();
  d.execute("update 系统参数 set 业务停止点 = '无'");
  d.begin(common::TransactionKind::ReadSnapshot);
  d.commit();  // the inner one: the outer stays open
  AskEachKind();
  EXPECT_EQ(reported, (QStringList{"消息", "问题", "密码"}));
  EXPECT_EQ(messages.texts(), QStringList{"消息"});
  EXPECT_FALSE(askedYes);
  EXPECT_FALSE(typed.has_value());
  d.rollback();
}

// However the outermost transaction ends, the routine asks again.
TEST_P(MessagesInTransactionTest, AfterTheTransactionEndsEverythingIsAskedAgain) {
  const struct {
    const char* name;
    std::function<void(common::Database&)> end;
  } endings[] = {
      {"commit", [](common::Database& d) { d.commit(); }},
      {"rollback", [](common::Database& d) { d.rollback(); }},
      {"nested rollback, then a refused commit",
       [](common::Database& d) {
         d.begin();
         d.rollback();
         EXPECT_THROW(d.commit(), common::DbError);
       }},
      {"closed connection", [](common::Database& d) { d.close(); }},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.name);
    const std::unique_ptr<common::Database> d = game().connect();
    d->begin();
    d->execute("update 系统参数 set 业务停止点 = '无'");
    ending.end(*d);
    reported.clear();
    messages.clear();
    AskEachKind();
    EXPECT_EQ(reported, QStringList());
    EXPECT_EQ(messages.texts(), (QStringList{"消息", "问题", "密码"}));
    EXPECT_TRUE(askedYes);
    EXPECT_TRUE(typed.has_value());
  }
}

// On screen, a message asked for inside a transaction stays on screen by itself: the call returns
// without waiting for the OK, so the transaction can end.
TEST_P(MessagesInTransactionTest, OnScreenAMessageInsideATransactionDoesNotWaitForItsClick) {
  const auto shownBox = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return static_cast<QMessageBox*>(nullptr);
  };
  // Should the call wait for the click after all, the box is answered, and the test says so.
  bool waited = false;
  QTimer answer;
  answer.setSingleShot(true);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    waited = true;
    if (QMessageBox* box = shownBox()) box->button(QMessageBox::Ok)->click();
  });
  answer.start(0);

  platform::DialogMessages dialogs;
  common::Transaction transaction(db());
  dialogs.show("数据已保存", platform::Icon::Information, platform::kDefaultCaption);
  transaction.commit();
  EXPECT_FALSE(waited);
  EXPECT_EQ(reported, QStringList{"数据已保存"});
  QMessageBox* left = shownBox();
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->text(), "数据已保存");
  left->button(QMessageBox::Ok)->click();
}

}  // namespace
