#pragma once

#include <optional>

#include <QKeySequence>
#include <Qt>

// The viewer's commands, each reachable by a key and (but panning) from the
// viewer's popup menu.
enum class ViewerCommand {
  Next,
  Previous,
  First,
  Last,
  ToggleActualSize,
  ZoomIn,
  ZoomOut,
  PanLeft,
  PanRight,
  PanUp,
  PanDown,
  FullScreen,
  Close,
};

// The command of a key pressed with the modifiers; none for any other key.
// Next: Right, Page Down, Space; Previous: Left, Page Up, Backspace; First:
// Home; Last: End; ToggleActualSize: Z; ZoomIn: Ctrl and + (or =, the key
// that holds + on many keyboards); ZoomOut: Ctrl and -; panning: Ctrl and
// the arrow keys; FullScreen: F11; Close: Escape (which leaves full screen
// first). The keypad's keys count as the main keys.
std::optional<ViewerCommand> ViewerCommandForKey(int key, Qt::KeyboardModifiers modifiers);

// The key the popup menu shows beside the command.
QKeySequence ViewerCommandKey(ViewerCommand command);
