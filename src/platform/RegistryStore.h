#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QString>

#include "platform/RegistryValue.h"

// Named values under registry-like keys, kept for the current user in one text
// file: $XDG_CONFIG_HOME/Lumenstack/registry (~/.config when XDG_CONFIG_HOME is
// unset). The folder is made private (0700) and the file readable by its owner
// only (0600). Every change reads the file, changes it and replaces it
// atomically, all under an exclusive lock on registry.lock beside it, so that
// programs saving at the same time each keep their values.
//
// File format: UTF-8 text, one entry per line, each line ended by a line feed,
// fields separated by "|":
//
//   key|<key path>
//   string|<key path>|<value name>|<text>
//   number|<key path>|<value name>|<decimal 32-bit signed integer>
//
// Key paths separate their parts with a backslash, as in Software\Lumenstack.
// In every field the characters "%" and "|" and the control characters (line
// feed, carriage return, ...) are written as "%" followed by the two hexadecimal
// digits of the byte; all other characters stand as they are. Key paths and
// value names compare without regard to letter case. A value line also makes its
// key and every key above it exist. Lines starting with "#", empty lines, lines
// that do not parse and a last line without its line feed (a cut-off write) are
// ignored. When a value appears twice the later line wins, so a script may set
// one value by appending one line, for example
//
//   printf '%s\n' 'number|Software\Lumenstack|FirstStart|1' >> ~/.config/Lumenstack/registry
//
// A missing, unreadable or damaged file reads as missing keys and values. A file
// that cannot be read whole (not readable, not a regular file, or larger than
// 1 MiB) is never written over: creating keys and writing values fail and leave
// it as it is, with a warning naming it.

// Only the current user's hive is kept; keys of the other hives never exist
// and cannot be written.
enum class RegistryHive { ClassesRoot, CurrentUser, LocalMachine, Users };

class RegistryStore {
 public:
  explicit RegistryStore(QString filePath);

  // $XDG_CONFIG_HOME/Lumenstack/registry, read from the environment on each call.
  static QString DefaultFilePath();

  const QString& FilePath() const { return filePath_; }

  bool KeyExists(RegistryHive hive, const QString& keyPath) const;
  // True when the key exists or was created (with the keys above it).
  bool CreateKey(RegistryHive hive, const QString& keyPath);
  // The value, or nothing when the key or value is missing or the file unreadable.
  std::optional<RegistryValue> Read(RegistryHive hive, const QString& keyPath, const QString& valueName) const;
  // Writes a value into an existing key; a missing key fails and nothing is created.
  bool Write(RegistryHive hive, const QString& keyPath, const QString& valueName, const RegistryValue& value);

 private:
  QString filePath_;
};

// The store in use: the one at DefaultFilePath() until another is installed.
RegistryStore& CurrentRegistry();

// Installs another store (tests point it at a file of their own) and returns
// the previous one. Installing null brings back the store at the default path.
std::unique_ptr<RegistryStore> InstallRegistry(std::unique_ptr<RegistryStore> store);
