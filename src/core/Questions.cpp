/*
 * Puts Yes/No questions through the current dialogs and waits for the answer; any answer other
 * than Yes gives false.
 */
#include "core/Questions.h"

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/Dialogs.h"

bool AskYesNo(int promptText, int titleText) {
  return CurrentDialogs().ShowMessage(MessageIcon::None, GetText(titleText), ExpandText(GetText(promptText)),
                                      MessageButtons::YesNo) == MessageAnswer::Yes;
}

// The prompt is shown as given, without ExpandText.
bool AskYesNo(const QString& prompt) {
  return CurrentDialogs().ShowMessage(MessageIcon::None, GetText(TextId::ProgramTitle), prompt,
                                      MessageButtons::YesNo) == MessageAnswer::Yes;
}
