/*
 * Looks both texts up in the loaded table and asks through the current dialogs; an answer other
 * than Yes gives false.
 */
#include "core/Questions.h"

#include "core/TextTables.h"
#include "platform/Dialogs.h"

bool AskYesNo(int promptText, int titleText) {
  return CurrentDialogs().ShowMessage(MessageIcon::None, GetText(titleText), ExpandText(GetText(promptText)),
                                      MessageButtons::YesNo) == MessageAnswer::Yes;
}
