/*
 * Installs Qt's Chinese translations and reads back the standard Yes and No button texts and a
 * file-dialog string to check they changed. It then removes and deletes the translator.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "platform/ui/QtTranslations.h"

namespace {

// Standard buttons and the file dialog speak Chinese like the program's own windows.
TEST(QtTranslations, StandardButtonsAndTheFileDialogAreChinese) {
  QTranslator* chinese = platform::InstallQtChineseTranslations();
  ASSERT_NE(chinese, nullptr) << "Qt's Chinese translations are missing (qt6-translations-l10n, scripts/setup.sh)";
  QMessageBox box(QMessageBox::Question, "Meridex系统", "?", QMessageBox::Yes | QMessageBox::No);
  const QString yes = box.button(QMessageBox::Yes)->text();
  const QString no = box.button(QMessageBox::No)->text();
  const QString look = QFileDialog::tr("Look in:");
  // The texts are read before removal, because once the translator is removed tr gives the English
  // source text again.
  QCoreApplication::removeTranslator(chinese);
  delete chinese;
  EXPECT_TRUE(yes.contains(QStringLiteral("是"))) << yes.toStdString();
  EXPECT_TRUE(no.contains(QStringLiteral("否"))) << no.toStdString();
  EXPECT_NE(look, "Look in:");
}

}  // namespace
