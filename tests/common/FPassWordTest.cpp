/*
 * Drives the password-change dialog against the game database on each backend: `confirm` fills the
 * old, new and repeat boxes and runs the confirm handler, and the tests then check the shown
 * messages, whether the window stays open and the stored value for company S1. `stored` and
 * `setStored` read and write that value directly. Every refusal must leave it untouched, and a
 * success must store only a value that `CheckPassword` accepts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>

#include "common/Password.h"
#include "common/ui/FPassWord.h"
#include "tests/support/GameDb.h"

using namespace common;

namespace {

class FPassWordTest : public testsupport::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
  }
  // Reads the stored value for S1, which is a hash, so tests compare it with `before` or check it
  // through `CheckPassword`.
  QString stored() { return db().scalar("select 密码 from 公司信息 where 公司 = 'S1'"); }
  // Writes the hash of `password`, the same form the dialog stores, so that `CheckPassword` and
  // the old-password check accept it.
  void setStored(const QString& password) {
    db().execute("update 公司信息 set 密码 = ? where 公司 = 'S1'", {HashPassword(password)});
  }
  // Fills the three boxes and clicks "确定".
  void confirm(FPassWord& window, const QString& oldPassword, const QString& newPassword, const QString& repeat) {
    window.Text1->setText(oldPassword);
    window.Text2->setText(newPassword);
    window.Text3->setText(repeat);
    window.Command1_Click();
  }
};
MERIDEX_ON_BACKENDS(FPassWordTest);

TEST_P(FPassWordTest, RefusalsComeInOrderAndChangeNothing) {
  setStored("old");
  const QString before = stored();
  struct Case {
    const char* oldPassword;
    const char* newPassword;
    const char* repeat;
    const char* message;
    const char* newAfter;  // what the new-password box holds afterwards
  };
  // The case order pins the order of the checks: a wrong old password is reported even when the
  // new one is empty. Only the mismatch case clears the new-password box. A wrong old password
  // leaves the typed "x" in it.
  for (const Case& c :
       {Case{"wrong", "", "", "旧密码错误，请重新输入", ""},   // before the empty new one
        Case{"OLD", "x", "x", "旧密码错误，请重新输入", "x"},  // case counts
        Case{"old", "", "", "新密码不能为空", ""}, Case{"old", "abc", "abd", "新密码两次输入不同，请重新输入", ""}}) {
    SCOPED_TRACE(c.message);
    // Cleared before each window so that the size check counts only this confirm's message.
    messages.clear();
    FPassWord window(ctx);
    window.show();
    confirm(window, c.oldPassword, c.newPassword, c.repeat);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Raro系统"));
    EXPECT_EQ(messages.shown[0].icon, platform::Icon::Information);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text1->text(), QString::fromUtf8(c.oldPassword));
    EXPECT_EQ(window.Text2->text(), QString::fromUtf8(c.newAfter));
    // No refusal may touch the stored hash.
    EXPECT_EQ(stored(), before);
  }
}

TEST_P(FPassWordTest, NewPasswordWithAQuoteIsStoredHashedAndWorksAfterwards) {
  FPassWord window(ctx);
  window.show();
  confirm(window, "", "it's 1", "it's 1");  // no password yet: an empty old password matches
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("新密码设定成功，请牢记")});
  EXPECT_EQ(messages.shown[0].caption, QStringLiteral("Raro系统"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  // The plain text must not appear in the stored value.
  EXPECT_FALSE(stored().contains("it's"));
  EXPECT_TRUE(CheckPassword(stored(), "it's 1"));  // what the login checks

  messages.clear();
  FPassWord again(ctx);
  again.show();
  // Old password "it's 1" succeeds because the first window stored it, and three blanks pass the
  // empty-password check.
  confirm(again, "it's 1", "   ", "   ");  // blanks only are a password
  EXPECT_EQ(messages.last(), QStringLiteral("新密码设定成功，请牢记"));
  EXPECT_TRUE(CheckPassword(stored(), "   "));

  FPassWord window3(ctx);
  window3.show();
  EXPECT_EQ(window3.Text1->echoMode(), QLineEdit::Password);
  window3.Text1->setText("12345678901");  // at most 10 characters
  EXPECT_EQ(window3.Text1->text(), "1234567890");
  window3.Text1->setText("abc");
  EXPECT_TRUE(window3.grab().save(QDir(testsupport::ArtifactFolder()).filePath("FPassWord.png")));
  // Closing with the second button saves nothing: the stored hash still matches the blanks.
  window3.Command2_Click();
  EXPECT_FALSE(window3.isVisible());
  EXPECT_TRUE(CheckPassword(stored(), "   "));
}

TEST_P(FPassWordTest, MissingInstructorRowIsReportedNotCelebrated) {
  // Without the S1 row the update changes nothing, so the dialog must not report success and must
  // stay open.
  db().execute("delete from 公司信息 where 公司 = 'S1'");
  FPassWord window(ctx);
  window.show();
  confirm(window, "", "new", "new");
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_NE(messages.last(), QStringLiteral("新密码设定成功，请牢记"));
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
