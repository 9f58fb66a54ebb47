#pragma once

#include <QString>

// Asks a Yes/No question without an icon: prompt text N (its backslash-n pairs
// as line breaks) under title text M. True for Yes.
bool AskYesNo(int promptText, int titleText);

// Asks a Yes/No question without an icon under text 101, the program's title,
// with a prompt already filled in. True for Yes.
bool AskYesNo(const QString& prompt);
