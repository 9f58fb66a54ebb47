// The menu bar, the Window menu's list of children and the file popup menu of
// the main window.

#include <functional>
#include <utility>

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "app/LibraryConnection.h"
#include "app/WindowHooks.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/ChildArrangement.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/frmMainMDI.h"

namespace {

// A command runs only when every menu above its entry is enabled: a shortcut
// must not reach a command its disabled menu hides.
bool MenusAboveEnabled(const QAction* action) {
  // An action made by a menu's addAction has that menu as its parent, and a submenu has the menu
  // above it, so the parent chain is the chain of menus. Objects that are not menus, such as the
  // menu bar and the main window, are passed over. For an entry of "Sort by" under View, the walk
  // tests the sort menu and then View.
  for (const QObject* o = action->parent(); o != nullptr; o = o->parent()) {
    if (const auto* menu = qobject_cast<const QMenu*>(o)) {
      if (!menu->menuAction()->isEnabled()) return false;
    }
  }
  return true;
}

// A name lets findChild look the separator up later, as AddAlbumEntry does with mnuViewSep2.
void AddSeparator(QMenu* menu, const char* name = nullptr) {
  QAction* separator = menu->addSeparator();
  if (name != nullptr) separator->setObjectName(QLatin1String(name));
}

}  // namespace

// A null parent puts the menu on the menu bar. The menu and its action share one object name, so a
// findChild typed to QMenu or QAction reaches the one it asks for. The action is recorded in
// captions_ with its text id; designCaption stands until another caption is set.
QMenu* frmMainMDI::AddMenu(QMenu* parent, const char* name, const char* designCaption, int textId) {
  auto* menu = parent != nullptr ? parent->addMenu(QLatin1String(designCaption))
                                 : menuBar()->addMenu(QLatin1String(designCaption));
  menu->setObjectName(QLatin1String(name));
  menu->menuAction()->setObjectName(QLatin1String(name));
  captions_.push_back({menu->menuAction(), textId, false});
  return menu;
}

// The enabled state of the menus is tested when the action triggers, not when it is built, so
// disabling a menu also stops the shortcuts below it. The command is copied into the connection,
// so whatever it captures by pointer or reference must live as long as the action. The action is
// returned for callers that add a shortcut or a check mark.
QAction* frmMainMDI::AddCommand(QMenu* menu, const char* name, const char* designCaption, int textId,
                                const std::function<void()>& command) {
  QAction* action = menu->addAction(QLatin1String(designCaption));
  action->setObjectName(QLatin1String(name));
  captions_.push_back({action, textId, false});
  connect(action, &QAction::triggered, this, [action, command] {
    if (MenusAboveEnabled(action)) command();
  });
  return action;
}

// The order of the calls is the order on the menu bar. This runs once for a window, as a second
// run would add a second set of menus, and it must come before AddAlbumEntry and
// RemoveAlbumEntries, which use mnuView_.
void frmMainMDI::BuildMenus() {
  QMenu* file = AddMenu(nullptr, "mnuFile", "File", TextId::MenuFile);
  AddCommand(file, "mnuFileConnect", "Connect", TextId::MenuConnect, ConnectInteractive);
  AddCommand(file, "mnuFileDisconnect", "Disconnect", TextId::MenuDisconnect, [] { DisconnectDatabase(); });
  AddSeparator(file);
  AddCommand(file, "mnuFileProperties", "Properties", TextId::MenuProperties,
             [this] { Windows().Properties.Show(ActiveChildForm()); });
  AddSeparator(file);
  AddCommand(file, "mnuFileExit", "Exit", TextId::MenuExit, [this] { close(); });

  mnuView_ = AddMenu(nullptr, "mnuView", "View", TextId::MenuView);
  AddCommand(mnuView_, "mnuViewAllFiles", "All files", TextId::MenuAllFiles,
             [] { Windows().Browsers.ShowAlbumBrowser(0); });
  AddSeparator(mnuView_, "mnuViewSep1");
  // A placeholder without a command and without a place in captions_. It shares its object name
  // with the entries that AddAlbumEntry inserts, but has no "Index" property, which is how
  // RemoveAlbumEntries tells it apart.
  QAction* dynAlbums = mnuView_->addAction(QStringLiteral("Dyn Albums"));
  dynAlbums->setObjectName(QStringLiteral("mnuViewDynAlbums"));
  AddSeparator(mnuView_, "mnuViewSep2");
  QMenu* albums = AddMenu(mnuView_, "mnuViewAlbums", "Albums", TextId::MenuViewAlbums);
  AddCommand(albums, "mnuViewAlbumsMore", "More...", TextId::MenuMore, [] { Windows().Albums.ShowAlbumsWindow(); });
  // The album part of the View menu starts hidden. These names must match the object names given
  // above. For mnuViewAlbums the lookup finds the submenu's action, and hiding that hides the
  // submenu.
  for (const char* hidden : {"mnuViewSep1", "mnuViewDynAlbums", "mnuViewSep2", "mnuViewAlbums"}) {
    findChild<QAction*>(QLatin1String(hidden))->setVisible(false);
  }
  AddSeparator(mnuView_, "mnuViewSep3");
  // The target is a function rather than a window because the active child changes after the menu
  // is built. No stored target has to be forgotten here, so the last argument does nothing.
  BuildSortMenu(
      mnuView_, "mnuViewSort", [this] { return static_cast<QObject*>(ActiveChildForm()); }, [] {});
  AddCommand(mnuView_, "mnuViewFilter", "Filter bar", TextId::MenuFilterBar, [this] {
    if (BrowserWindow* browser = AsBrowser(ActiveChildForm())) browser->OpenFilterBar();
  })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  // Toggles by what TimelineShown reports, not by the check mark, which Qt flips by itself when a
  // checkable entry is clicked.
  QAction* timeline = AddCommand(mnuView_, "mnuViewTimeline", "Timeline", TextId::MenuTimeline,
                                 [] { Windows().Browsers.ShowTimeline(!Windows().Browsers.TimelineShown()); });
  timeline->setCheckable(true);
  // Takes the mark from the actual state at each opening, so a mark that has gone stale since the
  // last one is corrected before the user sees it.
  connect(mnuView_, &QMenu::aboutToShow, this,
          [timeline] { timeline->setChecked(Windows().Browsers.TimelineShown()); });

  QMenu* data = AddMenu(nullptr, "mnuData", "Data", TextId::MenuData);
  AddCommand(data, "mnuDataAddFiles", "Add files", TextId::MenuAddFiles, [] { Windows().Import.AddFiles(); });
  AddCommand(data, "mnuDataAddFolder", "Add folder", TextId::MenuAddFolder, [] { Windows().Import.AddFolder(); });
  AddSeparator(data);
  AddCommand(data, "mnuDataAlbums", "Albums", TextId::MenuAlbums, [] {
    Windows().Albums.ShowAlbumsWindow();
  })->setShortcut(Qt::Key_F6);
  AddSeparator(data);
  AddCommand(data, "mnuDataStatus", "Status", TextId::MenuStatus, [] { Windows().Import.ShowStatusWindow(); });
  AddSeparator(data);
  AddCommand(data, "mnuDataRefresh", "Refresh", TextId::MenuRefresh, RefreshActiveWindow)->setShortcut(Qt::Key_F5);

  QMenu* tools = AddMenu(nullptr, "mnuTools", "Tools", TextId::MenuTools);
  AddCommand(tools, "mnuToolsSettings", "Settings...", TextId::MenuSettings, [this] { ShowSettingsWindow(library_); });

  BuildWindowMenu();

  QMenu* help = AddMenu(nullptr, "mnuHelp", "Help", TextId::MenuHelp);
  AddCommand(help, "mnuHelpReadme", "Readme", TextId::MenuReadme, [] { Windows().Readme.Show(); });
  AddSeparator(help);
  AddCommand(help, "mnuHelpUpdate", "Update", TextId::MenuCheckForUpdates,
             [] { Windows().Updates.CheckForUpdate(true); });
  AddSeparator(help);
  AddCommand(help, "mnuHelpWebsite", "Website", TextId::MenuWebsite,
             [] { Windows().Updates.OpenWebPage(GetConst(ConstId::WebsiteAddress)); });
  AddCommand(help, "mnuHelpContact", "Contact", TextId::MenuContact,
             [] { Windows().Updates.OpenWebPage(GetConst(ConstId::ContactAddress)); });
  AddCommand(help, "mnuHelpAbout", "About...", TextId::MenuAbout, [] { Windows().About.Show(); });

  BuildPopupMenu();
}

void frmMainMDI::BuildWindowMenu() {
  mnuWindow_ = AddMenu(nullptr, "mnuWindow", "Window", TextId::MenuWindow);
  AddCommand(mnuWindow_, "mnuWindowTileHorizontal", "Tile Horizontal", TextId::MenuTileHorizontally,
             [this] { TileChildrenHorizontally(clientArea_); });
  AddCommand(mnuWindow_, "mnuWindowTileVertical", "Tile Vertical", TextId::MenuTileVertically,
             [this] { TileChildrenVertically(clientArea_); });
  AddCommand(mnuWindow_, "mnuWindowCascade", "Cascade", TextId::MenuCascade, [this] { CascadeChildren(clientArea_); });
  AddCommand(mnuWindow_, "mnuWindowIcons", "Icons", TextId::MenuArrangeIcons,
             [this] { ArrangeMinimisedChildren(clientArea_); });
  // Ends the fixed entries. FillWindowList removes whatever follows this separator, so a new fixed
  // command belongs above it.
  windowListStart_ = mnuWindow_->addSeparator();
  // Rebuilding the list at each opening means that children opened, closed or renamed in between
  // need not report it.
  connect(mnuWindow_, &QMenu::aboutToShow, this, &frmMainMDI::FillWindowList);
}

// The open child windows, numbered, the active one checked.
void frmMainMDI::FillWindowList() {
  // actions() returns a copy, so removing entries from the menu does not disturb the loop. With
  // the four commands at positions 0 to 3 and the separator at 4, removal starts at 5.
  const QList<QAction*> entries = mnuWindow_->actions();
  for (qsizetype i = entries.indexOf(windowListStart_) + 1; i < entries.size(); ++i) {
    mnuWindow_->removeAction(entries[i]);
    // Deletion waits for the event loop, so an entry whose triggered signal is still being
    // delivered is not destroyed under it.
    entries[i]->deleteLater();
  }
  const QList<QMdiSubWindow*> children = clientArea_->subWindowList();
  windowListStart_->setVisible(!children.isEmpty());
  int number = 0;
  for (QMdiSubWindow* child : children) {
    ++number;
    // The first nine entries get a mnemonic: a third window titled Trip becomes "&3 Trip", a tenth
    // "10 Trip". The title is inserted last, so a percent sign with a digit in it is not taken for
    // a placeholder.
    const QString caption = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(child->windowTitle())
                                        : QStringLiteral("%1 %2").arg(number).arg(child->windowTitle());
    QAction* entry = mnuWindow_->addAction(caption);
    entry->setCheckable(true);
    entry->setChecked(child == ActiveChild());
    // Entries stay in the menu until its next opening, and the child may be gone by the time one
    // is triggered. The QPointer is null then, and nothing happens.
    connect(entry, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(child)] {
      if (window) clientArea_->setActiveSubWindow(window);
    });
  }
}

void frmMainMDI::BuildPopupMenu() {
  mnuPopupFiles_ = new QMenu(QStringLiteral("PopupFiles"), this);
  mnuPopupFiles_->setObjectName(QStringLiteral("mnuPopupFiles"));
  // Each command forgets the target when it ends.
  const auto onTarget = [this](std::function<void(const PopupTarget&)> command) {
    return [this, command = std::move(command)] {
      // The target is taken out before the command runs, so a popup opened during the command can
      // store its own target without losing it when the command ends.
      const PopupTarget target = std::exchange(popupTarget_, PopupTarget());
      command(target);
    };
  };
  QAction* open = AddCommand(mnuPopupFiles_, "mnuPopupFilesOpen", "Open", TextId::MenuOpen, onTarget(PopupOpenFile));
  mnuPopupFiles_->setDefaultAction(open);
  AddCommand(mnuPopupFiles_, "mnuPopupFilesExplorer", "File Explorer", TextId::MenuShowInFolder,
             onTarget(PopupShowInExplorer));
  AddSeparator(mnuPopupFiles_);
  AddCommand(mnuPopupFiles_, "mnuPopupFilesDelete", "Delete", TextId::MenuDelete,
             onTarget([this](const PopupTarget& target) { PopupDeleteFile(library_, target); }));
  AddSeparator(mnuPopupFiles_);
  // The sort commands do not go through onTarget: the submenu also reads the target when it opens,
  // to set its check marks. The target therefore stays in place until a sort command has run, and
  // the last function then clears it.
  BuildSortMenu(
      mnuPopupFiles_, "mnuPopupFilesSort", [this] { return popupTarget_.Browser.data(); },
      [this] { popupTarget_ = PopupTarget(); });
}

// popup() returns at once instead of waiting for a choice, so the target has to be kept in
// popupTarget_ for the command that may follow. The next call overwrites a target that no command
// took.
void frmMainMDI::ShowFilePopup(const PopupTarget& target) {
  popupTarget_ = target;
  mnuPopupFiles_->popup(QCursor::pos());
}

// The target function is asked anew at each opening and for each command, so it may return a
// different window every time. The done function runs after a command even if there was no browser
// to sort.
QMenu* frmMainMDI::BuildSortMenu(QMenu* parent, const char* prefix, const std::function<QObject*()>& target,
                                 const std::function<void()>& done) {
  const QByteArray name(prefix);
  QMenu* sort = AddMenu(parent, name.constData(), "Sort by", TextId::MenuSortBy);
  struct Entry {
    const char* Suffix;
    const char* Caption;
    int TextId;
  };
  // An entry's position in this table is the key given to SortBy and compared with SortKey: date
  // taken 0, date added 1, name 2, size 3. Reordering the rows changes what each entry sorts by.
  static const Entry kKeys[] = {{"DateTaken", "Date taken", TextId::MenuSortDateTaken},
                                {"DateAdded", "Date added", TextId::MenuSortDateAdded},
                                {"Name", "Name", TextId::MenuSortName},
                                {"Size", "Size", TextId::MenuSortSize}};
  // Action groups are exclusive by default. With two of them, one key and one direction can be
  // checked together, but not two keys.
  auto* keys = new QActionGroup(sort);
  auto* directions = new QActionGroup(sort);
  std::vector<QAction*> keyEntries;
  for (int key = 0; key < static_cast<int>(std::size(kKeys)); ++key) {
    // The joined name, such as "mnuViewSortSize", is a temporary that lasts until the end of this
    // statement; AddCommand copies it into the object name before that.
    QAction* entry = AddCommand(sort, (name + kKeys[key].Suffix).constData(), kKeys[key].Caption, kKeys[key].TextId,
                                [target, done, key] {
                                  if (BrowserWindow* browser = AsBrowser(target())) browser->SortBy(key);
                                  done();
                                });
    entry->setCheckable(true);
    keys->addAction(entry);
    keyEntries.push_back(entry);
  }
  AddSeparator(sort);
  QAction* ascending =
      AddCommand(sort, (name + "Ascending").constData(), "Ascending", TextId::MenuSortAscending, [target, done] {
        if (BrowserWindow* browser = AsBrowser(target())) browser->SetSortAscending(true);
        done();
      });
  QAction* descending =
      AddCommand(sort, (name + "Descending").constData(), "Descending", TextId::MenuSortDescending, [target, done] {
        if (BrowserWindow* browser = AsBrowser(target())) browser->SetSortAscending(false);
        done();
      });
  for (QAction* entry : {ascending, descending}) {
    entry->setCheckable(true);
    directions->addAction(entry);
  }
  // The entries show the order of the window they act on when the menu opens.
  connect(sort, &QMenu::aboutToShow, this, [target, keyEntries, ascending, descending] {
    const BrowserWindow* browser = AsBrowser(target());
    // Without a browser every mark is cleared. For a browser with key 2 that sorts descending,
    // Name and Descending end up checked.
    for (int key = 0; key < static_cast<int>(keyEntries.size()); ++key)
      keyEntries[key]->setChecked(browser != nullptr && browser->SortKey() == key);
    ascending->setChecked(browser != nullptr && browser->SortsAscending());
    descending->setChecked(browser != nullptr && !browser->SortsAscending());
  });
  return sort;
}

// Inserting before mnuViewSep2 keeps the entries in the order of the calls, after the placeholder.
// The entry is not made by AddCommand, so it tests the menus above it itself, and its caption is
// not recorded in captions_. The position is used twice: as the "Index" that RemoveAlbumEntries
// reads and as the argument to OpenMenuEntry.
QAction* frmMainMDI::AddAlbumEntry(int position, const QString& caption) {
  QAction* entry = new QAction(caption, mnuView_);
  entry->setObjectName(QStringLiteral("mnuViewDynAlbums"));
  entry->setProperty("Index", position);
  mnuView_->insertAction(findChild<QAction*>(QStringLiteral("mnuViewSep2")), entry);
  connect(entry, &QAction::triggered, this, [entry, position] {
    if (MenusAboveEnabled(entry)) Windows().Albums.OpenMenuEntry(position);
  });
  return entry;
}

void frmMainMDI::RemoveAlbumEntries() {
  for (QAction* entry : mnuView_->findChildren<QAction*>(QStringLiteral("mnuViewDynAlbums"))) {
    // A missing "Index" reads as 0, so the placeholder stays and entries from position 1 up go.
    // Deleting an action also takes it out of its menu, and the loop runs over a separate list, so
    // it is not disturbed.
    if (entry->property("Index").toInt() > 0) delete entry;
  }
}
