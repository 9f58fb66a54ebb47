#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QIcon>
#include <QMainWindow>
#include <QString>

#include "mainwindow/ChildWindows.h"
#include "mainwindow/ToolbarPictures.h"

class OpenLibrary;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class StatusPanel;
class clsRowFile;

// The main window: a multiple-document parent whose client area holds the
// browser and viewer windows, with the menu bar, the toolbar tbrMain, the status
// bar sbrMain, the file popup menu and the timers of the program. Every control
// carries its name as object name (mnuFileConnect, tbrMain, panDB, tmrMemUsage).
class frmMainMDI : public QMainWindow, public FileSource {
  Q_OBJECT

 public:
  // The menus and panels show the state of the library, which outlives the window.
  explicit frmMainMDI(OpenLibrary& library, QWidget* parent = nullptr);
  ~frmMainMDI() override;

  // Reloads every caption from the text table.
  Q_INVOKABLE void RefreshText();
  // Enables menus and buttons from the application state, then the status bar.
  Q_INVOKABLE void RefreshInterface();
  // Recomputes the panels of the status bar from the application state.
  Q_INVOKABLE void RefreshStatusBar();

  // The main window shows no file.
  std::shared_ptr<clsRowFile> SelectedFile() const override { return nullptr; }

  // The open library the window shows, which its status bar routines act on.
  OpenLibrary& Library() const { return library_; }

  QMdiArea* ClientArea() const { return clientArea_; }
  // The active child window (the current one while a dialog is in front); none
  // when no child is open.
  QMdiSubWindow* ActiveChild() const;
  // The form inside the active child window, or none.
  QWidget* ActiveChildForm() const;

  QMenu* PopupFilesMenu() const { return mnuPopupFiles_; }
  // Opens the file popup menu at the pointer for the browser and the file
  // under the pointer; its commands act on them, then forget them.
  void ShowFilePopup(const PopupTarget& target);
  const PopupTarget& FilePopupTarget() const { return popupTarget_; }

  // The album entries of the View menu (the control array mnuViewDynAlbums):
  // entry 1..10 with an album's name, placed before mnuViewSep2; choosing it
  // opens the album at that position of the album menu list.
  QAction* AddAlbumEntry(int position, const QString& caption);
  void RemoveAlbumEntries();
  QToolBar* Toolbar() const { return tbrMain_; }
  QStatusBar* StatusBar() const { return sbrMain_; }
  StatusPanel* Panel(const QString& key) const;

  QTimer* AutoFocusTimer() const { return tmrAutoFocus_; }
  QTimer* ProcessFileTimer() const { return tmrProcessFile_; }
  QTimer* MemUsageTimer() const { return tmrMemUsage_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  QMenu* AddMenu(QMenu* parent, const char* name, const char* designCaption, int textId);
  QAction* AddCommand(QMenu* menu, const char* name, const char* designCaption, int textId,
                      const std::function<void()>& command);
  void BuildWindowMenu();
  void FillWindowList();
  void BuildPopupMenu();
  // The "Sort by" menu under parent, acting on the window target() gives;
  // done() runs after each of its commands.
  QMenu* BuildSortMenu(QMenu* parent, const char* prefix, const std::function<QObject*()>& target,
                       const std::function<void()>& done);
  void BuildToolbar();
  QAction* AddButton(const char* key, ToolbarPicture picture, int tipTextId, const std::function<void()>& command);
  void BuildStatusBar();
  void BuildTimers();
  void SetEnabled(const char* name, bool enabled);
  // Whether a browser or viewer among the children reloads from the library
  // just now; whether one is open.
  bool ChildRefreshing() const;
  bool ChildFileWindowOpen() const;

  struct Caption {
    QAction* action;
    int textId;
    bool tip;  // the text is the tooltip (toolbar buttons) rather than the caption
  };

  QMdiArea* clientArea_ = nullptr;
  QToolBar* tbrMain_ = nullptr;
  QStatusBar* sbrMain_ = nullptr;
  QMenu* mnuView_ = nullptr;
  QMenu* mnuWindow_ = nullptr;
  OpenLibrary& library_;
  QAction* windowListStart_ = nullptr;
  QMenu* mnuPopupFiles_ = nullptr;
  PopupTarget popupTarget_;
  QTimer* tmrAutoFocus_ = nullptr;
  QTimer* tmrProcessFile_ = nullptr;
  QTimer* tmrMemUsage_ = nullptr;
  QIcon dbOpenPicture_;
  std::vector<Caption> captions_;
};

// The one main window of the program, or none before it is created and after it
// is gone.
frmMainMDI* MainWindow();
