/*
 * Computes what the status bar panels show and carries out clicks on them. RefreshQueueCounts
 * reads the counts from the database into the open library, and the other refreshes work from
 * those stored counts, so it has to run before they can show a change in the queue. The panels are
 * found by key in the main window, and the free refresh routines leave them alone when there is
 * none. A click on a panel leads to a message, questions about failed images or the import status
 * window.
 */
#include "mainwindow/StatusBar.h"

#include <QStatusBar>
#include <QVariant>

#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/Questions.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/LibraryDatabase.h"
#include "database/QueueRecords.h"
#include "database/SqlEngine.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/StatusPanel.h"
#include "mainwindow/StatusTexts.h"
#include "mainwindow/clsMemUsage.h"
#include "mainwindow/frmMainMDI.h"
#include "platform/Dialogs.h"

namespace {

StatusPanel* PanelOfMainWindow(const char* key) {
  const frmMainMDI* main = MainWindow();
  return main != nullptr ? main->Panel(QLatin1String(key)) : nullptr;
}

void ShowLibraryDetails(const OpenLibrary& open) {
  const std::shared_ptr<SqlDatabase> library = open.Database();
  // A message appears only if the library is marked connected and also has a database to read the
  // version from.
  if (!open.IsConnected() || !library) return;
  const QString version = GetConfigValue(*library, GetConst(ConstId::SchemaVersionField)).toString();
  CurrentDialogs().ShowMessage(MessageIcon::Information, GetText(TextId::Library),
                               ExpandText(GetText(TextId::LibraryDetails), {Settings.DatabaseFile, version}),
                               MessageButtons::Ok);
}

// The offer to clear the failed entries comes only after the retry is declined. The counts are
// read again in either case, even after two refusals, so the panel matches the queue.
void OfferRetryOrClearFailed(OpenLibrary& open) {
  const std::shared_ptr<SqlDatabase> library = open.Database();
  if (!library) return;
  if (AskYesNo(TextId::RetryFailedImagesQuestion, TextId::ProgramTitle)) {
    QueueRetryFailed(*library);
  } else if (AskYesNo(TextId::RemoveFailedImagesQuestion, TextId::ProgramTitle)) {
    QueueClearFailed(*library);
  }
  RefreshQueueCounts(open);
}

}  // namespace

// Gathers every value first and then writes the panels. The values start out empty, so a panel
// that does not apply also loses its old text, picture and tip.
void frmMainMDI::RefreshStatusBar() {
  // What the active child window shows.
  QString totalText;
  QString fileText;
  bool showTotal = false;
  bool showFile = false;
  const QWidget* form = ActiveChildForm();
  const bool open = IsOpenFileWindow(form);
  // Only an open browser window has a total, while any open file window can supply the path of its
  // selected file.
  if (open && WindowKindOf(form) == WindowKind::Browser) {
    totalText = ShownImagesText(TotalImagesOf(form), UnfilteredImagesOf(form));
    showTotal = true;
  }
  if (open) {
    fileText = FullPathOf(SelectedFileOf(form));
    showFile = !fileText.isEmpty();
  }

  // The library.
  QString dbText;
  QString dbTip;
  QIcon dbPicture;
  bool showDb = false;
  bool showErrors = false;
  if (DatabaseFileExists()) {
    showDb = true;
    // The order decides which state wins: a library that is still connected but waits to be closed
    // shows the disconnecting text, not its file name. The picture, the tip and the failed-count
    // panel belong to the connected state alone.
    if (library_.IsConnecting()) {
      dbText = GetText(TextId::Connecting);
    } else if (library_.IsClosePending()) {
      dbText = GetText(TextId::Disconnecting);
    } else if (library_.IsConnected()) {
      dbText = GetDatabaseFileName();
      dbPicture = dbOpenPicture_;
      dbTip = Settings.DatabaseFile;
      showErrors = library_.Counts().FailedCount > 0;
    } else {
      dbText = GetText(TextId::NotConnected);
    }
  }

  StatusPanel* total = Panel(QStringLiteral("panTotal"));
  total->SetText(totalText);
  total->SetShown(showTotal);
  StatusPanel* file = Panel(QStringLiteral("panFile"));
  file->SetText(fileText);
  file->SetShown(showFile);
  StatusPanel* db = Panel(QStringLiteral("panDB"));
  db->SetText(dbText);
  db->SetPicture(dbPicture);
  db->SetTip(dbTip);
  db->SetShown(showDb);
  Panel(QStringLiteral("panErrors"))->SetShown(showErrors);
  // Memory usage is shown for exactly 1, whereas the developer panel below appears for any value
  // but 0.
  Panel(QStringLiteral("panMemory"))->SetShown(Settings.ShowMemoryUsage == 1);
  Panel(QStringLiteral("panDev"))->SetShown(Settings.DeveloperMode != 0);

  RefreshMemoryPanel();
}

void RefreshStatus() {
  frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  main->RefreshStatusBar();
  // repaint() draws immediately, so the new state is visible even if the caller keeps the event
  // loop busy afterwards.
  main->StatusBar()->repaint();
}

void RefreshQueueCounts(OpenLibrary& open) {
  const std::shared_ptr<SqlDatabase> library = open.Database();
  if (library) {
    // The counts are matched by position: files, pending, failed. They are stored before the panel
    // is looked up, so they are kept even without a main window.
    open.SetCounts({CountFiles(*library), CountQueuePending(*library), CountQueueFailed(*library)});
  } else {
    open.SetCounts({});
  }
  StatusPanel* errors = PanelOfMainWindow("panErrors");
  if (errors == nullptr) return;
  if (open.Counts().FailedCount > 0) {
    errors->SetText(FailedCountText(open.Counts().FailedCount));
    errors->SetShown(true);
  } else {
    errors->SetShown(false);
  }
}

void RefreshProcessingPanel() {
  const frmMainMDI* main = MainWindow();
  if (main == nullptr) return;
  StatusPanel* processing = main->Panel(QStringLiteral("panProcessing"));
  if (processing == nullptr) return;
  // Uses the window's own library and its stored counts; no database is read here.
  const OpenLibrary& library = main->Library();
  processing->SetShown(library.Counts().PendingCount > 0 && Settings.ProcessFiles != 0 && !library.IsClosePending() &&
                       library.IsConnected());
}

void RefreshMemoryPanel() {
  StatusPanel* memory = PanelOfMainWindow("panMemory");
  if (memory != nullptr) memory->SetText(MemoryPanelText(GetWorkingSetText()));
}

// An exception from the measurement ends as empty text, which MemoryPanelText turns into the "not
// available" text, so a failed reading does not disturb the refresh.
QString GetWorkingSetText() {
  try {
    clsMemUsage& usage = clsMemUsage::Instance();
    usage.Refresh();
    return QString::number(usage.WorkingSetSize());
  } catch (...) {
    return QString();
  }
}

// Clicks on panels with other keys do nothing.
void StatusPanelClick(OpenLibrary& library, const QString& key) {
  if (key == QLatin1String("panDB")) {
    ShowLibraryDetails(library);
  } else if (key == QLatin1String("panErrors")) {
    OfferRetryOrClearFailed(library);
  } else if (key == QLatin1String("panProcessing")) {
    Windows().Import.ShowStatusWindow();
  }
}
