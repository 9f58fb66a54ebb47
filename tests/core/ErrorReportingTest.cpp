#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"

namespace {

using ErrorReportingTest = AppTest;

void FailWithDuplicateKey() {
  try {
    RaiseError(3022, QStringLiteral("Engine"), QStringLiteral("UNIQUE constraint failed: Albums.Name"));
  } catch (...) {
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
  ASSERT_FALSE(GetConst(ConstId::ReportConnectDatabase).isEmpty());
  EXPECT_EQ(report.Title, GetConst(ConstId::ReportConnectDatabase) + QStringLiteral(" [3022]"));
  EXPECT_EQ(report.Prompt, QStringLiteral("UNIQUE constraint failed: Albums.Name"));
  EXPECT_EQ(report.Icon, MessageIcon::Critical);
  EXPECT_EQ(report.Buttons, MessageButtons::Ok);
}

TEST_F(ErrorReportingTest, RaisedExceptionsReportNumber513) {
  Settings.DebugMode = 1;
  try {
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
  ReportError(9999, ErrorRecord{7, QStringLiteral("x"), QStringLiteral("Out of memory")});
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Title, QStringLiteral(" [7]"));
}

TEST_F(ErrorReportingTest, DebugReportNeverShowsTheDatabasePassword) {
  Settings.DebugMode = 1;
  Settings.DatabasePassword = QStringLiteral("Tr0ub4dor&3");
  ReportError(ConstId::ReportConnectDatabase,
              ErrorRecord{26, QStringLiteral("Engine"),
                          QStringLiteral("cannot open with key Tr0ub4dor&3: file is not a database")});
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_FALSE(dialogs_->Shown()[0].Prompt.contains(Settings.DatabasePassword));
  EXPECT_FALSE(dialogs_->Shown()[0].Title.contains(Settings.DatabasePassword));
  EXPECT_TRUE(dialogs_->Shown()[0].Prompt.contains(QStringLiteral("file is not a database")));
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
    EXPECT_EQ(box.Prompt, ExpandText(GetText(TextId::HelperNotFound)));
    EXPECT_FALSE(box.Prompt.isEmpty());
    EXPECT_FALSE(box.Prompt.contains(QStringLiteral("\\n")));
  }
}

}  // namespace
