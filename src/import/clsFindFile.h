#pragma once

#include <dirent.h>

#include <cstdint>

#include <QString>

// One directory enumeration at a time over a pattern such as "/pics/*.*": the
// folder part is listed, and the entries whose names match the name part are
// returned one by one. "*.*" matches every name, as "*" does. The entries "."
// and ".." are returned like any other, so that callers can pass over them.
//
// Attributes follow the usual bits: a name beginning with "." is this
// platform's hidden attribute, a folder has the directory bit, a symbolic link
// the reparse-point bit (with the directory bit as well when it points to a
// folder), and an entry with none of them is normal.
class clsFindFile {
 public:
  static constexpr std::uint32_t kHidden = 0x2;
  static constexpr std::uint32_t kDirectory = 0x10;
  static constexpr std::uint32_t kNormal = 0x80;
  static constexpr std::uint32_t kReparsePoint = 0x400;
  static constexpr std::uint32_t kCompressed = 0x800;

  clsFindFile() = default;
  clsFindFile(const clsFindFile&) = delete;
  clsFindFile& operator=(const clsFindFile&) = delete;
  ~clsFindFile();

  // Closes an open enumeration (asking first when showError is true: No keeps
  // it and gives empty) and starts a new one; the name of the first matching
  // entry, or empty when there is none. With showError true a pattern that
  // finds nothing is shown with a warning.
  QString Find(const QString& pattern, bool showError);
  // The name of the next matching entry, or empty at the end (the enumeration
  // is then closed) or when none is open.
  QString FindNext();

  // Attributes of the current entry; 0 when no enumeration is open.
  std::uint32_t FileAttributes() const { return IsOpen() ? attributes_ : 0; }
  bool IsHidden() const { return (FileAttributes() & kHidden) != 0; }
  bool IsCompressed() const { return (FileAttributes() & kCompressed) != 0; }
  static constexpr std::uint32_t NormalAttribute() { return kNormal; }

  // The attributes of the entry name in folder (ending in "/"), from the type
  // the listing gave for it. Network and some user-space file systems give
  // DT_UNKNOWN; the entry itself is then looked at, without following a link.
  static std::uint32_t AttributesOf(const QByteArray& folder, const char* name, unsigned char type);

 private:
  bool IsOpen() const { return handle_ != nullptr; }
  void Close();
  // Reads entries until one matches; its name, or empty at the end.
  QString ReadMatching();

  DIR* handle_ = nullptr;
  QString folder_;
  QByteArray namePattern_;
  std::uint32_t attributes_ = 0;
};
