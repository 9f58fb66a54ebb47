/*
 * Keeps the viewer's keys in one table that is read both ways: from a pressed key to its command,
 * and from a command to the key its menu entry shows. Both searches run from the top, so the order
 * of the rows matters only between bindings of the same command.
 */
#include "browse/ViewerCommands.h"

#include <array>

namespace {

struct KeyBinding {
  int Key;
  Qt::KeyboardModifiers Modifiers;
  ViewerCommand Command;
};

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// The first binding of a command is the one its menu entry shows.
constexpr std::array kBindings{
    KeyBinding{Qt::Key_Right, kNone, ViewerCommand::Next},
    KeyBinding{Qt::Key_PageDown, kNone, ViewerCommand::Next},
    KeyBinding{Qt::Key_Space, kNone, ViewerCommand::Next},
    KeyBinding{Qt::Key_Left, kNone, ViewerCommand::Previous},
    KeyBinding{Qt::Key_PageUp, kNone, ViewerCommand::Previous},
    KeyBinding{Qt::Key_Backspace, kNone, ViewerCommand::Previous},
    KeyBinding{Qt::Key_Home, kNone, ViewerCommand::First},
    KeyBinding{Qt::Key_End, kNone, ViewerCommand::Last},
    KeyBinding{Qt::Key_Z, kNone, ViewerCommand::ToggleActualSize},
    KeyBinding{Qt::Key_Plus, kCtrl, ViewerCommand::ZoomIn},
    KeyBinding{Qt::Key_Equal, kCtrl, ViewerCommand::ZoomIn},
    KeyBinding{Qt::Key_Minus, kCtrl, ViewerCommand::ZoomOut},
    KeyBinding{Qt::Key_Left, kCtrl, ViewerCommand::PanLeft},
    KeyBinding{Qt::Key_Right, kCtrl, ViewerCommand::PanRight},
    KeyBinding{Qt::Key_Up, kCtrl, ViewerCommand::PanUp},
    KeyBinding{Qt::Key_Down, kCtrl, ViewerCommand::PanDown},
    KeyBinding{Qt::Key_F11, kNone, ViewerCommand::FullScreen},
    KeyBinding{Qt::Key_Escape, kNone, ViewerCommand::Close},
};

}  // namespace

std::optional<ViewerCommand> ViewerCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
  // Modifiers are compared exactly below, so the keypad flag has to go first or the keypad's plus
  // with Ctrl would match nothing.
  modifiers &= ~Qt::KeypadModifier;
  // + is a shifted key on many keyboards.
  if (key == Qt::Key_Plus) modifiers &= ~Qt::ShiftModifier;
  // With Shift dropped for plus alone, Ctrl+Shift+Plus finds ZoomIn, while Ctrl+Shift+Left finds
  // no binding.
  for (const KeyBinding& binding : kBindings) {
    if (binding.Key == key && binding.Modifiers == modifiers) return binding.Command;
  }
  return std::nullopt;
}

// Next gives Right, not Page Down or Space, because its Right row stands first. A command without
// a row gives an empty sequence.
QKeySequence ViewerCommandKey(ViewerCommand command) {
  for (const KeyBinding& binding : kBindings) {
    if (binding.Command == command)
      return QKeySequence(QKeyCombination(binding.Modifiers, static_cast<Qt::Key>(binding.Key)));
  }
  return QKeySequence();
}
