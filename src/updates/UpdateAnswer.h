#pragma once

#include <QByteArray>
#include <QString>

struct DownloadedText;

// What the update server announces: the latest version, the SHA-256 digest of
// its installer (empty when the answer gives none, or none of 64 hex digits)
// and whether the answer came over a verified secure connection.
struct UpdateOffer {
  QString Version;
  QByteArray Sha256;
  bool Secure = false;
};

// Reads the answer's key=value lines (CR LF between lines): the keys "version"
// and "sha256"; others are ignored. Raises when the answer is empty, is not made
// of key=value lines, or has no version of numbers joined by "." (a version
// ends up in a file name and an address, so nothing else is accepted).
UpdateOffer ReadUpdateAnswer(const DownloadedText& answer);
