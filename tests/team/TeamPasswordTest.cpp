// The team's password window: the old password checked, a mismatch refused, the new password stored
// as a hash (no clear text anywhere in the game database's files) and recorded without the secret;
// a PNG of the window.
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include "common/Password.h"
#include "team/shell/ui/FPassWord.h"
#include "tests/team/TeamFixture.h"

namespace {

class TeamPassword : public teamtest::TeamTest {
 protected:
  // Types into the three boxes and confirms; the window's answer and the box that has the focus.
  void Confirm(team::FPassWord& w, const QString& old, const QString& fresh, const QString& again) {
    messages.clear();
    w.Text3->setText(old);
    w.Text1->setText(fresh);
    w.Text2->setText(again);
    w.Command1_Click();
  }
  QString Stored() { return Field("密码"); }
};

TEST_P(TeamPassword, WrongOldPasswordsAndMismatchesAreRefused) {
  db().execute("update 公司信息 set 密码 = ? where 公司 = 'U1'", {common::HashPassword("alt1")});
  const QString stored = Stored();
  team::FPassWord window(ctx);
  const struct {
    const char* old;
    const char* fresh;
    const char* again;
    QString message;
    QLineEdit* team::FPassWord::*focus;
  } cases[] = {
      {"", "neu1", "neu1", "旧密码错误，请重新输入", &team::FPassWord::Text3},
      {"ALT1", "neu1", "neu1", "旧密码错误，请重新输入", &team::FPassWord::Text3},
      {"alt1", "Neu1", "neu1", "两次密码输入不一致，请重试！", &team::FPassWord::Text1},
      {"alt1", "", "neu1", "两次密码输入不一致，请重试！", &team::FPassWord::Text1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString() + " " + c.fresh);
    Confirm(window, c.old, c.fresh, c.again);
    EXPECT_EQ(messages.texts(), QStringList{c.message});
    EXPECT_EQ(window.focusWidget(), window.*c.focus);
    EXPECT_EQ(window.result(), 0);
  }
  EXPECT_EQ(Stored(), stored);
  EXPECT_EQ(db().scalar("select count(*) from 记录操作"), "0");
}

TEST_P(TeamPassword, TheNewPasswordIsStoredHashedAndRecordedWithoutTheSecret) {
  const QString secret = "Qx'7zv\"9";  // quotes are stored as typed
  ASSERT_EQ(Stored(), "");             // no password yet: the old one is empty
  team::FPassWord window(ctx);
  window.show();
  window.Text3->setText("");
  window.Text1->setText(secret);
  window.Text2->setText(secret);
  const QString path = QDir(testsupport::ArtifactFolder()).filePath("FPassWord-team.png");
  EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
  Confirm(window, "", secret, secret);
  EXPECT_EQ(messages.texts(), QStringList{"密码修改成功"});
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_NE(Stored(), secret);
  EXPECT_TRUE(common::CheckPassword(Stored(), secret));
  EXPECT_EQ(db().query("select 当前窗体, 数量, 摘要 from 记录操作 where 公司 = 'U1'"),
            (common::TextRows{{"密码修改", "0", "修改登录密码"}}));
  if (GetParam() == common::Backend::Sqlite) {
    const QString file = game().settings().sqliteFile;
    for (const QString& part : {file, file + "-wal"}) {
      QFile bytes(part);
      if (!bytes.open(QIODevice::ReadOnly)) continue;
      EXPECT_FALSE(bytes.readAll().contains(secret.toUtf8())) << part.toStdString();
    }
  }

  // Both boxes left empty: the company has no password again.
  team::FPassWord again(ctx);
  Confirm(again, secret, "", "");
  EXPECT_EQ(messages.texts(), QStringList{"密码修改成功"});
  EXPECT_EQ(Stored(), "");
}

MERIDEX_ON_BACKENDS(TeamPassword);

}  // namespace
