#include "albums/AlbumMenus.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QAction>
#include <QString>

#include "albums/AlbumLibrary.h"
#include "albums/clsAlbumMenuManager.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "database/AlbumRecords.h"
#include "mainwindow/ShortCaption.h"
#include "mainwindow/frmMainMDI.h"

namespace {

constexpr std::int32_t kAlbumListCapacity = 1000;
constexpr std::int32_t kMenuEntries = 10;

void SetMenuItemVisible(const frmMainMDI* main, const char* name, bool visible) {
  if (QAction* item = main->findChild<QAction*>(QLatin1String(name))) item->setVisible(visible);
}

// A menu caption shows an album name as typed, a long one shortened: "&"
// would mark a mnemonic.
QString MenuCaption(const QString& name) { return ShortCaption(name).replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace

void CreateAlbumMenu() {
  AppState.AlbumMenu = std::make_shared<clsAlbumMenuManager>();
  AppState.AlbumMenu->SetMaxItems(kAlbumListCapacity);
}

void SeedAlbumMenu() {
  if (!AppState.AlbumMenu || !AlbumLibrary().Database()) return;
  for (const clsRowAlbum& album : GetAlbums(*AlbumLibrary().Database())) AppState.AlbumMenu->Promote(album);
}

void EmptyAlbumMenu() {
  if (AppState.AlbumMenu) AppState.AlbumMenu->Clear();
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
  const std::int32_t count = AppState.AlbumMenu ? AppState.AlbumMenu->Count() : 0;
  const bool more = count > kMenuEntries;
  SetMenuItemVisible(main, "mnuViewSep2", more);
  SetMenuItemVisible(main, "mnuViewAlbums", more);
  const std::int32_t shown = std::min(count, kMenuEntries);
  for (std::int32_t position = 1; position <= shown; ++position) {
    if (const std::optional<clsRowAlbum> album = AppState.AlbumMenu->GetAlbum(position)) {
      main->AddAlbumEntry(position, MenuCaption(album->Name));
    }
  }
  SetMenuItemVisible(main, "mnuViewSep1", shown >= 1);
}

void PromoteAlbumInMenu(const clsRowAlbum& album) {
  if (AppState.AlbumMenu) AppState.AlbumMenu->Promote(album);
  RebuildAlbumMenu();
}

void ForgetAlbumInMenu(std::int32_t albumId) {
  if (AppState.AlbumMenu) AppState.AlbumMenu->DeleteFromId(albumId);
  RebuildAlbumMenu();
}

void OpenAlbumMenuEntry(int position) {
  if (!AppState.AlbumMenu) return;
  const std::optional<clsRowAlbum> album = AppState.AlbumMenu->GetAlbum(position);
  if (!album) return;
  PromoteAlbumInMenu(*album);
  Windows().Browsers.ShowAlbumBrowser(album->ID);
}
