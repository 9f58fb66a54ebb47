#pragma once

// What a broadcast asks of the windows it reaches.
enum class WindowRefresh {
  // RefreshText on every live widget that has it as a Q_INVOKABLE method or
  // slot: the captions from the text table.
  Text,
  // RefreshInterface on every live widget that has it: what is enabled.
  Interface,
  // RefreshData on every browser and viewer, wherever they are.
  Data,
  // RefreshData on every browser among the children of the main window's
  // client area, in the order they were opened.
  BrowserData,
};

// Asks every window the refresh reaches for it, directly and in turn. Windows
// destroyed by an earlier call are skipped, and anything a call throws is
// ignored. Does nothing when no QApplication runs.
void BroadcastToWindows(WindowRefresh what);
