/*
 * Keeps the list of recently used albums and mirrors it in the main window's menu. Changes go to
 * the list first, and RebuildAlbumMenu then removes the old entries and draws new ones from it.
 * Without a main window the list still changes and just the drawing is skipped.
 */
#include "albums/AlbumMenus.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QString>

#include "albums/clsAlbumMenuManager.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "database/AlbumRecords.h"
#include "mainwindow/ShortCaption.h"
#include "mainwindow/frmMainMDI.h"

namespace {

constexpr std::int32_t kAlbumListCapacity = 1000;
constexpr std::int32_t kMenuEntries = 10;

// The list behind the entries; none until CreateAlbumMenu.
std::optional<clsAlbumMenuManager> albumMenu;

// The action is looked up by object name; a name that is not found is passed over silently.
void SetMenuItemVisible(const frmMainMDI* main, const char* name, bool visible) {
  if (QAction* item = main->findChild<QAction*>(QLatin1String(name))) item->setVisible(visible);
}

// A menu caption shows an album name as typed, a long one shortened: "&"
// would mark a mnemonic.
QString MenuCaption(const QString& name) { return ShortCaption(name).replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace

clsAlbumMenuManager* AlbumMenu() { return albumMenu ? &*albumMenu : nullptr; }

void CreateAlbumMenu() {
  albumMenu.emplace();
  albumMenu->SetMaxItems(kAlbumListCapacity);
}

void SeedAlbumMenu(const OpenLibrary& library) {
  if (!albumMenu || !library.Database()) return;
  // Promote puts each album at position 1, so if the table holds more than 1000 albums the
  // earliest rows are the ones that drop out.
  for (const clsRowAlbum& album : GetAlbums(*library.Database())) albumMenu->Promote(album);
}

void EmptyAlbumMenu() {
  if (albumMenu) albumMenu->Clear();
  RebuildAlbumMenu();
}

void ClearAlbumMenu() {
  frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  main->RemoveAlbumEntries();
  SetMenuItemVisible(main, "mnuViewSep2", false);
  SetMenuItemVisible(main, "mnuViewAlbums", false);
}

void RebuildAlbumMenu() {
  ClearAlbumMenu();
  frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  const std::int32_t count = albumMenu ? albumMenu->Count() : 0;
  // With 12 albums, 10 entries are drawn and the submenu appears; with exactly 10 it stays hidden.
  const bool more = count > kMenuEntries;
  SetMenuItemVisible(main, "mnuViewSep2", more);
  SetMenuItemVisible(main, "mnuViewAlbums", more);
  const std::int32_t shown = std::min(count, kMenuEntries);
  for (std::int32_t position = 1; position <= shown; ++position) {
    if (const std::optional<clsRowAlbum> album = albumMenu->GetAlbum(position)) {
      main->AddAlbumEntry(position, MenuCaption(album->Name));
    }
  }
  // ClearAlbumMenu leaves this first separator alone, so its state is settled here, also for an
  // empty list.
  SetMenuItemVisible(main, "mnuViewSep1", shown >= 1);
}

void PromoteAlbumInMenu(const clsRowAlbum& album) {
  if (albumMenu) albumMenu->Promote(album);
  RebuildAlbumMenu();
}

void ForgetAlbumInMenu(std::int32_t albumId) {
  if (albumMenu) albumMenu->DeleteFromId(albumId);
  RebuildAlbumMenu();
}

void OpenAlbumMenuEntry(int position) {
  if (!albumMenu) return;
  // This is a copy, so the id stays right although promoting reorders the list: choosing position
  // 3 of A, B, C gives C, A, B and still opens C.
  const std::optional<clsRowAlbum> album = albumMenu->GetAlbum(position);
  if (!album) return;
  PromoteAlbumInMenu(*album);
  Windows().Browsers.ShowAlbumBrowser(album->ID);
}
