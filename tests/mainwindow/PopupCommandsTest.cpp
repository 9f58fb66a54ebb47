/*
 * Checks the commands of the file popup menu against a real, connected library. AddImage puts a
 * file on disk and a matching record in the database, TargetOf pairs a window with that record,
 * and the command then gets this target directly or through the shown menu. What a delete removes
 * depends on the window: the record for a browser of all files, the membership for a browser
 * showing an album, and nothing for other windows. Answers are planned before each delete, because
 * the question is asked during the call.
 */
#include <QFile>
#include <QMenu>

#include "FakeChildWindows.h"
#include "LibraryFixture.h"
#include "MainWindowFixture.h"
#include "app/OpenLibrary.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/AlbumRecords.h"
#include "database/FileRecords.h"
#include "database/clsRowFile.h"
#include "mainwindow/MainCommands.h"

namespace {

// One image in the library, its file on disk.
std::int32_t AddImage(const QString& folder) {
  QFile image(folder + QStringLiteral("/beach.jpg"));
  EXPECT_TRUE(image.open(QIODevice::WriteOnly));
  // The content does not matter to these tests, which look only at whether the file exists.
  image.write("not really a picture");
  FileRecord record;
  record.Name = QStringLiteral("beach.jpg");
  // The stored folder ends with a slash, unlike the folder passed in, so that folder and name join
  // to the full path.
  record.Folder = folder + QLatin1Char('/');
  record.Format = kFormatJpeg;
  const std::int32_t id = AddFileRecord(*Library().Database(), record);
  EXPECT_GT(id, 0);
  EXPECT_NE(GetFileRow(*Library().Database(), id), nullptr);
  return id;
}

// The popup menu opened on the file for the window.
PopupTarget TargetOf(QObject* window, std::int32_t fileId) {
  // Looks the row up anew on each call, so a target reflects the database at that moment; for a
  // deleted record the row is null.
  return {window, GetFileRow(*Library().Database(), fileId)};
}

}  // namespace

TEST_F(MainWindowTest, DeletingFromAllFilesRemovesTheRecordButNeverTheImage) {
  ConnectLibrary();
  const std::int32_t id = AddImage(folder_);
  FakeChildWindow* browser = OpenChild(1);

  // Answers No first, to show that neither record nor browser changes before the user agrees.
  dialogs_->PlanAnswer(MessageAnswer::No);
  PopupDeleteFile(Library(), TargetOf(browser, id));
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt,
            ExpandText(GetText(TextId::DeleteFromLibraryQuestion), {QStringLiteral("beach.jpg")}));
  EXPECT_EQ(dialogs_->Shown()[0].Buttons, MessageButtons::YesNo);
  EXPECT_NE(GetFileRow(*Library().Database(), id), nullptr);
  EXPECT_EQ(browser->Reloads(), 0);

  dialogs_->PlanAnswer(MessageAnswer::Yes);
  PopupDeleteFile(Library(), TargetOf(browser, id));
  EXPECT_EQ(GetFileRow(*Library().Database(), id), nullptr);
  EXPECT_TRUE(QFile::exists(folder_ + QStringLiteral("/beach.jpg")));
  // Exactly one reload, from the confirmed delete; the refused one added none.
  EXPECT_EQ(browser->Reloads(), 1);
}

TEST_F(MainWindowTest, DeletingFromAnAlbumRemovesOnlyTheMembership) {
  ConnectLibrary();
  const std::int32_t id = AddImage(folder_);
  const auto album = AddAlbum(*Library().Database(), QStringLiteral("Summer"));
  ASSERT_TRUE(album);
  ASSERT_TRUE(AddFileToAlbum(*Library().Database(), album->ID, id));
  FakeChildWindow* browser = OpenChild(1);
  // From here on the browser stands for one album, which changes both the question and what is
  // deleted.
  browser->ShowAlbum(album->ID);

  dialogs_->PlanAnswer(MessageAnswer::Yes);
  PopupDeleteFile(Library(), TargetOf(browser, id));
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt,
            ExpandText(GetText(TextId::RemoveFromAlbumQuestion), {QStringLiteral("beach.jpg")}));
  EXPECT_NE(GetFileRow(*Library().Database(), id), nullptr);
  // The image was in this one album only, so no membership is left while the record above remains.
  EXPECT_EQ(CountRows(*Library().Database(), QStringLiteral("AlbumFiles")), 0);
}

// A popup target without a known browser (none, a closed one, or a window that
// is not a browser) must never pass for the all-files browser.
TEST_F(MainWindowTest, DeletingWithoutAKnownBrowserDeletesNothing) {
  ConnectLibrary();
  const std::int32_t id = AddImage(folder_);
  FakeChildWindow* viewer = OpenChild(2);
  FakeChildWindow* other = OpenChild(0);
  for (QObject* window :
       {static_cast<QObject*>(nullptr), static_cast<QObject*>(viewer), static_cast<QObject*>(other)}) {
    // Yes is planned on purpose: if a question were asked after all, the delete would go through
    // and the checks below would fail.
    dialogs_->PlanAnswer(MessageAnswer::Yes);
    PopupDeleteFile(Library(), TargetOf(window, id));
    EXPECT_TRUE(dialogs_->Shown().empty());
    EXPECT_NE(GetFileRow(*Library().Database(), id), nullptr);
  }
}

TEST_F(MainWindowTest, EveryPopupCommandClearsThePopupTarget) {
  ConnectLibrary();
  const std::int32_t id = AddImage(folder_);
  FakeChildWindow* browser = OpenChild(1);
  for (const char* command : {"mnuPopupFilesOpen", "mnuPopupFilesDelete", "mnuPopupFilesSortName"}) {
    SCOPED_TRACE(command);
    window_->ShowFilePopup(TargetOf(browser, id));
    // Confirms that the target is set while the menu is shown; otherwise the checks for a cleared
    // target would pass without proving anything.
    ASSERT_EQ(window_->FilePopupTarget().Browser.data(), browser);
    Action(command)->trigger();  // the delete question is answered No
    window_->PopupFilesMenu()->hide();
    EXPECT_EQ(window_->FilePopupTarget().File, nullptr);
    EXPECT_EQ(window_->FilePopupTarget().Browser.data(), nullptr);
  }
  // Holds only because the unplanned question counts as No; a Yes would have removed the record in
  // the second round.
  EXPECT_NE(GetFileRow(*Library().Database(), id), nullptr);
}
