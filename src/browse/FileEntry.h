#pragma once

#include <cstdint>

// One file a browser lists: 12 bytes, all a browser keeps per file besides its
// selection byte. Date is the date taken as an OLE automation date, 0 when the
// library has none.
#pragma pack(push, 4)
struct FileEntry {
  std::int32_t FileId = 0;
  double Date = 0;
};
#pragma pack(pop)

static_assert(sizeof(FileEntry) == 12);
