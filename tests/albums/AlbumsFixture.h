#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include <QString>
#include <QStringList>

#include "BrowserFixture.h"

// Texts in failure messages as they read.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class QAction;
class QWidget;
class frmAlbums;

// The browser fixture (a shown main window over a connected library of its
// own) with the album routines installed as well; every test starts with the
// real browser and album hooks.
class AlbumsTest : public BrowserTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Adds albums in the order given; their ids.
  std::vector<std::int32_t> AddAlbums(const QStringList& names);
  // Adds albums "Album 0001" ... up to the count, in one statement.
  void AddNumberedAlbums(int count);

  // The album list window, opened as the Albums command opens it.
  frmAlbums* OpenAlbumsWindow();
  // The names the list window shows, top to bottom.
  static QStringList ListedNames(const frmAlbums* window);
  // Clicks the album of that name in the list window.
  static void ClickAlbum(frmAlbums* window, const QString& name);

  // The captions of the View menu's album entries, top to bottom.
  QStringList MenuEntries() const;
  QAction* MenuItem(const char* name) const;
  // The prompts of the boxes shown so far.
  QStringList Prompts() const;
};

// What became of one run of the album name dialog.
struct AlbumDialogRun {
  bool Shown = false;
  QString Title;
  // The name the box held when the dialog opened.
  QString InitialName;
  // The name the box holds after typing (at most its length).
  QString TypedName;
  // Whether OK closed the dialog; a dialog still open is cancelled.
  bool ClosedByOk = false;
};

// Starts the album name dialog with `open`, types the name into it and clicks
// OK.
AlbumDialogRun SubmitAlbumDialog(const std::function<void()>& open, const QString& name);

template <typename Widget>
Widget* Control(const QWidget* window, const char* name) {
  Widget* control = window->findChild<Widget*>(QLatin1String(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}
