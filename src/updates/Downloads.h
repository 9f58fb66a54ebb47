#pragma once

#include <QString>

class QFileDevice;
class QLabel;
class QProgressBar;

// What a download brought, and whether it came over a verified secure
// connection.
struct DownloadedText {
  QString Text;
  bool Secure = false;
};

struct DownloadedFile {
  bool Stored = false;
  bool Secure = false;
};

// Fetches a small text (address without scheme): secure first when secure
// requests are available (WebClientSettings), then plain unless the secure attempt failed
// at network level. Empty on any failure, also when the system has no network
// connection (an address on this machine needs none).
DownloadedText DownloadText(const QString& address);

// Fetches a file the same way into an open file, with progress on the bar and
// label (either may be null), except that a failed secure attempt is never followed by a plain
// one: files are fetched in plain only where secure requests are not available
// at all. The download window's cancel flag, when given, cancels it once set.
DownloadedFile DownloadFile(const QString& address, QFileDevice& destination, QProgressBar* bar, QLabel* sizeLabel,
                            bool* cancelled);
