#include <QFile>

#include "FakeChildWindows.h"
#include "LibraryFixture.h"
#include "MainWindowFixture.h"
#include "app/OpenLibrary.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"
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
  const std::int32_t id = AddFileRecord(*Library().Database(), record);
  EXPECT_GT(id, 0);
  AppState.PopupFile = GetFileRow(*Library().Database(), id);
  EXPECT_NE(AppState.PopupFile, nullptr);
  return id;
}

}  // namespace

TEST_F(MainWindowTest, DeletingFromAllFilesRemovesTheRecordButNeverTheImage) {
  ConnectLibrary();
  const std::int32_t id = AddImageAndTarget(folder_);
  FakeChildWindow* browser = OpenChild(1);
  AppState.PopupBrowser = browser;

  dialogs_->PlanAnswer(MessageAnswer::No);
  PopupDeleteFile();
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt,
            ExpandText(GetText(TextId::DeleteFromLibraryQuestion), {QStringLiteral("beach.jpg")}));
  EXPECT_EQ(dialogs_->Shown()[0].Buttons, MessageButtons::YesNo);
  EXPECT_NE(GetFileRow(*Library().Database(), id), nullptr);
  EXPECT_EQ(AppState.PopupFile, nullptr);
  EXPECT_EQ(browser->Reloads(), 0);

  AppState.PopupFile = GetFileRow(*Library().Database(), id);
  AppState.PopupBrowser = browser;
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  PopupDeleteFile();
  EXPECT_EQ(GetFileRow(*Library().Database(), id), nullptr);
  EXPECT_TRUE(QFile::exists(folder_ + QStringLiteral("/beach.jpg")));
  EXPECT_EQ(browser->Reloads(), 1);
  EXPECT_EQ(AppState.PopupFile, nullptr);
}

TEST_F(MainWindowTest, DeletingFromAnAlbumRemovesOnlyTheMembership) {
  ConnectLibrary();
  const std::int32_t id = AddImageAndTarget(folder_);
  const auto album = AddAlbum(*Library().Database(), QStringLiteral("Summer"));
  ASSERT_TRUE(album);
  ASSERT_TRUE(AddFileToAlbum(*Library().Database(), album->ID, id));
  FakeChildWindow* browser = OpenChild(1);
  browser->ShowAlbum(album->ID);
  AppState.PopupBrowser = browser;

  dialogs_->PlanAnswer(MessageAnswer::Yes);
  PopupDeleteFile();
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt,
            ExpandText(GetText(TextId::RemoveFromAlbumQuestion), {QStringLiteral("beach.jpg")}));
  EXPECT_NE(GetFileRow(*Library().Database(), id), nullptr);
  EXPECT_EQ(CountRows(*Library().Database(), QStringLiteral("AlbumFiles")), 0);
}

// A popup target without a known browser (none, a closed one, or a window that
// is not a browser) must never pass for the all-files browser.
TEST_F(MainWindowTest, DeletingWithoutAKnownBrowserDeletesNothing) {
  ConnectLibrary();
  const std::int32_t id = AddImageAndTarget(folder_);
  FakeChildWindow* viewer = OpenChild(2);
  for (QObject* window : {static_cast<QObject*>(nullptr), static_cast<QObject*>(viewer)}) {
    AppState.PopupFile = GetFileRow(*Library().Database(), id);
    AppState.PopupBrowser = window;
    dialogs_->PlanAnswer(MessageAnswer::Yes);
    PopupDeleteFile();
    EXPECT_TRUE(dialogs_->Shown().empty());
    EXPECT_NE(GetFileRow(*Library().Database(), id), nullptr);
    EXPECT_EQ(AppState.PopupFile, nullptr);
  }
}

TEST_F(MainWindowTest, EveryPopupCommandClearsThePopupTarget) {
  ConnectLibrary();
  const std::int32_t id = AddImageAndTarget(folder_);
  for (void (*command)() : {PopupOpenFile, PopupDeleteFile}) {
    AppState.PopupFile = GetFileRow(*Library().Database(), id);
    command();  // the delete question is answered No
    EXPECT_EQ(AppState.PopupFile, nullptr);
    EXPECT_EQ(AppState.PopupBrowser, nullptr);
  }
  EXPECT_NE(GetFileRow(*Library().Database(), id), nullptr);
}
