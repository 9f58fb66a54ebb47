#include <QFile>

#include "FakeChildWindows.h"
#include "MainWindowFixture.h"
#include "app/ApplicationState.h"
#include "app/TextTables.h"
#include "database/FileRecords.h"
#include "database/clsRowFile.h"
#include "mainwindow/MainCommands.h"

namespace {

// One image in the library, its file on disk; the popup menu opened for it.
std::int32_t AddImageAndTarget(const QString& folder) {
  QFile image(folder + QStringLiteral("/beach.jpg"));
  EXPECT_TRUE(image.open(QIODevice::WriteOnly));
  image.write("not really a picture");
  FileRecord record;
  record.Name = QStringLiteral("beach.jpg");
  record.Folder = folder + QLatin1Char('/');
  record.Format = kFormatJpeg;
  const std::int32_t id = AddFileRecord(record);
  EXPECT_GT(id, 0);
  AppState.PopupFile = GetFileRow(id);
  EXPECT_NE(AppState.PopupFile, nullptr);
  return id;
}

}  // namespace

TEST_F(MainWindowTest, DeletingFromAllFilesRemovesTheRecordButNeverTheImage) {
  ConnectLibrary();
  const std::int32_t id = AddImageAndTarget(folder_);
  FakeChildWindow* browser = OpenChild(1);

  dialogs_->PlanAnswer(MessageAnswer::No);
  PopupDeleteFile();
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, ExpandText(GetText(225), {QStringLiteral("beach.jpg")}));
  EXPECT_EQ(dialogs_->Shown()[0].Buttons, MessageButtons::YesNo);
  EXPECT_NE(GetFileRow(id), nullptr);
  EXPECT_EQ(AppState.PopupFile, nullptr);
  EXPECT_EQ(browser->Reloads(), 0);

  AppState.PopupFile = GetFileRow(id);
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  PopupDeleteFile();
  EXPECT_EQ(GetFileRow(id), nullptr);
  EXPECT_TRUE(QFile::exists(folder_ + QStringLiteral("/beach.jpg")));
  EXPECT_EQ(browser->Reloads(), 1);
  EXPECT_EQ(AppState.PopupFile, nullptr);
}

TEST_F(MainWindowTest, EveryPopupCommandClearsThePopupTarget) {
  ConnectLibrary();
  const std::int32_t id = AddImageAndTarget(folder_);
  for (void (*command)() : {PopupOpenFile, PopupDeleteFile}) {
    AppState.PopupFile = GetFileRow(id);
    command();  // the delete question is answered No
    EXPECT_EQ(AppState.PopupFile, nullptr);
    EXPECT_EQ(AppState.PopupBrowser, nullptr);
  }
  EXPECT_NE(GetFileRow(id), nullptr);
}
