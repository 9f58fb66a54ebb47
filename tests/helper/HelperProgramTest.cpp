#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImageReader>
#include <QProcess>

#include "JpegFixtures.h"
#include "TestEnvironment.h"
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
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(QString::fromLatin1(name));
  }
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(LUMENSTACK_HELPER_PROGRAM), arguments);
  Result result;
  result.finished = process.waitForFinished(30000);
  result.exitCode = process.exitCode();
  result.errors = QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
  return result;
}

// Owner, group and others; the user bits repeat the owner's for the owner.
constexpr QFileDevice::Permissions kEveryone(0x7077);
constexpr QFileDevice::Permissions kOwnerReadWrite(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

TEST(HelperProgram, ProcessesAnImageHeadlessWhetherArgumentsComeSplitOrJoined) {
  const QString jpeg = fixtures::WriteFile(
      QStringLiteral("a photo.jpg"), fixtures::Encode(fixtures::Noise(800, 600, 2)));
  const QString webp = fixtures::WriteFile(
      QStringLiteral("b.webp"), fixtures::Encode(fixtures::Noise(64, 48, 3), "webp"));
  for (const QString& image : {jpeg, webp}) {
    for (const bool joined : {false, true}) {
      const QString folder = testenv::MakeDir(QStringLiteral("out"));
      const QString thumb = folder + QStringLiteral("/LSthumb");
      const QString info = folder + QStringLiteral("/LSinfo");
      QStringList arguments = {QStringLiteral("-process"), Quoted(image), QStringLiteral("-output"),
                               Quoted(thumb), QStringLiteral("-outinfo"), Quoted(info)};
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

TEST(HelperProgram, VersionWithoutADisplayIsWrittenInsteadOfShown) {
  const Result result = RunHelper({QStringLiteral("-version")});
  ASSERT_TRUE(result.finished) << result.errors.toStdString();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.errors.contains(QStringLiteral("Version ") + GetProgramVersion()))
      << result.errors.toStdString();
}

}  // namespace
