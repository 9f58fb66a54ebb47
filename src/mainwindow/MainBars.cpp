// The toolbar, the status bar panels and the timers of the main window.

#include <QAction>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "app/LibraryConnection.h"
#include "app/WindowHooks.h"
#include "core/TextIds.h"
#include "mainwindow/AutoFocus.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/StatusBar.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmMainMDI.h"

namespace {

// One row of kPanels. A stretch of 0 keeps a panel from claiming spare width and also makes it
// start hidden; see BuildStatusBar.
struct PanelLayout {
  const char* key;
  int minimumWidth;
  int stretch;
};

// Left to right; "panEmpty" takes the free width and so separates the panels
// about the active window from those about the program.
constexpr PanelLayout kPanels[] = {
    {"panDB", 120, 0},   {"panTotal", 90, 0},      {"panFile", 160, 0},  {"panEmpty", 0, 1},   {"panDate", 80, 0},
    {"panPages", 90, 0}, {"panProcessing", 80, 0}, {"panErrors", 80, 0}, {"panMemory", 90, 0}, {"panDev", 40, 0},
};

// The timer is returned stopped, so the caller connects it and decides when it starts. The owner
// deletes it.
QTimer* AddTimer(QObject* owner, const char* name, int interval) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QLatin1String(name));
  timer->setInterval(interval);
  return timer;
}

}  // namespace

// The action starts with an empty text; its text id is recorded in captions_ instead. Passing this
// window as the connection's context ends the connection when the window goes.
QAction* frmMainMDI::AddButton(const char* key, ToolbarPicture picture, int tipTextId,
                               const std::function<void()>& command) {
  QAction* button = tbrMain_->addAction(ToolbarIcon(picture), QString());
  button->setObjectName(QLatin1String(key));
  captions_.push_back({button, tipTextId, true});
  connect(button, &QAction::triggered, this, command);
  return button;
}

void frmMainMDI::BuildToolbar() {
  tbrMain_ = addToolBar(QStringLiteral("tbrMain"));
  tbrMain_->setObjectName(QStringLiteral("tbrMain"));
  tbrMain_->setMovable(false);
  tbrMain_->setFloatable(false);
  tbrMain_->setIconSize(QSize(kPictureSize, kPictureSize));
  // A main window's context menu lists the toggle action of each toolbar; hiding the action keeps
  // the user from switching this bar off there.
  tbrMain_->toggleViewAction()->setVisible(false);
  AddButton("connect", ToolbarPicture::Connect, TextId::MenuConnect, ConnectInteractive);
  AddButton("disconnect", ToolbarPicture::Disconnect, TextId::MenuDisconnect, [] { DisconnectDatabase(); });
  tbrMain_->addSeparator()->setObjectName(QStringLiteral("sep1"));
  AddButton("refresh", ToolbarPicture::Refresh, TextId::MenuRefresh, RefreshActiveWindow);
  tbrMain_->addSeparator()->setObjectName(QStringLiteral("sep2"));
  AddButton("settings", ToolbarPicture::Settings, TextId::MenuSettings, [this] { ShowSettingsWindow(library_); });
}

void frmMainMDI::BuildStatusBar() {
  sbrMain_ = new QStatusBar(this);
  sbrMain_->setObjectName(QStringLiteral("sbrMain"));
  setStatusBar(sbrMain_);
  // The order of kPanels is the order on screen. With every panel shown, the minimum widths take
  // 120 + 90 + 160 = 370 pixels left of "panEmpty" and 80 + 90 + 80 + 80 + 90 + 40 = 460 right of
  // it, before spacing.
  for (const PanelLayout& layout : kPanels) {
    auto* panel = new StatusPanel(QLatin1String(layout.key), sbrMain_);
    panel->setMinimumWidth(layout.minimumWidth);
    // Until the state says otherwise only the separating panel is shown; a
    // panel hidden before it joins the bar takes no room in its layout.
    if (layout.stretch == 0) panel->hide();
    sbrMain_->addWidget(panel, layout.stretch);
    // Each panel sends its key with the click, so one handler serves them all.
    connect(panel, &StatusPanel::Clicked, this, [this](const QString& key) { StatusPanelClick(library_, key); });
  }
  // Has to follow the loop, which creates the panel. Without a frame the separator looks like
  // empty space.
  Panel(QStringLiteral("panEmpty"))->setFrameShape(QFrame::NoFrame);
}

void frmMainMDI::BuildTimers() {
  tmrAutoFocus_ = AddTimer(this, "tmrAutoFocus", 100);
  // Focusing may change what the timer depends on, so its condition is tested again after each
  // tick; the timer can stop itself this way.
  connect(tmrAutoFocus_, &QTimer::timeout, this, [] {
    FocusChildUnderCursor();
    UpdateAutoFocusTimer();
  });
  // Left stopped here, as is tmrAutoFocus_; of the three timers only tmrMemUsage_ starts with the
  // window.
  tmrProcessFile_ = AddTimer(this, "tmrProcessFile", 200);
  connect(tmrProcessFile_, &QTimer::timeout, this, [] { Windows().Import.SchedulerTick(); });
  tmrMemUsage_ = AddTimer(this, "tmrMemUsage", 1000);
  connect(tmrMemUsage_, &QTimer::timeout, this, RefreshMemoryPanel);
  tmrMemUsage_->start();
}
