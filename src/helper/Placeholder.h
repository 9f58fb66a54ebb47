#pragma once

#include <QImage>
#include <QString>

// The picture Helper stores when an image cannot be decoded: a dark tile with a
// one-pixel frame and a short label (the file's extension) in bold, centred.

// The label as drawn: trimmed, upper-cased, "IMAGE" when empty, at most six characters.
QString PlaceholderLabel(const QString& label);

// Pixel height of the label's font for a placeholder of that height: a fifth of
// it, at least 10.
int PlaceholderFontHeight(int height);

// A width x height placeholder picture; none unless both are positive or when no
// font can be had.
QImage MakePlaceholderPicture(int width, int height, const QString& label);
