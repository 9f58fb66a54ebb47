#include "import/QueueFiles.h"

#include <memory>

#include <QCoreApplication>

#include "app/OpenLibrary.h"
#include "core/ApplicationState.h"
#include "core/ErrorReporting.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/QueueRecords.h"
#include "database/SqlEngine.h"
#include "import/frmProgress.h"
#include "mainwindow/frmMainMDI.h"
#include "platform/Dialogs.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"

namespace {

constexpr bool kIgnoreDuplicates = true;

// Pauses the scheduler and the main window for a bulk add; both come back when
// it goes out of scope, however the add ended.
class BulkAddScope {
 public:
  BulkAddScope() : processFiles_(Settings.ProcessFiles) {
    Settings.ProcessFiles = 0;
    if (frmMainMDI* main = MainWindow()) {
      main->setEnabled(false);
    }
    progress_.show();
    QCoreApplication::processEvents();
  }
  BulkAddScope(const BulkAddScope&) = delete;
  BulkAddScope& operator=(const BulkAddScope&) = delete;
  ~BulkAddScope() {
    // The stored setting, or the value in use before when none is stored.
    Settings.ProcessFiles = processFiles_;
    LoadSetting(SettingId::ProcessFiles);
    if (frmMainMDI* main = MainWindow()) {
      main->setEnabled(true);
    }
    progress_.close();
    QCoreApplication::processEvents();
  }

  frmProgress& Progress() { return progress_; }

 private:
  std::int32_t processFiles_;
  frmProgress progress_;
};

}  // namespace

bool QueueFile(const OpenLibrary& library, const QString& path) {
  try {
    if (!FileExists(path)) {
      RaiseException(path + QStringLiteral(" doesn't exist."));
    }
    if (!library.IsConnected()) {
      RaiseException(GetConst(ConstId::NotConnectedError));
    }
    if (!QueueAddFile(*library.Database(), path, kQueueWaiting, kIgnoreDuplicates)) {
      RaiseException(GetConst(ConstId::FileNotQueued) + path);
    }
    return true;
  } catch (...) {
    ReportError(ConstId::ReportQueueFile);
    return false;
  }
}

bool QueueFiles(const OpenLibrary& library, const QStringList& paths) {
  try {
    if (!library.IsConnected()) {
      RaiseException(GetConst(ConstId::NotConnectedError));
    }
    // The queue lets events run between its batches, and a close request can
    // disconnect the library then (a disabled main window still gets it): the
    // database object stays alive here until the add is over, and once closed
    // it refuses the next batch instead of being used after it was freed.
    const std::shared_ptr<SqlDatabase> database = library.Database();
    BulkAddScope scope;
    if (!library.IsConnected() || library.Database() != database) {
      RaiseException(GetConst(ConstId::NotConnectedError));
    }
    frmProgress& progress = scope.Progress();
    if (!QueueAddFiles(*database, paths, kQueueWaiting, kIgnoreDuplicates,
                       [&progress](int percent) { progress.SetPercent(percent); })) {
      RaiseException(GetConst(ConstId::FilesNotQueued));
    }
    return true;
  } catch (...) {
    ReportError(ConstId::ReportQueueFiles);
    return false;
  }
}

bool ConfirmQueueing(qsizetype count) {
  const QString prompt = ExpandText(GetText(TextId::ConfirmQueueFiles), {QString::number(count)});
  return CurrentDialogs().ShowMessage(MessageIcon::None, GetText(TextId::ProgramTitle), prompt,
                                      MessageButtons::YesNo) == MessageAnswer::Yes;
}
