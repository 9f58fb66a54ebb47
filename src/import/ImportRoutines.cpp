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
  installedScheduler = std::make_unique<ProcessingScheduler>(library);
  ProcessingScheduler* scheduler = installedScheduler.get();
  ImportHooks& import = Windows().Import;
  import.AddFiles = AddFilesCommand;
  import.AddFolder = AddFolderCommand;
  import.ImportDroppedFiles = ImportDroppedFiles;
  import.SchedulerTick = [scheduler] { scheduler->Tick();
};
import.ShowStatusWindow = [&library, scheduler ] { ShowStatusWindow(library, *scheduler);
}
;
import.CloseStatusWindow = CloseStatusWindow;
import.CloseScanWindow = CloseScanWindow;
return *scheduler;
}
