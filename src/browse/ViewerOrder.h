#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>

#include "browse/FileEntry.h"

class OpenLibrary;
class frmFiles;

// The order in which the viewer steps through pictures: the files of the
// browser it was opened from, as that browser's grid shows them at the moment
// of asking (so that a new sort or filter there is followed at once); the
// all-files browser when it was opened otherwise or its browser has closed;
// and, with no all-files browser open, every file of the library in the
// browser's default order, read once from the library given, which outlives
// the order.
class ViewerOrder {
 public:
  explicit ViewerOrder(const OpenLibrary& library) : library_(library) {}

  // Follows the browser; none: the all-files order.
  void Follow(frmFiles* browser);

  std::int32_t Count();
  // The position of the file in the order; -1 when it is not in it.
  std::int32_t PositionOf(std::int32_t fileId);
  // The file at the position; 0 outside the order.
  std::int32_t FileAt(std::int32_t position);

 private:
  const std::vector<FileEntry>& Entries();

  const OpenLibrary& library_;
  QPointer<frmFiles> browser_;
  std::vector<FileEntry> allFiles_;
  bool allFilesRead_ = false;
};
