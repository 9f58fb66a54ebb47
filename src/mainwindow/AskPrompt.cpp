#include "mainwindow/AskPrompt.h"

#include "core/TextTables.h"
#include "platform/Dialogs.h"

bool AskYesNoPrompt(const QString& prompt) {
  return CurrentDialogs().ShowMessage(MessageIcon::None, GetText(101), prompt, MessageButtons::YesNo) ==
         MessageAnswer::Yes;
}
