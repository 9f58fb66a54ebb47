#pragma once

#include <vector>

#include <QString>

// One entry of the open-file dialog's type list.
struct FilterPair {
  QString Description;
  QString Pattern;  // "*.jpg;*.jpeg"
};

// The pattern groups of the enabled formats run together, in the order JPEG,
// PNG, GIF, BMP, TIFF: "*.jpg;*.jpeg;*.png;" with JPEG and PNG on.
QString BuildImportPatterns();

// The open-file dialog's type list: every supported image first (text 316 with
// BuildImportPatterns), then one entry per enabled format.
std::vector<FilterPair> BuildOpenDialogFilter();

// The type list as the file dialog reads it: "Description (*.a *.b)" entries
// joined by ";;". The first entry, whose description carries no patterns of
// its own, gets them added so that the dialog can filter by it.
QString DialogFilterText(const std::vector<FilterPair>& filter);

// The patterns of a pattern list, without blanks or empty items.
QStringList SplitPatterns(const QString& patterns);
