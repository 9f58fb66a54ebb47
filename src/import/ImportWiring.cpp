/*
 * Connects the window hooks to the import code for one library, and creates and owns the scheduler
 * behind them. The add and drop hooks capture the library by reference, so it must outlive them.
 */
#include "import/ImportWiring.h"

#include <memory>

#include "app/WindowHooks.h"
#include "import/AddFiles.h"
#include "import/AddFolder.h"
#include "import/Scheduler.h"
#include "import/frmScanDir.h"
#include "import/frmStatus.h"

namespace {

std::unique_ptr<ProcessingScheduler> wiredScheduler;

}  // namespace

ProcessingScheduler& WireImport(OpenLibrary& library) {
  // Wiring again destroys the earlier scheduler, so references returned before become invalid, and
  // the two scheduler hooks below must be set anew.
  wiredScheduler = std::make_unique<ProcessingScheduler>(library);
  ProcessingScheduler* scheduler = wiredScheduler.get();
  ImportHooks& hooks = Windows().Import;
  hooks.AddFiles = [&library] { AddFilesCommand(library); };
  hooks.AddFolder = [&library] { AddFolderCommand(library); };
  hooks.ImportDroppedFiles = [&library](const QStringList& files) { ImportDroppedFiles(library, files); };
  hooks.SchedulerTick = [scheduler] { scheduler->Tick(); };
  hooks.ShowStatusWindow = [&library, scheduler] { ShowStatusWindow(library, *scheduler); };
  hooks.CloseStatusWindow = CloseStatusWindow;
  hooks.CloseScanWindow = CloseScanWindow;
  return *scheduler;
}
