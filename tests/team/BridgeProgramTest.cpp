// The 信息化 bridge: the program of the board mode starts from the program folder with the company
// code as its only argument and the connection in its environment; a missing one is said.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "team/shell/BridgeProgram.h"
#include "tests/support/Processes.h"

namespace {

TEST(BridgeProgram, StartsTheBoardModesProgramWithTheConnectionOffItsCommandLine) {
  EXPECT_EQ(team::BridgeProgramName("Zv"), team::BridgeProgramName("Yb"));
  EXPECT_EQ(team::BridgeProgramName("Kx"), "gostel");
  EXPECT_EQ(team::BridgeProgramName("Xq"), "hamvir");
  EXPECT_EQ(team::BridgeProgramName("别的"), "");

  QTemporaryDir dir;
  common::ProgramContext ctx;
  ctx.ProgramFolder = dir.path();
  ctx.CurrentCompany = "U3";
  ctx.BoardMode = "Kx";
  ctx.ConnectionString.host = "classroom";
  ctx.ConnectionString.password = "geheim";
  ctx.ConnectionString.backend = common::Backend::Postgres;
  EXPECT_EQ(team::StartBridgeProgram(ctx), "没有找到信息化程序gostel");

  const QString out = dir.filePath("seen.txt");
  QFile script(dir.filePath("gostel"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(("#!/bin/sh\necho \"$*|$MERIDEX_DB_HOST|$MERIDEX_DB_PASSWORD\" > '" + out + "'\n").toUtf8());
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(team::StartBridgeProgram(ctx), "");
  ASSERT_TRUE(testsupport::WaitUntil([&] { return QFile(out).size() > 0; }, 10000));
  QFile seen(out);
  ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(seen.readAll()).trimmed(), "U3|classroom|geheim");

  ctx.BoardMode = "无";  // no bridge for this mode: nothing starts, nothing is said
  EXPECT_EQ(team::StartBridgeProgram(ctx), "");
}

}  // namespace
