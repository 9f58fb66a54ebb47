#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QDialog>
#include <QPointer>

#include "database/AlbumRecords.h"

class OpenLibrary;
class frmAlbum;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The album list window: the albums of the library in alphabetical order, a
// filter box, the total, and View (the album's browser), Add, Edit (rename),
// Stats and Delete. Not modal; Close, Escape and Enter unload it (the window
// deletes itself when closed). The album name dialog runs modal over it.
class frmAlbums : public QDialog {
  Q_OBJECT

 public:
  // Works on the given open library, which outlives the window.
  explicit frmAlbums(OpenLibrary& library, QWidget* owner = nullptr);

  Q_INVOKABLE void RefreshText();
  // Reloads the albums, then the list, the total and the buttons.
  Q_INVOKABLE void RefreshData();

  // The album last chosen in the list, which Edit renames; 0 after Add. It is
  // kept when the list is refilled and its selection goes.
  std::int32_t CurrentAlbumId() const { return currentAlbumId_; }

  // Runs the album name dialog for an album (0: a new album) modal over this
  // window; returns once it is closed. Does nothing when the album to rename
  // is gone. The window may have been deleted by then (the library closing
  // meanwhile closes it).
  void RunAlbumDialog(std::int32_t albumId);
  // Cancels the open album name dialog, if any.
  void CloseAlbumDialog();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  OpenLibrary& library_;
  void BuildControls();
  void FillList();
  void UpdateButtons();
  void OnSelectionChanged();
  std::optional<clsRowAlbum> SelectedAlbum() const;

  void OnView();
  void OnAdd();
  void OnEdit();
  void OnStats();
  void OnDelete();

  QGroupBox* fraFilter_ = nullptr;
  QLineEdit* txtSearch_ = nullptr;
  QPushButton* cmdClear_ = nullptr;
  QGroupBox* fraAlbums_ = nullptr;
  QListWidget* lstAlbums_ = nullptr;
  QPushButton* cmdView_ = nullptr;
  QPushButton* cmdAdd_ = nullptr;
  QPushButton* cmdEdit_ = nullptr;
  QPushButton* cmdStats_ = nullptr;
  QPushButton* cmdDelete_ = nullptr;
  QLabel* lblTotalAlbums_ = nullptr;
  QPushButton* cmdClose_ = nullptr;

  // The albums of the library in table order, and how many there are.
  std::vector<clsRowAlbum> albums_;
  std::int32_t total_ = 0;
  std::int32_t currentAlbumId_ = 0;
  QPointer<frmAlbum> albumDialog_;
};
