#pragma once

// Asks a Yes/No question without an icon: prompt text N (its backslash-n pairs
// as line breaks) under title text M. True for Yes.
bool AskYesNo(int promptText, int titleText);
