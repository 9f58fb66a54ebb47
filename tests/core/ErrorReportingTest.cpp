/*
 * Follows an error from where it is raised to the log line and message box it leads to.
 * ReportError works on the exception being handled or on a record passed to it, adds a line to the
 * log whatever the settings, and shows a box only when DebugMode is 1. The tests read the results
 * back from the recorded dialogs and from the log file, whose place depends on environment
 * variables that one test swaps temporarily. The last test covers the plain error, warning and
 * information boxes.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "AppTestSupport.h"
#include "core/ErrorLog.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "shared/FileUtilities.h"

namespace {

using ErrorReportingTest = AppTest;

// Sets an environment variable (unsets it for an empty value) for the life of
// the object, then puts the old value back.
class ScopedVariable {
 public:
  // The old value is read in the initialiser list, before the body changes the variable. The name
  // is kept as a pointer and not copied, so it must outlive the object, as a string literal does.
  ScopedVariable(const char* name, const QString& value)
      : name_(name), old_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
    if (value.isEmpty()) {
      qunsetenv(name_);
    } else {
      qputenv(name_, QFile::encodeName(value));
    }
  }
  // A copy would restore the variable a second time, perhaps after someone else had set it.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;
  ~ScopedVariable() {
    if (wasSet_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  QByteArray old_;
  // Tells a variable that was set but empty from one that was not set; old_ is empty in both
  // cases.
  bool wasSet_;
};

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A fatal failure here leaves only this helper; the calling test carries on. The file is closed,
  // and its bytes written out, when the helper returns.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The lines of the error log.
QStringList LogLines() {
  // Skipping empty parts drops the piece after the final line break, so the size of the list is
  // the number of log entries.
  const QString text = QString::fromUtf8(ReadFileBytes(ErrorLogPath()));
  return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void FailWithDuplicateKey() {
  try {
    RaiseError(3022, QStringLiteral("Engine"), QStringLiteral("UNIQUE constraint failed: Albums.Name"));
  } catch (...) {
    // Gets no error as an argument, so it must be called inside the handler, while the exception
    // is still there to be examined.
    ReportError(ConstId::ReportConnectDatabase);
  }
}

TEST_F(ErrorReportingTest, ReportIsShownOnlyInDebugMode) {
  Settings.DebugMode = 0;
  FailWithDuplicateKey();
  EXPECT_TRUE(dialogs_->Shown().empty());

  Settings.DebugMode = 2;  // only 1 counts as on
  FailWithDuplicateKey();
  EXPECT_TRUE(dialogs_->Shown().empty());

  Settings.DebugMode = 1;
  FailWithDuplicateKey();
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  const ScriptedDialogs::Message& report = dialogs_->Shown()[0];
  // With an empty constant the title check below would pass on the number alone.
  ASSERT_FALSE(GetConst(ConstId::ReportConnectDatabase).isEmpty());
  EXPECT_EQ(report.Title, GetConst(ConstId::ReportConnectDatabase) + QStringLiteral(" [3022]"));
  EXPECT_EQ(report.Prompt, QStringLiteral("UNIQUE constraint failed: Albums.Name"));
  EXPECT_EQ(report.Icon, MessageIcon::Critical);
  EXPECT_EQ(report.Buttons, MessageButtons::Ok);
}

TEST_F(ErrorReportingTest, RaisedExceptionsReportNumber513) {
  Settings.DebugMode = 1;
  try {
    // No number is given here; 513 is what an error raised from a bare message reports.
    RaiseException(QStringLiteral("File not found: /photos/a.jpg"));
  } catch (...) {
    ReportError(ConstId::ReportQueueAddFile);
  }
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Title, GetConst(ConstId::ReportQueueAddFile) + QStringLiteral(" [513]"));
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, QStringLiteral("File not found: /photos/a.jpg"));
}

TEST_F(ErrorReportingTest, MissingTitleConstantShowsAnEmptyTitle) {
  Settings.DebugMode = 1;
  // There is no text for 9999, so the title is just the bracketed number and the report still
  // appears.
  ReportError(9999, ErrorRecord{7, QStringLiteral("x"), QStringLiteral("Out of memory")});
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Title, QStringLiteral(" [7]"));
}

TEST_F(ErrorReportingTest, ShortOrCommonPasswordLeavesTheTextsIntact) {
  Settings.DebugMode = 1;
  const ErrorRecord locked{3260, QStringLiteral("Database"), QStringLiteral("database is locked")};
  // Each of these occurs in the source, the number or the description. Blanking out the password
  // wherever it occurs would garble them: "a" alone is found three times in "database is locked".
  for (const char* password : {"a", "e", "is", "Database", "3260"}) {
    Settings.DatabasePassword = QString::fromLatin1(password);
    dialogs_->Clear();
    ReportError(259, locked);
    ASSERT_EQ(dialogs_->Shown().size(), 1u) << password;
    EXPECT_EQ(dialogs_->Shown()[0].Title, GetConst(259) + QStringLiteral(" [3260]")) << password;
    EXPECT_EQ(dialogs_->Shown()[0].Prompt, QStringLiteral("database is locked")) << password;
    // The log grows by a line per round, so the last one is examined, and only its end, because it
    // starts with the current time.
    EXPECT_TRUE(LogLines().last().endsWith(QStringLiteral("\t259\t3260\tDatabase\tdatabase is locked"))) << password;
  }
}

TEST_F(ErrorReportingTest, LogLineHoldsTimeNumbersSourceAndDescriptionOnOneLine) {
  const QDateTime when(QDate(2025, 1, 31), QTime(14, 2, 3));
  const struct {
    ErrorRecord error;
    const char* line;
  } cases[] = {
      {{3022, QStringLiteral("Database"), QStringLiteral("UNIQUE constraint failed: Albums.Name")},
       "2025-01-31 14:02:03\t259\t3022\tDatabase\tUNIQUE constraint failed: Albums.Name"},
      {{513, QStringLiteral("Exception"), QStringLiteral("The library is missing.\r\n\r\n/photos/Library.mdb")},
       "2025-01-31 14:02:03\t259\t513\tException\tThe library is missing.  /photos/Library.mdb"},
      {{7, QStringLiteral("two\nlines"), QStringLiteral("a\ttab\nand\ra break")},
       "2025-01-31 14:02:03\t259\t7\ttwo lines\ta tab and a break"},
      {{0, QString(), QString()}, "2025-01-31 14:02:03\t259\t0\t\t"},
  };
  // Tabs separate the fields, so a tab inside a text becomes a space, as does a line break. A \r\n
  // pair counts as one break: the two pairs in the second case leave two spaces. Empty texts keep
  // their tabs, so the number of fields stays the same.
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorLogLine(when, 259, c.error), QString::fromLatin1(c.line));
  }
}

TEST_F(ErrorReportingTest, EveryReportIsLoggedOwnerOnlyInTheStateFolder) {
  const ErrorRecord missing{513, QStringLiteral("Exception"), QStringLiteral("File not found: /photos/a.jpg")};
  const struct {
    const char* what;
    const char* stateHome;  // null: unset
    const char* logBelowHome;
  } cases[] = {
      {"XDG_STATE_HOME set", "/state", nullptr},
      {"XDG_STATE_HOME unset", nullptr, "/.local/state/Lumenstack/Lumenstack.log"},
      {"XDG_STATE_HOME relative", "relative/state", "/.local/state/Lumenstack/Lumenstack.log"},
  };
  for (const auto& c : cases) {
    const QString home = testenv::MakeDir(QStringLiteral("home"));
    const ScopedVariable homeVariable("HOME", home);
    // A null stateHome becomes an empty string, which makes ScopedVariable unset the variable. A
    // relative one is passed on unchanged and must be ignored in favour of the folder below HOME;
    // an absolute one is placed inside the home of this round.
    const QString stateHome = c.stateHome == nullptr || c.stateHome[0] != '/' ? QString::fromLatin1(c.stateHome)
                                                                              : home + QString::fromLatin1(c.stateHome);
    const ScopedVariable stateVariable("XDG_STATE_HOME", stateHome);
    const QString log = c.logBelowHome != nullptr ? home + QString::fromLatin1(c.logBelowHome)
                                                  : stateHome + QStringLiteral("/Lumenstack/Lumenstack.log");
    // Fatal, so that nothing is logged to an unexpected place.
    ASSERT_EQ(ErrorLogPath(), log) << c.what;

    Settings.DebugMode = 0;
    ReportError(262, missing);
    EXPECT_TRUE(dialogs_->Shown().empty()) << c.what;
    const QStringList lines = LogLines();
    // One line, even though the last two cases use the same path below home, so each round needs a
    // home without a log from the round before.
    ASSERT_EQ(lines.size(), 1) << c.what;
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\t262\t513\tException\tFile not found: /photos/a.jpg"))) << c.what;
    EXPECT_EQ(testenv::PermissionBits(log), 0600) << c.what;
    // Every folder made for the log is private; the home folder stays as it was.
    for (QString folder = QFileInfo(log).path(); folder != home; folder = QFileInfo(folder).path()) {
      // The walk upwards ends at home, so it relies on the log lying below it, which the path
      // check above has established.
      EXPECT_EQ(testenv::PermissionBits(folder), 0700) << c.what << ' ' << folder.toStdString();
    }
  }
}

TEST_F(ErrorReportingTest, LogPastItsLimitBecomesTheOlderLog) {
  const QString log = ErrorLogPath();
  const QString older = log + QStringLiteral(".1");
  // The folders must exist first, as WriteFile creates just the file itself.
  ASSERT_TRUE(CreateFolderPath(log));
  const ErrorRecord locked{3260, QStringLiteral("Database"), QStringLiteral("database is locked")};

  // Up to the limit the log grows.
  WriteFile(older, "older log");
  WriteFile(log, QByteArray(kErrorLogLimit, 'x'));
  ReportError(259, locked);
  // The size is tested before the new line is added: a log of exactly the limit still takes the
  // line and only then exceeds it, so it is the next report that moves it away.
  EXPECT_GT(QFileInfo(log).size(), kErrorLogLimit);
  EXPECT_EQ(ReadFileBytes(older), QByteArray("older log"));

  // Past it, the log replaces the older one and a new log begins.
  ReportError(259, locked);
  EXPECT_GT(QFileInfo(older).size(), kErrorLogLimit);
  EXPECT_EQ(LogLines().size(), 1);
  EXPECT_EQ(testenv::PermissionBits(log), 0600);
}

TEST_F(ErrorReportingTest, MessageRoutinesUseTheirIconAndTitle) {
  const struct {
    void (*show)(int);
    MessageIcon icon;
    int titleText;
  } cases[] = {
      {ShowErrorMessage, MessageIcon::Critical, 100},
      {ShowWarningMessage, MessageIcon::Warning, 101},
      {ShowInfoMessage, MessageIcon::Information, 102},
  };
  for (const auto& c : cases) {
    dialogs_->Clear();
    c.show(507);
    ASSERT_EQ(dialogs_->Shown().size(), 1u);
    const ScriptedDialogs::Message& box = dialogs_->Shown()[0];
    ASSERT_FALSE(GetText(c.titleText).isEmpty());
    EXPECT_EQ(box.Title, GetText(c.titleText));
    EXPECT_EQ(box.Icon, c.icon);
    EXPECT_EQ(box.Buttons, MessageButtons::Ok);
    // 507 is the number of this text. The box must show it expanded, with no backslash and n left
    // in it.
    EXPECT_EQ(box.Prompt, ExpandText(GetText(TextId::HelperNotFound)));
    EXPECT_FALSE(box.Prompt.isEmpty());
    EXPECT_FALSE(box.Prompt.contains(QStringLiteral("\\n")));
  }
}

}  // namespace
