#include "import/ImportRoutines.h"

#include "app/WindowHooks.h"
#include "import/AddFiles.h"
#include "import/AddFolder.h"
#include "import/DroppedFiles.h"
#include "import/ImportLibrary.h"
#include "import/Scheduler.h"
#include "import/frmScanDir.h"
#include "import/frmStatus.h"

void InstallImportRoutines(OpenLibrary& library) {
  UseImportLibrary(library);
  ImportHooks& import = Windows().Import;
  import.AddFiles = AddFilesCommand;
  import.AddFolder = AddFolderCommand;
  import.ImportDroppedFiles = ImportDroppedFiles;
  import.SchedulerTick = SchedulerTick;
  import.ShowStatusWindow = ShowStatusWindow;
  import.CloseStatusWindow = CloseStatusWindow;
  import.CloseScanWindow = CloseScanWindow;
}
