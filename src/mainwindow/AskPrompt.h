#pragma once

#include <QString>

// Asks a Yes/No question without an icon under title text 101, with a prompt
// already filled in; true on Yes.
bool AskYesNoPrompt(const QString& prompt);
