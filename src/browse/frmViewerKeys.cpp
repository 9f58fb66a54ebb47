// The viewer's keys and popup menu: both run the same commands.
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

#include "browse/ViewerPicture.h"
#include "browse/frmViewer.h"
#include "core/TextIds.h"
#include "core/TextTables.h"

namespace {

// The popup menu's entries in their order; a separator before each entry
// that starts a group.
struct MenuEntry {
  ViewerCommand Command;
  int Text;
  bool StartsGroup;
};

// The four pan commands have no entry here, although RunCommand handles them.
constexpr MenuEntry kMenu[] = {
    {ViewerCommand::Next, TextId::ViewerNextPicture, false},
    {ViewerCommand::Previous, TextId::ViewerPreviousPicture, false},
    {ViewerCommand::First, TextId::ViewerFirstPicture, false},
    {ViewerCommand::Last, TextId::ViewerLastPicture, false},
    {ViewerCommand::ToggleActualSize, TextId::ViewerActualSize, true},
    {ViewerCommand::ZoomIn, TextId::ViewerZoomIn, false},
    {ViewerCommand::ZoomOut, TextId::ViewerZoomOut, false},
    {ViewerCommand::FullScreen, TextId::ViewerFullScreen, true},
    {ViewerCommand::Close, TextId::ViewerClose, true},
};

}  // namespace

// The result says whether the key was used. eventFilter returns it unchanged, so a key that
// belongs to no command still reaches the stage.
bool frmViewer::HandleKey(const QKeyEvent* event) {
  const std::optional<ViewerCommand> command = ViewerCommandForKey(event->key(), event->modifiers());
  if (!command) return false;
  RunCommand(*command);
  return true;
}

void frmViewer::RunCommand(ViewerCommand command) {
  switch (command) {
    case ViewerCommand::Next:
      Step(ViewerStep::Next);
      break;
    case ViewerCommand::Previous:
      Step(ViewerStep::Previous);
      break;
    case ViewerCommand::First:
      Step(ViewerStep::First);
      break;
    case ViewerCommand::Last:
      Step(ViewerStep::Last);
      break;
    case ViewerCommand::ToggleActualSize:
      ToggleActualSize();
      break;
    case ViewerCommand::ZoomIn:
      ZoomBy(1);
      break;
    case ViewerCommand::ZoomOut:
      ZoomBy(-1);
      break;
    // The arguments give the direction in which the view moves, and PanStep turns them round for
    // the picture. On a stage 800 wide, PanLeft moves the picture 800 / 8 = 100 pixels to the
    // right.
    case ViewerCommand::PanLeft:
      PanStep(-1, 0);
      break;
    case ViewerCommand::PanRight:
      PanStep(1, 0);
      break;
    case ViewerCommand::PanUp:
      PanStep(0, -1);
      break;
    case ViewerCommand::PanDown:
      PanStep(0, 1);
      break;
    case ViewerCommand::FullScreen:
      ToggleFullScreen();
      break;
    case ViewerCommand::Close:
      // In full screen this only returns to the window, so closing from there takes the command
      // twice. Otherwise the parent is closed and not this widget alone; without a parent nothing
      // happens.
      if (IsFullScreen()) {
        LeaveFullScreen();
      } else if (parentWidget() != nullptr) {
        parentWidget()->close();
      }
      break;
  }
}

void frmViewer::contextMenuEvent(QContextMenuEvent* event) { ShowPopupMenu(event->globalPos()); }

// The menu runs its own event loop: the window may be gone once it returns.
void frmViewer::ShowPopupMenu(const QPoint& globalPos) {
  // The menu is a local object without a parent. As a child of the viewer it would be deleted
  // along with it if the viewer went while the menu was open, and then destroyed again at the end
  // of this method.
  QMenu menu;
  menu.setObjectName(QStringLiteral("mnuViewerPopup"));
  // Only the zoom entries depend on a picture. Stepping, full screen and closing stay enabled when
  // none is shown, so the user can still move on.
  const bool hasPicture = !imgDisplay_->pixmap().isNull();
  for (const MenuEntry& entry : kMenu) {
    if (entry.StartsGroup) menu.addSeparator();
    const QString key = ViewerCommandKey(entry.Command).toString(QKeySequence::NativeText);
    // QMenu shows the text after the tab in its shortcut column. The action itself gets no
    // shortcut, so the key is handled through HandleKey alone.
    QAction* action = menu.addAction(GetText(entry.Text) + QLatin1Char('\t') + key);
    const bool zooms = entry.Command == ViewerCommand::ToggleActualSize || entry.Command == ViewerCommand::ZoomIn ||
                       entry.Command == ViewerCommand::ZoomOut;
    action->setEnabled(hasPicture || !zooms);
    if (entry.Command == ViewerCommand::ToggleActualSize) {
      action->setCheckable(true);
      action->setChecked(IsActualSize());
    } else if (entry.Command == ViewerCommand::FullScreen) {
      action->setCheckable(true);
      action->setChecked(IsFullScreen());
    }
    // The command travels with the action as a number, so the choice depends neither on the
    // translated text nor on the entry's position.
    action->setData(static_cast<int>(entry.Command));
  }
  const QPointer<frmViewer> self(this);
  QAction* chosen = menu.exec(globalPos);
  // QPointer turns null when the viewer is destroyed, so it is tested before any member is
  // touched. The chosen action is null when the menu was dismissed without a choice.
  if (self && chosen != nullptr) RunCommand(static_cast<ViewerCommand>(chosen->data().toInt()));
}

bool frmViewer::eventFilter(QObject* watched, QEvent* event) {
  if (watched != stage_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Resize:
      FitPicture();
      CentreErrorLabel();
      // False lets the stage carry out its own resize handling as well.
      return false;
    case QEvent::KeyPress:
      return HandleKey(static_cast<QKeyEvent*>(event));
    case QEvent::Close:
      // The full-screen stage closed by the window manager returns into the
      // window instead.
      if (!IsFullScreen()) return false;
      // Ignoring the event refuses the close, and returning true keeps the stage from handling it.
      // Both are needed for the stage to live on as a child of the viewer.
      event->ignore();
      LeaveFullScreen();
      return true;
    case QEvent::ContextMenu:
      ShowPopupMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
      // The event ends here; passed on, it could reach contextMenuEvent of the viewer and open a
      // second menu.
      return true;
    default:
      return StageMouseEvent(event);
  }
}
