#pragma once

#include <QString>

// Longest caption, in characters, that menus and window titles show of a
// name the user chose (an album's name may have 255).
inline constexpr int kMaxCaptionCharacters = 60;

// The text as it stands when it has at most maxCharacters characters;
// otherwise its beginning, cut between two whole characters and without
// trailing blanks, followed by "…", maxCharacters characters in all.
QString ShortCaption(const QString& text, int maxCharacters = kMaxCaptionCharacters);
