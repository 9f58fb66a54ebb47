#pragma once

class QMdiSubWindow;

// Auto focus: while several child windows of the main window are shown side by
// side, the one under the mouse pointer becomes active without a click.

// Runs tmrAutoFocus exactly while more than one child window is in its normal
// state (neither minimised nor maximised) and Settings.AutoFocus is on.
void UpdateAutoFocusTimer();

// The child window under the mouse pointer; none when there is none.
QMdiSubWindow* GetChildUnderCursor();

// Activates the child window under the mouse pointer when it is not the active
// one. Never fails visibly.
void FocusChildUnderCursor();
