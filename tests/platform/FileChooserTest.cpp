// The save dialog's answer: a name typed without the file's suffix gets it; the dialog starts where
// the window asks (the data folder with the proposed name).
#include <gtest/gtest.h>

#include "platform/ui/FileChooser.h"

namespace {

TEST(FileChooser, ATypedNameGetsTheSuffix) {
  struct Case {
    const char *typed, *suffix, *saved;
  };
  for (const Case& c : {Case{"/data/成绩", ".csv", "/data/成绩.csv"}, Case{"/data/成绩.csv", ".csv", "/data/成绩.csv"},
                        Case{"/data/成绩.CSV", ".csv", "/data/成绩.CSV"}, Case{"/data/a.b", ".xlsx", "/data/a.b.xlsx"},
                        Case{"/data/orders.csv", ".xlsx", "/data/orders.csv.xlsx"},
                        Case{"/data/U1", ".rtf", "/data/U1.rtf"}, Case{"/data/x", "", "/data/x"}})
    EXPECT_EQ(platform::WithSuffix(QString::fromUtf8(c.typed), QString::fromUtf8(c.suffix)), QString::fromUtf8(c.saved))
        << c.typed;
}

TEST(FileChooser, TheScriptedSaveDialogAnswersLikeTheDialog) {
  platform::ScriptedFileChooser files;
  files.answers = {std::nullopt, QStringLiteral("/data/预测")};
  EXPECT_EQ(files.saveFile(nullptr, {}, QStringLiteral("/data/6年.xlsx"), {}, QStringLiteral(".xlsx")), std::nullopt);
  EXPECT_EQ(files.saveFile(nullptr, {}, QStringLiteral("/data"), {}, QStringLiteral(".xlsx")),
            QStringLiteral("/data/预测.xlsx"));
  EXPECT_EQ(files.startFolders, (QStringList{"/data/6年.xlsx", "/data"}));
}

}  // namespace
