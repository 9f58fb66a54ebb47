#pragma once

#include <cstdint>

class frmViewer;

// The one viewer window among the main window's children, or none.
frmViewer* FindViewer();

// Names the file the viewer is to load at its next activation or refresh.
void SetViewerFile(std::int32_t fileId);

// Shows the file in the viewer: opens the viewer or brings it forward, and
// reloads it at once when it was already the active window (showing an active
// window activates nothing).
void OpenFileInViewer(std::int32_t fileId);

// Opens the viewer (its activation loads the pending file) or brings it forward.
void ShowViewerWindow();

// Closes the viewer when it is open.
void CloseViewerWindow();
