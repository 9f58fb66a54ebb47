#pragma once

#include <vector>

#include <QString>

class clsRowFile;

// One line of the properties window: a label from the text table and the
// value's text.
struct PropertyRow {
  QString Label;
  QString Value;
};

// The eleven rows of a file, in order: name, folder, format, size, dimensions,
// date taken, camera make and model, longitude, latitude and altitude. Missing
// values show as empty text; numbers, dates and sizes in the user's format.
std::vector<PropertyRow> PropertyRowsOf(const clsRowFile& file);
