#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "TestEnvironment.h"
#include "platform/ProcessStarter.h"

namespace {

// Polls without blocking until the process ends (at most about ten seconds).
std::optional<int> WaitForEnd(ProcessStarter& starter, std::int64_t handle) {
  for (int i = 0; i < 1000; ++i) {
    if (const auto code = starter.HasEnded(handle)) return code;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

TEST(ProcessStarter, PassesEveryArgumentAsItStandsWithoutAShell) {
  ProcessStarter& starter = CurrentProcessStarter();
  const QString folder = testenv::MakeDir(QStringLiteral("spawn"));
  // A shell would split this name, run the command after ";" and expand "$HOME".
  const QString name = folder + QStringLiteral("/a b; touch pwned $HOME 'q'");
  const std::int64_t handle = starter.Start(QStringLiteral("/usr/bin/touch"), {name});
  ASSERT_GT(handle, 0);
  EXPECT_EQ(WaitForEnd(starter, handle), 0);
  EXPECT_TRUE(QFileInfo::exists(name));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QFileInfo(name).fileName()});
}

TEST(ProcessStarter, ReportsExitCodesWithoutWaitingAndEndsOnRequest) {
  ProcessStarter& starter = CurrentProcessStarter();
  const std::int64_t failing =
      starter.Start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")});
  ASSERT_GT(failing, 0);
  EXPECT_EQ(WaitForEnd(starter, failing), 3);
  // Asking again after the process was collected gives the same answer.
  EXPECT_EQ(starter.HasEnded(failing), 3);

  const std::int64_t sleeper = starter.Start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
  ASSERT_GT(sleeper, 0);
  EXPECT_EQ(starter.HasEnded(sleeper), std::nullopt);
  starter.End(sleeper);
  EXPECT_EQ(starter.HasEnded(sleeper), -1);

  EXPECT_EQ(starter.Start(QStringLiteral("/no/such/program"), {}), 0);
}

TEST(ScriptedProcesses, RecordsStartsAndEndsThemWhenTold) {
  ScriptedProcesses& scripted = ScriptedProcesses::Install();
  const std::int64_t first = CurrentProcessStarter().Start(QStringLiteral("Helper"), {QStringLiteral("-process")});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(scripted.Processes.at(first).Arguments, QStringList{QStringLiteral("-process")});
  EXPECT_EQ(CurrentProcessStarter().HasEnded(first), std::nullopt);
  scripted.Finish(first, 0);
  EXPECT_EQ(CurrentProcessStarter().HasEnded(first), 0);
  const std::int64_t second = CurrentProcessStarter().Start(QStringLiteral("Helper"), {});
  CurrentProcessStarter().End(second);
  EXPECT_TRUE(scripted.Processes.at(second).Ended);
  scripted.FailStarts = true;
  EXPECT_EQ(CurrentProcessStarter().Start(QStringLiteral("Helper"), {}), 0);
  InstallProcessStarter(nullptr);
}

}  // namespace
