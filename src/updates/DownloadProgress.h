#pragma once

#include <QtGlobal>

class QLabel;
class QProgressBar;

// The progress bar and size label of a download, either of which may be
// absent. Both stay untouched until the answer's length is known.
class DownloadProgress {
 public:
  DownloadProgress(QProgressBar* bar, QLabel* sizeLabel);

  // The announced length of the answer: the bar goes to 0 of 100 and the label
  // shows the size in KB. Without a length (0 or less) nothing changes.
  void SetLength(qint64 length);
  // Bytes received so far: the bar shows their share of the length.
  void SetReceived(qint64 total);

 private:
  QProgressBar* bar_;
  QLabel* sizeLabel_;
  qint64 length_ = 0;
};

// A size in whole KB, rounded, with the user's digit grouping: 1536 reads "2 KB".
QString FormatKilobytes(qint64 bytes);
