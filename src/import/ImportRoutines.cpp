/*
 * Connects the window hooks to the import code for one library, and creates and owns the scheduler
 * behind them. The library is registered through UseImportLibrary, as the file and folder hooks
 * carry no library themselves.
 */
#include "import/ImportRoutines.h"

#include <memory>

#include "app/WindowHooks.h"
#include "import/AddFiles.h"
#include "import/AddFolder.h"
#include "import/ImportLibrary.h"
#include "import/Scheduler.h"
#include "import/frmScanDir.h"
#include "import/frmStatus.h"

namespace {

std::unique_ptr<ProcessingScheduler> installedScheduler;

}  // namespace

ProcessingScheduler& InstallImportRoutines(OpenLibrary& library) {
  UseImportLibrary(library);
  // A second call destroys the previous scheduler here; the hooks below must then be replaced, as
  // they hold its raw pointer.
  installedScheduler = std::make_unique<ProcessingScheduler>(library);
  ProcessingScheduler* scheduler = installedScheduler.get();
  ImportHooks& hooks = Windows().Import;
  hooks.AddFiles = AddFilesCommand;
  hooks.AddFolder = AddFolderCommand;
  hooks.ImportDroppedFiles = ImportDroppedFiles;
  hooks.SchedulerTick = [scheduler] { scheduler->Tick(); };
  hooks.ShowStatusWindow = [&library, scheduler] { ShowStatusWindow(library, *scheduler); };
  hooks.CloseStatusWindow = CloseStatusWindow;
  hooks.CloseScanWindow = CloseScanWindow;
  return *scheduler;
}
