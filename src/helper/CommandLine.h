#pragma once

#include <QString>
#include <QStringList>

// Helper's command line is read as one text: the arguments joined by single
// blanks, so it reads the same whether the caller passed one argument or
// several. Options start with "-"; paths come in double quotes. Every reader
// first trims blanks from both ends of the text and then consumes from its front.

// The arguments joined by single blanks, trimmed.
QString CommandText(const QStringList& arguments);

// Reads "-name" and returns the name upper-cased; the text keeps everything
// from the blank after it on. Text not starting with "-" gives an empty name
// and is not consumed.
QString NextOption(QString& text);

// Reads the characters before the first blank (all of them when there is none).
QString NextWord(QString& text);

// Reads a parameter enclosed in double quotes and returns it without them. No
// opening quote, no closing quote or an empty pair give an empty value and
// consume nothing.
QString NextQuotedParameter(QString& text);
