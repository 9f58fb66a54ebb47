/*
 * Sets up the main window and keeps its captions and enabled commands in step with the library and
 * the child windows. The constructor makes the window known through MainWindow(), builds its parts
 * and then fills them by a text broadcast and an interface refresh. RefreshInterface works out
 * every state afresh from the library, the children and the shutdown flag, and finishes with the
 * status bar. Closing goes through ShutdownApplication, which can refuse, unless a shutdown is
 * already under way.
 */
#include "mainwindow/frmMainMDI.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/StatusTexts.h"
#include "mainwindow/Twips.h"
#include "mainwindow/WindowBroadcast.h"

namespace {

frmMainMDI* theMainWindow = nullptr;

// Initial outer size of the main window.
constexpr int kWidthTwips = 9120;
// A twip is 1/1440 inch, so at 96 dpi there are 15 to the pixel and 9120 by 5070 comes to 608 by
// 338.
constexpr int kHeightTwips = 5070;

// A menu caption without its mnemonic marks ("&Connect" becomes "Connect",
// "&&" stays as one "&"), for use as a tooltip.
QString WithoutMnemonic(const QString& caption) {
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // Steps over the mark and copies the character after it unseen, so in "&&" the second "&"
    // survives. A lone "&" at the very end has nothing after it and is kept.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the window stays where it is.
  if (screen == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace

frmMainMDI* MainWindow() { return theMainWindow; }

frmMainMDI::frmMainMDI(OpenLibrary& library, QWidget* parent) : QMainWindow(parent), library_(library) {
  setObjectName(QStringLiteral("frmMainMDI"));
  setWindowTitle(QStringLiteral("Lumenstack"));
  // Set before the parts are built, so that code run during construction already finds the window
  // through MainWindow().
  theMainWindow = this;

  clientArea_ = new QMdiArea(this);
  clientArea_->setObjectName(QStringLiteral("MDIClient"));
  clientArea_->viewport()->installEventFilter(this);
  setCentralWidget(clientArea_);

  BuildMenus();
  BuildStatusBar();
  BuildTimers();
  resize(TwipsToPixels(kWidthTwips), TwipsToPixels(kHeightTwips));
  CentreOnScreen(this);

  // Load of the window.
  setWindowIcon(Windows().About.AppIcon());
  dbOpenPicture_ = DatabaseOpenIcon();
  BuildToolbar();
  // Comes after the menus, status bar and toolbar: the broadcast also reaches this window's
  // RefreshText, which uses the status panels without testing for null.
  BroadcastToWindows(WindowRefresh::Text);
  RefreshAllInterfaces();
}

frmMainMDI::~frmMainMDI() {
  if (theMainWindow == this) theMainWindow = nullptr;
}

QMdiSubWindow* frmMainMDI::ActiveChild() const { return clientArea_->currentSubWindow(); }

QWidget* frmMainMDI::ActiveChildForm() const {
  const QMdiSubWindow* child = ActiveChild();
  return child != nullptr ? child->widget() : nullptr;
}

// Children that are not file windows give null from AsFileWindow and are passed over; one
// refreshing child is enough.
bool frmMainMDI::ChildRefreshing() const {
  for (const QMdiSubWindow* child : clientArea_->subWindowList()) {
    const FileWindow* window = AsFileWindow(child->widget());
    if (window != nullptr && window->Refreshing()) return true;
  }
  return false;
}

bool frmMainMDI::ChildFileWindowOpen() const {
  for (const QMdiSubWindow* child : clientArea_->subWindowList()) {
    if (IsOpenFileWindow(child->widget())) return true;
  }
  return false;
}

StatusPanel* frmMainMDI::Panel(const QString& key) const { return sbrMain_->findChild<StatusPanel*>(key); }

void frmMainMDI::RefreshText() {
  setWindowTitle(GetConst(ConstId::ProgramName));
  for (const Caption& caption : captions_) {
    if (caption.tip) {
      // A tooltip would show the "&" marks as they are, while a menu caption turns them into
      // underlined letters.
      caption.action->setToolTip(WithoutMnemonic(GetText(caption.textId)));
    } else {
      caption.action->setText(GetText(caption.textId));
    }
  }
  Panel(QStringLiteral("panProcessing"))->SetText(GetText(TextId::ProcessingImages));
  Panel(QStringLiteral("panDev"))->SetText(GetText(TextId::DeveloperMode));
  Panel(QStringLiteral("panErrors"))->SetText(FailedCountText(library_.Counts().FailedCount));
}

void frmMainMDI::RefreshInterface() {
  bool connect = false;
  bool connected = false;
  // With no database file, or while the library connects or waits to close, both flags stay false,
  // so neither Connect nor Disconnect can be chosen. Otherwise exactly one of them is on.
  if (DatabaseFileExists() && !library_.IsConnecting() && !library_.IsClosePending()) {
    connected = library_.IsConnected();
    connect = !library_.IsConnected();
  }
  const bool refreshFree = !ChildRefreshing() && !library_.IsClosePending();
  // Refreshing needs an open file window in front, and one child still reloading blocks it for all
  // of them.
  const bool refresh = refreshFree && IsOpenFileWindow(ActiveChildForm());
  const bool tools = !AppState.ShuttingDown;

  SetEnabled("mnuFileConnect", connect);
  SetEnabled("connect", connect);
  for (const char* name : {"mnuFileDisconnect", "mnuFileProperties", "mnuView", "mnuData", "disconnect"}) {
    SetEnabled(name, connected);
  }
  SetEnabled("mnuDataRefresh", refresh);
  SetEnabled("refresh", refresh);
  SetEnabled("mnuWindow", ChildFileWindowOpen());
  SetEnabled("mnuTools", tools);
  SetEnabled("settings", tools);
  if (connected) Windows().Albums.RebuildMenu();

  RefreshStatusBar();
}

void frmMainMDI::SetEnabled(const char* name, bool enabled) {
  // Only actions are searched, by object name; a name that no action carries is ignored.
  if (QAction* action = findChild<QAction*>(QLatin1String(name))) action->setEnabled(enabled);
}

void frmMainMDI::closeEvent(QCloseEvent* event) {
  // A shutdown already running must not be started again from here, so the window just closes.
  // Otherwise a false result from ShutdownApplication keeps it open.
  if (AppState.ShuttingDown || ShutdownApplication()) {
    dbOpenPicture_ = QIcon();
    event->accept();
    return;
  }
  event->ignore();
}

bool frmMainMDI::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clientArea_->viewport() && event->type() == QEvent::MouseButtonPress) {
    Windows().Properties.RefreshFor(this);
  }
  // The press is only observed; it still goes on to the client area.
  return QMainWindow::eventFilter(watched, event);
}
