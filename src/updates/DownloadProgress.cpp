/*
 * Shows a download's progress on widgets it does not own; SetReceived has no effect until
 * SetLength has stored a positive length to divide by.
 */
#include "updates/DownloadProgress.h"

#include <cmath>

#include <QLabel>
#include <QLocale>
#include <QProgressBar>

DownloadProgress::DownloadProgress(QProgressBar* bar, QLabel* sizeLabel) : bar_(bar), sizeLabel_(sizeLabel) {}

void DownloadProgress::SetLength(qint64 length) {
  if (length <= 0) return;
  length_ = length;
  if (bar_ != nullptr) {
    bar_->setRange(0, 100);
    bar_->setValue(0);
  }
  if (sizeLabel_ != nullptr) sizeLabel_->setText(FormatKilobytes(length));
}

void DownloadProgress::SetReceived(qint64 total) {
  if (bar_ == nullptr || length_ <= 0) return;
  // Whole percent, rounded down: 1536 of 4096 bytes shows 37. The cap holds the bar at 100 when
  // more arrives than was announced.
  bar_->setValue(static_cast<int>(qMin<qint64>(total * 100 / length_, 100)));
}

QString FormatKilobytes(qint64 bytes) {
  const auto kilobytes = static_cast<qint64>(std::llround(static_cast<double>(bytes) / 1024.0));
  return QLocale().toString(kilobytes) + QStringLiteral(" KB");
}
