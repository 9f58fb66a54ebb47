#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>

#include "browse/FileEntry.h"

class frmFiles;

// The order in which the viewer steps through pictures: the files of the
// browser it was opened from, as that browser's grid shows them at the moment
// of asking (so that a new sort or filter there is followed at once); the
// all-files browser when it was opened otherwise or its browser has closed;
// and, with no all-files browser open, every file of the library in the
// browser's default order, read once.
class ViewerOrder {
 public:
  // Follows the browser; none: the all-files order.
  void Follow(frmFiles* browser);

  std::int32_t Count();
  // The position of the file in the order; -1 when it is not in it.
  std::int32_t PositionOf(std::int32_t fileId);
  // The file at the position; 0 outside the order.
  std::int32_t FileAt(std::int32_t position);

 private:
  const std::vector<FileEntry>& Entries();

  QPointer<frmFiles> browser_;
  std::vector<FileEntry> library_;
  bool libraryRead_ = false;
};
