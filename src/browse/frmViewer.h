#pragma once

#include <memory>

#include <QFutureWatcher>
#include <QSize>
#include <QString>
#include <QWidget>

#include "shared/Pictures.h"

class QLabel;
class clsRowFile;

// The viewer: one maximised child of the main window showing the library file
// AppState.ViewerFileId, decoded from disk the right way up and scaled to fit
// the window with its aspect ratio kept. The decode runs away from the window
// thread; meanwhile the window shows the loading caption and the wait cursor.
// A picture that cannot be shown (or that has more pixels than a decode may
// hold) leaves the window open with a centred error label instead. Escape closes it; a
// single file dropped from a browser is shown in its place.
class frmViewer : public QWidget {
  Q_OBJECT
  Q_PROPERTY(std::shared_ptr<clsRowFile> SelectedFile READ SelectedFile)

 public:
  explicit frmViewer(QWidget* parent = nullptr);
  ~frmViewer() override;

  // Puts the window into the main window's client area, maximised; false when
  // there is no main window.
  bool Load();

  // The file row of the picture shown (kept after a failed load when the row
  // was found); none otherwise.
  std::shared_ptr<clsRowFile> SelectedFile() const { return selectedFile_; }
  // Whether the window is closing (it stays among the children until deleted).
  bool IsClosing() const { return closing_; }

  // Loads the pending file (AppState.ViewerReloadPending), then refreshes the
  // main window's interface.
  Q_INVOKABLE void RefreshData();
  // Caption and error label from the text table.
  Q_INVOKABLE void RefreshText();
  // Runs the activation again: loads a pending file and points the properties
  // window at this one.
  Q_INVOKABLE void Reload();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Activate();
  void LoadFile();
  // Decodes the file in the background; ShowDecoded takes the result.
  void StartDecode(const QString& path);
  void ShowDecoded(QFutureWatcher<UprightPicture>* decode);
  // Forgets the decode under way, if any: its result will not be shown.
  void StopDecode();
  void EndLoading();
  void ShowLoadError();
  void ClearPicture();
  void FitPicture();
  void CentreErrorLabel();
  bool IsMinimised() const;
  // The size to decode for: the window, or the screen when larger, so that the
  // picture stays sharp when the window grows.
  QSize DecodeArea() const;
  void Unload();

  QLabel* imgDisplay_ = nullptr;
  QLabel* lblViewerError_ = nullptr;
  std::shared_ptr<clsRowFile> selectedFile_;
  // The decode under way and the file it reads; none when no decode runs.
  QFutureWatcher<UprightPicture>* decode_ = nullptr;
  QString decodePath_;
  // The whole upright picture's own size, whatever size it was decoded at.
  QSize pictureSize_;
  bool closing_ = false;
};
