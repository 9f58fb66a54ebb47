#include "import/ImportWiring.h"

#include <memory>

#include "app/WindowHooks.h"
#include "import/AddFiles.h"
#include "import/AddFolder.h"
#include "import/ImportLibrary.h"
#include "import/Scheduler.h"
#include "import/frmScanDir.h"
#include "import/frmStatus.h"

namespace {

std::unique_ptr<ProcessingScheduler> wiredScheduler;

}  // namespace

ProcessingScheduler& WireImport(OpenLibrary& library) {
  UseImportLibrary(library);
  wiredScheduler = std::make_unique<ProcessingScheduler>(library);
  ProcessingScheduler* scheduler = wiredScheduler.get();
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
