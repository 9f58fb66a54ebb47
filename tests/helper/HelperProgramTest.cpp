#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>

#include "JpegFixtures.h"
#include "JpegFrame.h"
#include "TestEnvironment.h"
#include "helper/AddressSpace.h"
#include "helper/ProcessPriority.h"
#include "shared/ProgramVersion.h"

namespace {

struct Result {
  bool finished = false;
  int exitCode = -1;
  QString errors;
};

// Runs the built Helper as Lumenstack would on a machine without any display.
Result RunHelper(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Without these variables Qt finds neither an X nor a Wayland session nor a forced platform,
  // even when the tests run on a desktop.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(LUMENSTACK_HELPER_PROGRAM), arguments);
  Result result;
  // After 30 seconds without an end this gives false, and the exit code then means nothing, so
  // tests assert finished first.
  result.finished = process.waitForFinished(30000);
  result.exitCode = process.exitCode();
  // The errorString text is added whatever the outcome, so text in errors is not by itself a sign
  // of failure.
  result.errors = QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
  return result;
}

// Owner, group and others; the user bits repeat the owner's for the owner.
constexpr QFileDevice::Permissions kEveryone(0x7077);
// Equals 0x6000. A file with mode 0600 that we own reads as 0x6600 and masks to 0x6000, while mode
// 0644 reads as 0x6644 and masks to 0x6044, which differs.
constexpr QFileDevice::Permissions kOwnerReadWrite(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

// No shell stands between the test and Helper, so these quotes arrive as characters of the
// argument.
QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// Starts the built Helper with the arguments; its process id, or -1.
pid_t StartHelper(const QStringList& arguments) {
  std::vector<std::string> words{LUMENSTACK_HELPER_PROGRAM};
  for (const QString& argument : arguments) {
    words.push_back(argument.toStdString());
  }
  // The pointers are collected only once words is complete. Adding a string later could move the
  // others and leave earlier pointers dangling. words must also stay alive until the spawn call
  // returns.
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The child gets the test's own environment, display variables included, unlike in RunHelper.
  return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Runs Helper to its end under time(1); the most memory it held at once, in
// KiB, as time(1) reports it, or -1 when it did not end normally. (A Helper
// started straight from this process would carry this process's own peak in
// its figure: the system records the starter's peak into the child's at exec.)
long HelperPeakMemoryKiB(const QStringList& arguments) {
  const QString report = testenv::MakeDir(QStringLiteral("peak")) + QStringLiteral("/kib");
  QProcess time;
  time.start(QStringLiteral("/usr/bin/time"),
             QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report,
                         QStringLiteral(LUMENSTACK_HELPER_PROGRAM)} +
                 arguments);
  if (!time.waitForFinished(30000) || time.exitStatus() != QProcess::NormalExit || time.exitCode() != 0) {
    return -1;
  }
  QFile figure(report);
  return figure.open(QIODevice::ReadOnly) ? figure.readAll().trimmed().toLong() : -1;
}

TEST(HelperProgram, ProcessesAnImageHeadlessWhetherArgumentsComeSplitOrJoined) {
  const QString jpeg =
      fixtures::WriteFile(QStringLiteral("a photo.jpg"), fixtures::Encode(fixtures::Noise(800, 600, 2)));
  const QString webp =
      fixtures::WriteFile(QStringLiteral("b.webp"), fixtures::Encode(fixtures::Noise(64, 48, 3), "webp"));
  for (const QString& image : {jpeg, webp}) {
    for (const bool joined : {false, true}) {
      const QString folder = testenv::MakeDir(QStringLiteral("out"));
      const QString thumb = folder + QStringLiteral("/LSthumb");
      const QString info = folder + QStringLiteral("/LSinfo");
      QStringList arguments = {QStringLiteral("-process"), Quoted(image), QStringLiteral("-output"), Quoted(thumb),
                               QStringLiteral("-outinfo"), Quoted(info)};
      // Turns the six arguments into a single one holding the whole command line, which must give
      // the same files.
      if (joined) {
        arguments = QStringList{arguments.join(QLatin1Char(' '))};
      }
      const Result result = RunHelper(arguments);
      ASSERT_TRUE(result.finished) << result.errors.toStdString();
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_EQ(QImageReader(thumb).size(), QSize(150, 150)) << image.toStdString() << joined;
      EXPECT_GT(QFileInfo(info).size(), 0) << image.toStdString() << joined;
      for (const QString& output : {thumb, info}) {
        EXPECT_EQ(QFileInfo(output).permissions() & kEveryone, kOwnerReadWrite) << output.toStdString();
      }
    }
  }
}

TEST(HelperProgram, JpegPromisingGigapixelsGetsAPlaceholderWithoutTakingTheMemory) {
  // A 64 x 64 JPEG whose frame header claims 65500 x 65500 pixels, the most a
  // JPEG may declare (the decoder refuses larger headers outright).
  const QImage picture = fixtures::Noise(64, 64, 5);
  const QString image = fixtures::WriteFile(QStringLiteral("claims.jpg"),
                                            testenv::WithJpegFrameSize(fixtures::Encode(picture), 65500, 65500));
  const QString folder = testenv::MakeDir(QStringLiteral("out"));
  const QString thumb = folder + QStringLiteral("/LSthumb");
  const QString info = folder + QStringLiteral("/LSinfo");

  const long peak = HelperPeakMemoryKiB({QStringLiteral("-process"), Quoted(image), QStringLiteral("-output"),
                                         Quoted(thumb), QStringLiteral("-outinfo"), Quoted(info)});
  // Checked before the upper bound, which the failure value -1 would pass. An eighth of 65500 per
  // side is 8188 pixels, and 8188 x 8188 x 4 bytes is about 256 MiB, twice the bound below.
  ASSERT_GT(peak, 0);
  // Helper itself takes a few tens of MiB; decoding even an eighth of the
  // promised picture would take 256 MiB.
  EXPECT_LT(peak, 128 * 1024) << "peak KiB";
  EXPECT_EQ(QImageReader(thumb).size(), QSize(150, 150));
  QFile infoFile(info);
  ASSERT_TRUE(infoFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(infoFile.readAll().startsWith("width|65500\r\nheight|65500\r\n"));
}

// The address-space limit of a running process; 0 when it cannot be read.
rlim_t AddressSpaceLimit(pid_t pid) {
  rlimit limit{};
  // A null new limit makes prlimit read without changing anything. The value returned is the soft
  // limit, the one the kernel enforces.
  return ::prlimit(pid, RLIMIT_AS, nullptr, &limit) == 0 ? limit.rlim_cur : 0;
}

TEST(HelperProgram, CapsItsOwnAddressSpace) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no cap under the address sanitizer";
#endif
  const pid_t pid = StartHelper({QStringLiteral("-sleep"), QStringLiteral("2000")});
  ASSERT_GT(pid, 0);
  rlim_t limit = AddressSpaceLimit(pid);
  // A new process starts with the limit it inherits and sets its own a little later, hence the
  // polling. The waits add up to 150 x 10 ms = 1.5 seconds, less than the 2 seconds Helper sleeps,
  // so it should still be running.
  for (int tries = 0; tries < 150 && limit != kHelperAddressSpaceBytes; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    limit = AddressSpaceLimit(pid);
  }
  EXPECT_EQ(limit, kHelperAddressSpaceBytes);
  int status = 0;
  // Collects the child so that no zombie process remains.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
}

TEST(HelperProgram, RunsBelowThePriorityOfItsStarter) {
  errno = 0;
  const int own = ::getpriority(PRIO_PROCESS, 0);
  ASSERT_EQ(errno, 0);
  const int expected = std::min(own + kHelperNiceIncrement, 19);
  const pid_t pid = StartHelper({QStringLiteral("-sleep"), QStringLiteral("1500")});
  ASSERT_GT(pid, 0);
  int seen = own;
  for (int tries = 0; tries < 150 && seen != expected; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    errno = 0;
    seen = ::getpriority(PRIO_PROCESS, static_cast<id_t>(pid));
  }
  EXPECT_EQ(seen, expected);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
}

// The shared libraries mapped into a running process, one path a line.
QString MappedLibraries(pid_t pid) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

TEST(HelperProgram, StartsWithoutThePictureToolkitWidgetsOrDesktopBus) {
  const pid_t pid = StartHelper({QStringLiteral("-sleep"), QStringLiteral("1500")});
  ASSERT_GT(pid, 0);
  QString libraries;
  for (int tries = 0; tries < 150 && !libraries.contains(QStringLiteral("libQt6Core")); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    libraries = MappedLibraries(pid);
  }
  EXPECT_TRUE(libraries.contains(QStringLiteral("libQt6Core")));
  EXPECT_TRUE(libraries.contains(QStringLiteral("libjpeg")));
  for (const char* heavy : {"libQt6Gui", "libQt6Widgets", "libQt6DBus", "imageformats", "platforms"}) {
    EXPECT_FALSE(libraries.contains(QString::fromLatin1(heavy))) << heavy;
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
}

TEST(HelperProgram, VersionWithoutADisplayIsWrittenInsteadOfShown) {
  const Result result = RunHelper({QStringLiteral("-version")});
  ASSERT_TRUE(result.finished) << result.errors.toStdString();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.errors.contains(QStringLiteral("Version ") + GetProgramVersion())) << result.errors.toStdString();
}

}  // namespace
