#pragma once

// Calls the no-argument Q_INVOKABLE method or slot of the given name (for
// example "RefreshText") on every live widget that has one, directly and in
// turn. Widgets without it are skipped, widgets destroyed by an earlier call
// are skipped, and anything a call throws is ignored. Does nothing when no
// QApplication runs.
void CallOnAllWindows(const char* method);

// Calls RefreshText on every live window that has it.
void RefreshAllText();
