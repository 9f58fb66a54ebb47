#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The installer's file from its download to its start. It lives in a new
// folder of its own in the temporary folder that only this user may enter
// (mkdtemp, mode 0700), is created there exclusively and without following
// links (mode 0600), and is written, read back and made read-only through one
// descriptor. No other user can therefore write to it, or put another file in
// its place between the check of its digest and its start; a process of this
// user could, but such a process can change the program itself as well.
class InstallerFile {
 public:
  InstallerFile() = default;
  // Closes the file; what Discard has not removed stays.
  ~InstallerFile();
  InstallerFile(const InstallerFile&) = delete;
  InstallerFile& operator=(const InstallerFile&) = delete;

  // Makes the folder in the temporary folder (ending in "/") and the empty file
  // of that name in it, open for reading and writing; false when either cannot
  // be made (nothing is left then).
  bool Create(const QString& tempFolder, const QString& fileName);

  // The open file, for the download.
  QFileDevice& Device();
  QString Path() const;

  // The SHA-256 digest of the file's bytes, read from its start through its
  // descriptor; empty when they cannot be read.
  QByteArray Sha256();

  // Lets its owner read and run the file and nobody write it, then closes it
  // (a file open for writing cannot be started); false when the permissions
  // could not be changed.
  bool Seal();

  // Closes and removes the file and its folder.
  void Discard();

 private:
  void Close();

  QString folder_;
  QString path_;
  int descriptor_ = -1;
  QFile file_;
};
