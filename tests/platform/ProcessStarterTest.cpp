#include <signal.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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
  // The end was handed over and the process collected: the handle is unknown now.
  EXPECT_EQ(starter.HasEnded(failing), -1);

  const std::int64_t sleeper = starter.Start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
  ASSERT_GT(sleeper, 0);
  EXPECT_EQ(starter.HasEnded(sleeper), std::nullopt);
  // Ending does not wait; a later check collects the process.
  starter.End(sleeper);
  EXPECT_EQ(WaitForEnd(starter, sleeper), -1);
  EXPECT_EQ(::kill(static_cast<pid_t>(sleeper), 0), -1);

  EXPECT_EQ(starter.Start(QStringLiteral("/no/such/program"), {}), 0);
}

// The end notification comes from the event loop once the process is gone,
// for each process on its own, and never after its end was handed over.
TEST(ProcessStarter, TellsTheEventLoopWhenAProcessEnds) {
  ProcessStarter& starter = CurrentProcessStarter();
  const std::int64_t quick = starter.Start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 4")});
  const std::int64_t slow = starter.Start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
  ASSERT_GT(quick, 0);
  ASSERT_GT(slow, 0);
  std::vector<std::int64_t> ended;
  starter.NotifyOnEnd(quick, [&] { ended.push_back(quick); });
  starter.NotifyOnEnd(slow, [&] { ended.push_back(slow); });
  QElapsedTimer waited;
  waited.start();
  while (ended.empty() && waited.elapsed() < 10'000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  ASSERT_EQ(ended, std::vector<std::int64_t>{quick});
  EXPECT_EQ(starter.HasEnded(quick), 4);
  EXPECT_EQ(starter.HasEnded(slow), std::nullopt);

  // Collected before the event loop runs again: no call comes for it.
  starter.End(slow);
  EXPECT_EQ(WaitForEnd(starter, slow), -1);
  waited.restart();
  while (waited.elapsed() < 200) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_EQ(ended, std::vector<std::int64_t>{quick});
}

// Sets the system's last handed-out process id, so that the next process gets
// the id after it; false where this program may not (it needs the rights of
// the machine's administrator).
bool SetLastProcessId(pid_t pid) {
  QFile last(QStringLiteral("/proc/sys/kernel/ns_last_pid"));
  return last.open(QIODevice::WriteOnly) && last.write(QByteArray::number(pid - 1)) > 0 && last.flush();
}

// Once process ids wrap, a new process may get the id of one collected before.
// It must count as running, not as the old process that ended.
TEST(ProcessStarter, ANewProcessWithTheIdOfACollectedOneIsSeenRunning) {
  ProcessStarter& starter = CurrentProcessStarter();
  const std::int64_t first = starter.Start(QStringLiteral("/bin/true"), {});
  ASSERT_GT(first, 0);
  ASSERT_EQ(WaitForEnd(starter, first), 0);
  // Other programs on the machine take ids too: a few tries to get this one.
  std::int64_t second = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (!SetLastProcessId(static_cast<pid_t>(first))) {
      GTEST_SKIP() << "this user may not choose the next process id";
    }
    second = starter.Start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    if (second == first) {
      break;
    }
    starter.End(second);
    WaitForEnd(starter, second);
  }
  ASSERT_EQ(second, first) << "the id was taken by another process each time";
  EXPECT_EQ(starter.HasEnded(second), std::nullopt);
  starter.End(second);
  EXPECT_EQ(WaitForEnd(starter, second), -1);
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
