/*
 * Feeds command lines to RunCommand inside the test process and compares the message boxes that
 * result. The fixture swaps the ShowMessage callback in the shared RunState for one that records
 * into boxes_, so nothing appears on screen and each Run returns just the boxes of its own
 * command. A table covers dispatch and error texts, and separate tests check real output files,
 * the sleep time and the start of the main program. That last test writes a small shell script in
 * place of the main program and waits for the mark it leaves.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "JpegFixtures.h"
#include "TestEnvironment.h"
#include "helper/HelperMain.h"
#include "helper/HelperState.h"
#include "shared/ProgramVersion.h"

namespace {

struct Box {
  BoxIcon icon;
  QString title;
  QString text;
};

// Records every box Helper shows while a test runs.
class HelperCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The callback holds a pointer to this fixture, so it must not outlive the test. TearDown
    // replaces the whole state, which drops the callback along with anything a command left there.
    RunState().ShowMessage = [this](BoxIcon icon, const QString& title, const QString& text) {
      boxes_.push_back({icon, title, text});
    };
  }
  void TearDown() override { RunState() = HelperRunState(); }

  std::vector<Box> Run(const QString& command, const QString& folder = QString()) {
    boxes_.clear();
    RunCommand(command, folder.isEmpty() ? testenv::MakeDir(QStringLiteral("bin")) : folder);
    return boxes_;
  }

  std::vector<Box> boxes_;
};

TEST_F(HelperCommandTest, DispatchShowsWhatEachCommandCalls) {
  const QString version = QStringLiteral("Version ") + GetProgramVersion();
  const QString quoted = QStringLiteral("\"") + testenv::Root() + QStringLiteral("/a.jpg\"");
  // The icon, title and text are compared only in rows that expect one box. State is not reset
  // between rows: "-sleep 1" follows "-dEbUg -version" and expects no box, so a debug setting that
  // carried over would show the "Success" box and fail it. The quoted a.jpg is never created here,
  // so the complete -process command gets past the argument checks and fails in ProcessFile
  // instead.
  const struct {
    QString command;
    int boxes;
    BoxIcon icon;
    const char* title;
    QString text;
  } cases[] = {
      {QStringLiteral("-version"), 1, BoxIcon::None, "Helper", version},
      {QStringLiteral("-VeRsIoN -debug"), 1, BoxIcon::None, "Helper", version},
      {QStringLiteral("-dEbUg -version"), 1, BoxIcon::None, "Helper", version},
      {QStringLiteral("-sleep 1"), 0, BoxIcon::None, "", QString()},
      {QStringLiteral("-Debug -sleep 1"), 1, BoxIcon::Information, "Success", QStringLiteral("Sleep is done!")},
      {QStringLiteral("-debug -sleep soon"), 1, BoxIcon::Critical, "Main [13]", QStringLiteral("Type mismatch")},
      {QStringLiteral("-sleep soon"), 0, BoxIcon::None, "", QString()},
      {QStringLiteral("-debug -process ") + quoted + QStringLiteral(" -outinfo \"b\""), 1, BoxIcon::Critical,
       "Main [513]", QStringLiteral("Expecting -output command.")},
      {QStringLiteral("-debug -process ") + quoted + QStringLiteral(" -output \"b\" -output \"c\""), 1,
       BoxIcon::Critical, "Main [513]", QStringLiteral("Expecting -outinfo command.")},
      {QStringLiteral("-debug -process \"\" -output \"b\" -outinfo \"c\""), 1, BoxIcon::Critical, "Main [513]",
       QStringLiteral("Parameter is required.")},
      {QStringLiteral("-debug -process /pics/a.jpg -output \"b\" -outinfo \"c\""), 1, BoxIcon::Critical, "Main [513]",
       QStringLiteral("Parameter is required.")},
      {QStringLiteral("-debug -process ") + quoted + QStringLiteral(" -output \"b\" -outinfo"), 1, BoxIcon::Critical,
       "Main [513]", QStringLiteral("Parameter is required.")},
      {QStringLiteral("-process \"\" -output \"b\" -outinfo \"c\""), 0, BoxIcon::None, "", QString()},
      {QStringLiteral("-debug -process ") + quoted + QStringLiteral(" -output \"b\" -outinfo \"c\""), 1,
       BoxIcon::Critical, "ProcessFile [513]", testenv::Root() + QStringLiteral("/a.jpg doesn't exist.")},
      {QStringLiteral("-unknown -version"), 0, BoxIcon::None, "", QString()},
      {QStringLiteral("-debug"), 0, BoxIcon::None, "", QString()},
      {QStringLiteral("version"), 0, BoxIcon::None, "", QString()},
  };
  for (const auto& c : cases) {
    const std::vector<Box> boxes = Run(c.command);
    // This must stop the test on a wrong count, because the checks below read boxes[0], which does
    // not exist when no box was shown.
    ASSERT_EQ(static_cast<int>(boxes.size()), c.boxes) << c.command.toStdString();
    if (c.boxes == 1) {
      EXPECT_EQ(boxes[0].icon, c.icon) << c.command.toStdString();
      EXPECT_EQ(boxes[0].title, QString::fromUtf8(c.title)) << c.command.toStdString();
      EXPECT_EQ(boxes[0].text, c.text) << c.command.toStdString();
    }
  }
}

TEST_F(HelperCommandTest, ProcessCommandWritesBothFilesAndIgnoresTrailingText) {
  const QString image = fixtures::WriteFile(QStringLiteral("my photo.jpg"),
                                            fixtures::Encode(fixtures::TwoBands(40, 30, Qt::red, Qt::blue)));
  const QString folder = testenv::MakeDir(QStringLiteral("out"));
  const QString thumb = folder + QStringLiteral("/LSthumb");
  const QString info = folder + QStringLiteral("/LSinfo");
  // The paths are quoted because "my photo.jpg" contains a space. With -debug on, a failure would
  // be shown as a box, so an empty list also says that no error was reported.
  const std::vector<Box> boxes =
      Run(QStringLiteral("-debug -PROCESS \"%1\" -Output \"%2\" -outInfo \"%3\" -whatever").arg(image, thumb, info));
  EXPECT_TRUE(boxes.empty());
  EXPECT_GT(QFileInfo(thumb).size(), 0);
  EXPECT_TRUE(QFileInfo(info).size() > 0);
}

TEST_F(HelperCommandTest, SleepWaitsTheGivenTime) {
  QElapsedTimer timer;
  // Started before Run so that the whole wait is measured. Only a lower bound is checked, so a
  // slow machine cannot fail the test.
  timer.start();
  Run(QStringLiteral("-sleep 200"));
  EXPECT_GE(timer.elapsed(), 200);
}

// A stand-in Lumenstack that leaves a mark in its working folder.
QString FolderWithMainProgram() {
  const QString folder = testenv::MakeDir(QStringLiteral("bin"));
  const QString program = folder + QStringLiteral("/Lumenstack");
  QFile file(program);
  // EXPECT rather than ASSERT, since the ASSERT macros return without a value and do not compile
  // in a function that returns one.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\ntouch \"$PWD/started\"\n");
  // The script must be flushed and closed before it is started, as Linux refuses to execute a file
  // that is still open for writing.
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return folder;
}

bool WaitForFile(const QString& path) {
  // The started program runs on its own, so its mark may appear after Run has returned. This polls
  // for up to 100 x 50 ms, about 5 seconds, and leaves early once the file exists.
  for (int i = 0; i < 100 && !QFileInfo::exists(path); ++i) {
    QThread::msleep(50);
  }
  return QFileInfo::exists(path);
}

TEST_F(HelperCommandTest, WithoutArgumentsStartsLumenstackFromItsOwnFolderOrExplains) {
  const QString folder = FolderWithMainProgram();
  EXPECT_TRUE(Run(QStringLiteral("  "), folder).empty());
  EXPECT_TRUE(WaitForFile(folder + QStringLiteral("/started")));

  // A Lumenstack in the current directory is not the one Helper starts.
  const QString emptyFolder = testenv::MakeDir(QStringLiteral("bin"));
  const QString current = QDir::currentPath();
  QDir::setCurrent(FolderWithMainProgram());
  const std::vector<Box> boxes = Run(QString(), emptyFolder);
  // The current directory belongs to the whole process, so it is put back before the assertion
  // that could end the test.
  QDir::setCurrent(current);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("This is part of the Lumenstack application. Run Lumenstack.exe to start."));
}

}  // namespace
