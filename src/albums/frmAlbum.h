#pragma once

#include <cstdint>
#include <optional>

#include <QDialog>

#include "database/AlbumRecords.h"

class OpenLibrary;
class QLineEdit;
class QPushButton;

// The album name dialog: creates an album (album id 0) or renames the album
// of the id it is given. OK keeps the dialog open, with the typed name, when
// the name is empty, taken or cannot be given; otherwise it tells Saved (the
// album list window reloads), the album moves to the top of the View menu and
// the dialog closes. Cancel and Escape change nothing.
class frmAlbum : public QDialog {
  Q_OBJECT

 public:
  // Works on the given open library, which outlives the window; renames the
  // album of albumId, or creates one for an id of 0 or less.
  frmAlbum(OpenLibrary& library, std::int32_t albumId, QWidget* owner = nullptr);

  // False when the album to rename no longer exists: there is nothing to do.
  bool Loaded() const { return loaded_; }

  Q_INVOKABLE void RefreshText();

 signals:
  // An album was created or renamed; the View menu has not moved it up yet.
  void Saved();

 private:
  OpenLibrary& library_;
  void OnOk();
  // The album under the new name; none (after telling the user) on failure.
  std::optional<clsRowAlbum> SaveName(const QString& name);

  QLineEdit* txtAlbum_ = nullptr;
  QPushButton* cmdOk_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  // The album being renamed; 0 while creating one.
  std::int32_t albumId_ = 0;
  bool loaded_ = true;
};
