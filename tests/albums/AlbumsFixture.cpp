/*
 * Prepares the album tests and gives them helpers to add albums, work the list window, read the
 * View menu and answer the album dialog. AlbumsTest adds the album wiring on top of BrowserTest.
 * Its helpers find widgets by object name, so renaming a widget breaks them at run time and not at
 * compile time. SubmitAlbumDialog stands outside the class and handles a dialog whose opening call
 * blocks.
 */
#include "AlbumsFixture.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "albums/AlbumWindows.h"
#include "albums/AlbumWiring.h"
#include "albums/frmAlbum.h"
#include "albums/frmAlbums.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "core/ApplicationState.h"
#include "database/AlbumRecords.h"
#include "database/SqlEngine.h"

void AlbumsTest::SetUp() {
  WireBrowse(Library());
  WireAlbums(Library());
  BrowserTest::SetUp();
}

void AlbumsTest::TearDown() {
  UnloadAlbumsWindow();
  // Runs deletions left by deleteLater, so they are done before the base class takes down the
  // rest.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  BrowserTest::TearDown();
}

std::vector<std::int32_t> AlbumsTest::AddAlbums(const QStringList& names) {
  std::vector<std::int32_t> ids;
  for (const QString& name : names) ids.push_back(AddAlbum(name));
  return ids;
}

void AlbumsTest::AddNumberedAlbums(int count) {
  // The recursive query yields its first row, 1, before testing the limit, so a count of 0 would
  // still insert one album.
  if (count <= 0) return;
  Library().Database()->Execute(
      QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                     "INSERT INTO Albums (Name) SELECT printf('Album %04d', i) FROM n")
          .arg(count));
}

frmAlbums* AlbumsTest::OpenAlbumsWindow() {
  Windows().Albums.ShowAlbumsWindow();
  QCoreApplication::processEvents();
  EXPECT_NE(AlbumsWindow(), nullptr);
  return AlbumsWindow();
}

QStringList AlbumsTest::ListedNames(const frmAlbums* window) {
  const auto* list = window->findChild<QListWidget*>(QStringLiteral("lstAlbums"));
  QStringList names;
  for (int row = 0; row < list->count(); ++row) names << list->item(row)->text();
  return names;
}

void AlbumsTest::ClickAlbum(frmAlbums* window, const QString& name) {
  auto* list = window->findChild<QListWidget*>(QStringLiteral("lstAlbums"));
  const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << name.toStdString();
  // Scrolling brings a row outside the view into it; visualItemRect then gives viewport
  // coordinates, which is why the click goes to the viewport.
  list->scrollToItem(found.first());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

QStringList AlbumsTest::MenuEntries() const {
  QStringList captions;
  for (const QAction* entry : window_->findChild<QMenu*>(QStringLiteral("mnuView"))->actions()) {
    // The album entries share one object name; an action whose Index is 0 or not set is left out.
    if (entry->objectName() == QLatin1String("mnuViewDynAlbums") && entry->property("Index").toInt() > 0) {
      captions << entry->text();
    }
  }
  return captions;
}

QAction* AlbumsTest::MenuItem(const char* name) const { return Control<QAction>(window_.get(), name); }

QStringList AlbumsTest::Prompts() const {
  QStringList prompts;
  for (const ScriptedDialogs::Message& message : dialogs_->Shown()) prompts << message.Prompt;
  return prompts;
}

AlbumDialogRun SubmitAlbumDialog(const std::function<void()>& open, const QString& name) {
  AlbumDialogRun run;
  QTimer answer;
  answer.setSingleShot(true);
  QObject::connect(&answer, &QTimer::timeout, [&run, &name] {
    frmAlbum* dialog = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (auto* candidate = qobject_cast<frmAlbum*>(window); candidate != nullptr && candidate->isVisible()) {
        dialog = candidate;
      }
    }
    if (dialog == nullptr) return;
    run.Shown = true;
    run.Title = dialog->windowTitle();
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtAlbum"));
    run.InitialName = box->text();
    box->setText(name);
    run.TypedName = box->text();
    dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    run.ClosedByOk = !dialog->isVisible();
    // A dialog that refused the name is still running, and without reject() the call to open()
    // would not return.
    if (!run.ClosedByOk) dialog->reject();
  });
  // Started before open(), which blocks in the dialog's own event loop; the timer fires inside
  // that loop.
  answer.start(0);
  open();
  // If open() ran no event loop, the timer is still pending and run keeps its initial values.
  answer.stop();
  return run;
}
