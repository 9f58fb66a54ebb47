/*
 * Follows one album through the real windows, from the Albums command to its deletion, in a single
 * test whose steps build on each other. The album is created in the dialog, opened from the View
 * menu, filled by a drag from the all-files browser, reduced through the popup menu and deleted in
 * the list window. Both the windows and the database are checked along the way, so that taking a
 * file out of an album can be told from removing it from the library.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "AlbumsFixture.h"
#include "albums/AlbumWindows.h"
#include "albums/frmAlbums.h"
#include "app/OpenLibrary.h"
#include "browse/BrowserWindows.h"
#include "browse/ThumbnailListView.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "database/AlbumRecords.h"
#include "database/FileRecords.h"

namespace {

// Carries drag data from the pointer's entry into a window to the drop.
bool DragOnto(QWidget* target, const QMimeData* data) {
  const QPoint centre = target->rect().center();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(centre, actions, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // As in a real drag, a window that refuses the entry gets no drop, and the result is then false.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(centre, actions, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

QAction* MenuEntry(QMenu* menu, const QString& caption) {
  for (QAction* entry : menu->actions()) {
    if (entry->text() == caption) return entry;
  }
  return nullptr;
}

}  // namespace

using AlbumsEndToEndTest = AlbumsTest;

TEST_F(AlbumsEndToEndTest, FromCreationThroughFilesToDeletion) {
  const std::vector<std::int32_t> files = AddFiles(4);

  // The Albums command opens the list; Add creates an album in the dialog.
  window_->findChild<QAction*>(QStringLiteral("mnuDataAlbums"))->trigger();
  frmAlbums* albums = AlbumsWindow();
  ASSERT_NE(albums, nullptr);
  const AlbumDialogRun run = SubmitAlbumDialog(
      [albums] { albums->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click(); }, QStringLiteral("Holidays"));
  ASSERT_TRUE(run.ClosedByOk);
  EXPECT_EQ(ListedNames(albums), QStringList{QStringLiteral("Holidays")});
  // The dialog run does not report the new id, so it is taken from the single stored row.
  const std::vector<clsRowAlbum> stored = GetAlbums(*Library().Database());
  ASSERT_EQ(stored.size(), 1U);
  const std::int32_t albumId = stored[0].ID;

  // It is the first album entry of the View menu, and opens its browser.
  ASSERT_EQ(MenuEntries().value(0), QStringLiteral("Holidays"));
  QAction* entry = MenuEntry(window_->findChild<QMenu*>(QStringLiteral("mnuView")), QStringLiteral("Holidays"));
  ASSERT_NE(entry, nullptr);
  entry->trigger();
  QCoreApplication::processEvents();
  frmFiles* album = FindAlbumBrowser(albumId);
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->windowTitle(), QStringLiteral("Holidays"));
  EXPECT_EQ(album->TotalImages(), 0);

  // Two files dragged from the all-files browser join the album.
  frmFiles* all = Browser(0);
  ASSERT_NE(all, nullptr);
  Click(all, 0);
  // Control adds the third file to the selection, where a plain click would replace it; files[1]
  // and files[3] thus stay out of the album.
  Click(all, 2, Qt::ControlModifier);
  // The test owns the drag data and the two events merely point to it, so it has to outlive the
  // drop.
  std::unique_ptr<QMimeData> dragged(all->MakeDragData());
  EXPECT_TRUE(DragOnto(album, dragged.get()));
  ASSERT_EQ(album->TotalImages(), 2);
  EXPECT_EQ(album->Entries()[0].FileId, files[0]);
  EXPECT_EQ(album->Entries()[1].FileId, files[2]);

  // The popup menu's Delete takes one out of the album; it stays in the library.
  ASSERT_EQ(Browser(albumId), album);
  QTest::mouseClick(album->ListView()->viewport(), Qt::RightButton, {}, ItemCentre(album, 0));
  QCoreApplication::processEvents();
  // Confirms that the right click made this album the target, since the command is triggered on a
  // shared menu and is not told which browser to act on.
  ASSERT_EQ(window_->FilePopupTarget().Browser.data(), album);
  // The answer is planned before the trigger, because the question comes up while the command
  // runs.
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  window_->PopupFilesMenu()->findChild<QAction*>(QStringLiteral("mnuPopupFilesDelete"))->trigger();
  window_->PopupFilesMenu()->hide();
  QCoreApplication::processEvents();
  EXPECT_EQ(album->TotalImages(), 1);
  EXPECT_EQ(album->Entries()[0].FileId, files[2]);
  EXPECT_EQ(CountFiles(*Library().Database()), 4);
  EXPECT_NE(GetFileRow(*Library().Database(), files[0]), nullptr);

  // Deleting the album takes it off the menu; its browser stays open.
  albums->show();
  ClickAlbum(albums, QStringLiteral("Holidays"));
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  albums->findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
  EXPECT_TRUE(ListedNames(albums).isEmpty());
  EXPECT_FALSE(ReadAlbum(*Library().Database(), albumId).has_value());
  EXPECT_TRUE(MenuEntries().isEmpty());
  EXPECT_FALSE(window_->findChild<QAction*>(QStringLiteral("mnuViewSep1"))->isVisible());
  // Pending events run first, so a close that was merely queued would show up in the checks below.
  QCoreApplication::processEvents();
  ASSERT_EQ(FindAlbumBrowser(albumId), album);
  EXPECT_TRUE(album->isVisible());
  EXPECT_EQ(CountFiles(*Library().Database()), 4);
}
