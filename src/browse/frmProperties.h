#pragma once

#include <memory>

#include <QWidget>

class QAction;
class QMenu;
class QTableWidget;
class clsRowFile;

// The properties window: a small window of the main window's own (not one of
// its children) listing the details of the file that the window which last
// asked shows, one label and value per row. A right-click copies the label or
// the value under the pointer; a click on the name or folder row shows the
// file in the desktop's file manager. Escape closes it.
class frmProperties : public QWidget {
  Q_OBJECT

 public:
  explicit frmProperties(QWidget* owner = nullptr);

  // Shows the selected file of the source window (a FileSource of
  // mainwindow/ChildWindows.h); none empties the rows. A source that shows no
  // files leaves the rows as they are.
  void Display(const QObject* sourceForm);
  // Caption, column headers, menu caption and row labels from the text table.
  Q_INVOKABLE void RefreshText();

  std::shared_ptr<clsRowFile> File() const { return file_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillRows();
  void FitColumns();
  void ShowContextMenu(const QPoint& position);
  void CopyContext();
  void RowClicked(int row);

  QTableWidget* lvwDetails_ = nullptr;
  QMenu* mnuContext_ = nullptr;
  QAction* mnuCopy_ = nullptr;
  std::shared_ptr<clsRowFile> file_;
  // The row under the last right-click (-1: none) and its 0-based column.
  int contextRow_ = -1;
  int contextColumn_ = 0;
};
