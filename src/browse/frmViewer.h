#pragma once

#include <cstdint>
#include <memory>

#include <QFuture>
#include <QFutureWatcher>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "browse/ViewerCommands.h"
#include "browse/ViewerOrder.h"
#include "browse/ViewerSteps.h"
#include "mainwindow/ChildWindows.h"
#include "shared/Pictures.h"

class QLabel;
class OpenLibrary;
class QMenu;
class ViewerPicture;
class clsRowFile;
class frmFiles;

// The viewer: one maximised child of the main window showing a file of the
// open library it is given (which outlives it), decoded from disk the right way up and, by default,
// scaled to fit the window with its aspect ratio kept. The decode runs away
// from the window thread; meanwhile the window shows the loading caption and
// the wait cursor. A picture that cannot be shown (or that has more pixels
// than a decode may hold) leaves the window open with a centred error label
// instead. A single file dropped from a browser is shown in its place.
//
// It steps through the pictures in the order of the browser it was opened
// from (Right, Page Down, Space; Left, Page Up, Backspace; Home, End), its
// caption telling the file's name and place ("name (n of N)"), and decodes
// the next picture of the step's direction ahead. It shows a picture fitted
// or zoomed: Z and a double-click switch between 100 % and fitting, Ctrl +
// and Ctrl - or Ctrl and the wheel zoom around the pointer, and a picture
// larger than the window pans by dragging or with Ctrl and the arrow keys.
// Zoomed beyond the decoded picture, the picture is decoded again at its full
// size. F11 shows it full screen; Escape leaves full screen, and otherwise
// closes the viewer. Every command is in its popup menu too.
class frmViewer : public QWidget, public ViewerWindow {
  Q_OBJECT

 public:
  explicit frmViewer(const OpenLibrary& library, QWidget* parent = nullptr);
  ~frmViewer() override;

  // Puts the window into the main window's client area, maximised, to show
  // the file at its activation; false when there is no main window.
  bool Load(std::int32_t fileId);

  // The file row of the picture shown (kept after a failed load when the row
  // was found); none otherwise.
  std::shared_ptr<clsRowFile> SelectedFile() const override { return selectedFile_; }
  // Whether the window is closing (it stays among the children until deleted).
  bool IsClosing() const override { return closing_; }
  // While a pending file is loaded.
  bool Refreshing() const override { return refreshing_; }

  // Names the file to load at the next activation or refresh.
  void SetFile(std::int32_t fileId);
  // The file named last: the one shown, or the one to load.
  std::int32_t FileId() const { return fileId_; }
  // Loads the pending file (SetFile), then refreshes the main window's
  // interface.
  void RefreshData() override;
  // Loads the file named last again, then refreshes.
  void ReloadFile() override;
  // Caption, error label and popup menu from the text table.
  Q_INVOKABLE void RefreshText();
  // Runs the activation again: loads a pending file and points the properties
  // window at this one.
  Q_INVOKABLE void Reload();

  // Steps in the order of the browser (none: the all-files order).
  void FollowOrderOf(frmFiles* browser);
  // Shows the picture the step leads to; nothing at the end it moves towards.
  void Step(ViewerStep step);

  // From 100 % to fitting the window, and from fitting or any other scale to
  // 100 %, the point under the pointer kept in place (the window's centre
  // when the pointer is elsewhere).
  void ToggleActualSize();
  // Zooms by steps (kViewerZoomStep each; negative: out) around the pointer.
  void ZoomBy(int steps);
  void ToggleFullScreen();

  bool IsFullScreen() const;
  // Whether the picture is zoomed (not fitted to the window), and the scale
  // it is shown at (1: 100 %).
  bool IsZoomed() const { return zoomed_; }
  bool IsActualSize() const;
  double ShownScale() const;
  // Whether the picture shown holds the pixels of the file at its own size.
  bool HasFullSizePicture() const { return fullSize_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Activate();
  void LoadFile();
  // Decodes the file in the background (or takes the picture decoded ahead);
  // ShowDecoded takes the result.
  void StartDecode(const QString& path);
  void WatchDecode(const QFuture<UprightPicture>& future);
  void ShowDecoded(QFutureWatcher<UprightPicture>* decode);
  void ShowPicture(UprightPicture decoded);
  // The full-size decode's picture in the place of the smaller one.
  void ShowFullSize(UprightPicture decoded);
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

  // Order and steps (frmViewerSteps.cpp).
  void UpdateCaption();
  std::int32_t ShownFileId() const;
  // Starts decoding the picture the next step in the same direction leads to.
  void DecodeAhead();
  // The picture decoded ahead when it is the one asked for; else drops it and
  // gives no future.
  QFuture<UprightPicture> TakeDecodedAhead(std::int32_t fileId, const QString& path, const QSize& area);
  void DropDecodedAhead();

  // Zoom, pan and full screen (frmViewerZoom.cpp).
  QSize StageSize() const;
  QPointF ZoomAnchor() const;
  void ToggleActualSizeAt(const QPointF& anchor);
  void ZoomByAt(int steps, const QPointF& anchor);
  void ZoomTo(double scale, const QPointF& anchor);
  void ShowAt(const QRect& shown);
  void PanBy(const QPoint& offset);
  // One step of Ctrl and an arrow key: dx, dy -1, 0 or +1.
  void PanStep(int dx, int dy);
  bool CanPan() const;
  void UpdatePanCursor();
  void RequestFullSize();
  void LeaveFullScreen();
  bool StageMouseEvent(QEvent* event);

  // Keys and popup menu (frmViewerKeys.cpp).
  bool HandleKey(const QKeyEvent* event);
  void RunCommand(ViewerCommand command);
  void ShowPopupMenu(const QPoint& globalPos);

  const OpenLibrary& library_;
  // The file to show, and whether it waits to be loaded.
  std::int32_t fileId_ = 0;
  bool reloadPending_ = false;
  bool refreshing_ = false;
  QWidget* stage_ = nullptr;
  ViewerPicture* imgDisplay_ = nullptr;
  QLabel* lblViewerError_ = nullptr;
  std::shared_ptr<clsRowFile> selectedFile_;
  ViewerOrder order_;
  // The decode under way and the file it reads; none when no decode runs. A
  // full-size decode is for the picture already shown.
  QFutureWatcher<UprightPicture>* decode_ = nullptr;
  QString decodePath_;
  bool decodeFullSize_ = false;
  // The picture decoded ahead: its file, path, area and decode.
  struct DecodedAhead {
    std::int32_t FileId = 0;
    QString Path;
    QSize Area;
    QFuture<UprightPicture> Picture;
  };
  DecodedAhead ahead_;
  // The direction of the last step: +1 towards the end, -1 towards the start.
  int direction_ = 1;
  // The whole upright picture's own size, whatever size it was decoded at.
  QSize pictureSize_;
  bool fullSize_ = false;
  bool fullSizeAsked_ = false;
  // Zoomed: where the picture sits in the stage; fitted otherwise.
  bool zoomed_ = false;
  QRect shown_;
  // The pointer's last place while dragging the picture; none otherwise.
  bool dragging_ = false;
  QPoint dragFrom_;
  bool closing_ = false;
};
