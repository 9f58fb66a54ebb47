/*
 * Sends a finished prompt to CurrentDialogs and turns the answer into a bool; anything but Yes is
 * false.
 */
#include "mainwindow/AskPrompt.h"

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/Dialogs.h"

bool AskYesNoPrompt(const QString& prompt) {
  return CurrentDialogs().ShowMessage(MessageIcon::None, GetText(TextId::ProgramTitle), prompt,
                                      MessageButtons::YesNo) == MessageAnswer::Yes;
}
