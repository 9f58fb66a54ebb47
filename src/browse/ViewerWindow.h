#pragma once

#include <cstdint>

class OpenLibrary;
class frmViewer;

// The one viewer window among the main window's children, or none.
frmViewer* FindViewer();

// Shows the file in the viewer: opens the viewer or brings it forward, and
// reloads it at once when it was already the active window (showing an active
// window activates nothing).
void OpenFileInViewer(const OpenLibrary& library, std::int32_t fileId);

// Opens the viewer on the file of the library, which outlives it (its
// activation loads it), or names the file to the open viewer and brings it
// forward.
void ShowViewerWindow(const OpenLibrary& library, std::int32_t fileId);

// Closes the viewer when it is open.
void CloseViewerWindow();
