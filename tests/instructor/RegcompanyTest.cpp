// Company registration: the window offscreen on a game just reset, as a team program holds it
// (its own company current) and as the instructor's program holds it (no company current).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "instructor/init/CompanyRegistration.h"
#include "instructor/init/ui/Regcompany.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Twips.h"
#include "tests/instructor/InstructorFixture.h"

using namespace instructor;
using common::TextRows;

namespace {

class RegcompanyTest : public testsupport::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    if (IsSkipped()) return;
    reset(6, 2, "教学", "规则1");
    ctx.CurrentCompany = ctx.ViewCompany = QStringLiteral("U2");
    ctx.CurrentTime = QStringLiteral("1");
    ctx.CurrentStep = QStringLiteral("广告业务");
  }
  // A small JPEG file; returns its bytes.
  QByteArray photoFile(const QString& path, const QColor& colour) {
    QImage image(60, 80, QImage::Format_RGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(path, "JPG"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  QByteArray storedPhoto(const QString& company, const QString& post) {
    const auto values = db().queryValues("select 照片 from 公司员工表 where 公司 = ? and 职务 = ?", {company, post});
    return values.isEmpty() || values[0][0].isNull() ? QByteArray() : values[0][0].toByteArray();
  }
  void grab(QWidget& window, const char* name) {
    EXPECT_TRUE(window.grab().save(QDir(testsupport::ArtifactFolder()).filePath(QString::fromUtf8(name) + ".png")));
  }

  platform::ScriptedFileChooser files;
};
MERIDEX_ON_BACKENDS(RegcompanyTest);

TEST_P(RegcompanyTest, SavesNameStaffAndPhotoOfTheOwnCompany) {
  Regcompany window(ctx, files);
  EXPECT_EQ(window.Combo1->count(), 6);
  EXPECT_EQ(window.Combo1->currentText(), "U2");
  EXPECT_FALSE(window.btnSave->isHidden());
  EXPECT_EQ(window.width(), platform::TwipsToPixels(Regcompany::kNarrowTwips));

  // The refusals: no company name, then no post clicked.
  window.btnSave_Click();
  window.v公司名称->setText("星海'制造");
  window.btnSave_Click();
  EXPECT_EQ(messages.texts(), (QStringList{kNoCompanyName, kNoPost}));

  window.v描述->setPlainText("管资金");
  window.Image1_Click(1);
  EXPECT_EQ(window.width(), platform::TwipsToPixels(Regcompany::kWideTwips));
  EXPECT_EQ(window.v职务->text(), "财务主管");
  EXPECT_EQ(window.v姓名->text(), "");
  EXPECT_EQ(window.v描述->toPlainText(), "管资金");  // a post click leaves the description
  window.v姓名->setText("李明");
  const QString path = game().tempPath("photo.jpg");
  const QByteArray bytes = photoFile(path, QColor(200, 120, 40));
  files.answers = {path};
  window.cmdOpen_Click();
  ASSERT_TRUE(window.chosenPhoto().has_value());
  messages.clear();
  window.btnSave_Click();
  EXPECT_TRUE(messages.texts().isEmpty());
  EXPECT_EQ(value("select 公司名 from 公司信息 where 公司 = 'U2'"), "星海'制造");
  EXPECT_EQ(ctx.CompanyDisplayName, "星海'制造");
  EXPECT_EQ(rows("select 姓名, 描述 from 公司员工表 where 公司 = 'U2' and 职务 = '财务主管'"),
            (TextRows{{"李明", "管资金"}}));
  EXPECT_EQ(storedPhoto("U2", "财务主管"), bytes);
  EXPECT_EQ(rows("select 公司, 当前窗体, 数量, 摘要, 报表是否平 from 记录操作"),
            (TextRows{{"U2", "公司信息", "0", "公司信息保存成功", "平"}}));
  EXPECT_EQ(window.v姓名集[1]->text(), "李明");
  EXPECT_FALSE(window.v照片集[1]->pixmap().isNull());
  EXPECT_TRUE(window.v照片集[0]->pixmap().isNull());  // a post without a photo shows none
  EXPECT_EQ(window.v姓名->text(), "");
  EXPECT_FALSE(window.chosenPhoto().has_value());
  window.Image1_Click(1);
  grab(window, "Regcompany-wide");

  // Saved again without choosing a photo: the stored photo stays.
  window.v姓名->setText("李明明");
  window.btnSave_Click();
  EXPECT_EQ(storedPhoto("U2", "财务主管"), bytes);
  EXPECT_EQ(value("select 姓名 from 公司员工表 where 公司 = 'U2' and 职务 = '财务主管'"), "李明明");
  // Nothing of another company changed.
  EXPECT_EQ(rows("select count(*) from 公司员工表 where 姓名 <> ''"), (TextRows{{"1"}}));
}

TEST_P(RegcompanyTest, OtherCompaniesAndTheInstructorOnlyLook) {
  ASSERT_TRUE(SaveRegistration(ctx, "U2", "蓝天", "总经理", "王总", "", std::nullopt));
  Regcompany window(ctx, files);
  window.Image1_Click(0);
  window.Combo1->setCurrentText("U3");
  window.Combo1_Click();
  EXPECT_TRUE(window.btnSave->isHidden());
  EXPECT_EQ(window.width(), platform::TwipsToPixels(Regcompany::kNarrowTwips));
  EXPECT_EQ(window.v公司名称->text(), "");
  window.Combo1->setCurrentText("U2");
  window.Combo1_Click();
  EXPECT_FALSE(window.btnSave->isHidden());
  EXPECT_EQ(window.v公司名称->text(), "蓝天");
  EXPECT_EQ(window.v姓名集[0]->text(), "王总");

  // The instructor's program: no current company, so no save button.
  common::ProgramContext& coach = ctx;
  coach.CurrentCompany.clear();
  coach.ViewCompany = QStringLiteral("U2");
  Regcompany chart(coach, files);
  EXPECT_TRUE(chart.btnSave->isHidden());
  EXPECT_EQ(chart.v姓名集[0]->text(), "王总");
  grab(chart, "Regcompany");

  // Long texts are cut to what the boxes take.
  ctx.CurrentCompany = QStringLiteral("U2");
  ASSERT_TRUE(SaveRegistration(ctx, "U2", QString(25, QChar(u'名')), "总经理", QString(12, QChar(u'王')),
                               QString(11, QChar(u'述')), std::nullopt));
  EXPECT_EQ(value("select 公司名 from 公司信息 where 公司 = 'U2'").size(), 20);
  EXPECT_EQ(value("select 姓名 from 公司员工表 where 公司 = 'U2' and 职务 = '总经理'").size(), 10);

  // An emoji at the limit is kept whole or left out, never halved into a replacement character.
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
  ASSERT_TRUE(SaveRegistration(ctx, "U2", QString(19, QChar(u'名')) + smile + "x", "总经理",
                               QString(9, QChar(u'王')) + "x" + smile, "", std::nullopt));
  EXPECT_EQ(value("select 公司名 from 公司信息 where 公司 = 'U2'"), QString(19, QChar(u'名')) + smile);
  EXPECT_EQ(value("select 姓名 from 公司员工表 where 公司 = 'U2' and 职务 = '总经理'"), QString(9, QChar(u'王')) + "x");
}

}  // namespace
