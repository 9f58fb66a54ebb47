#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QDialog>

#include "database/AlbumRecords.h"

class OpenLibrary;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The album list window: the albums of the library in alphabetical order, a
// filter box, the total, and View (the album's browser), Add, Edit (rename),
// Stats and Delete. Not modal; Close, Escape and Enter unload it (the window
// deletes itself when closed). The album
// chosen in the list is AppState.CurrentAlbumId.
class frmAlbums : public QDialog {
  Q_OBJECT

 public:
  // Works on the given open library, which outlives the window.
  explicit frmAlbums(OpenLibrary& library, QWidget* owner = nullptr);

  Q_INVOKABLE void RefreshText();
  // Reloads the albums, then the list, the total and the buttons.
  Q_INVOKABLE void RefreshData();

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
};
