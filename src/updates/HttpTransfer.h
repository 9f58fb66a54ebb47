#pragma once

#include <cstdint>

#include <QObject>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkReply;
class QTimer;
class DownloadProgress;

// What a request may take before it fails with 12002 (time-out) or, for too
// long an answer, 12152.
struct TransferLimits {
  // No data moved for this long.
  int StallTimeoutMs = 5000;
  // When above 0: the whole request, from its start.
  int DeadlineMs = 0;
  // When above 0: the most bytes the answer may have; a longer one fails as
  // soon as its announced length or its bytes show it.
  qint64 SizeLimit = 0;
};

// The user agent of every request: the product name, "/", the program version
// and, in brackets, the system's name, bit width and build, as in
// "Lumenstack/1.0.0 (Windows 11; 64-bit; Build 22000)".
QString BuildUserAgent();

// One GET request, run to its end on the calling thread: the answer is read in
// blocks of 1024 bytes into a device, the cache is neither read nor written,
// and the limits hold; the toolkit buffers at most 64 KiB of the answer ahead
// of the device, so a large answer never gathers in memory. Secure requests
// accept only certificates that verify against the system's authorities and
// the client's extra trusted certificates; redirects never leave a secure
// address for a plain one.
class HttpTransfer : public QObject {
  Q_OBJECT

 public:
  HttpTransfer(const QUrl& url, QIODevice* sink, DownloadProgress& progress, const TransferLimits& limits);

  // Runs the request. While it waits, a transfer given a cancel flag lets every
  // event run (so a Cancel button works) and stops at the next look once the
  // flag is set; one without lets no user input run. 0, or the error code of
  // the failure (TransferErrors.h).
  std::int32_t Run(const bool* cancelled);

 private:
  void ReadBlocks();
  bool FitsSizeLimit(qint64 length) const;
  // Ends the request as failed with the given code.
  void Stop(std::int32_t error);

  QUrl url_;
  QIODevice* sink_;
  DownloadProgress& progress_;
  TransferLimits limits_;
  QNetworkReply* reply_ = nullptr;
  QTimer* stall_ = nullptr;
  // The cancel flag of a cancellable transfer; null for another.
  const bool* cancelled_ = nullptr;
  bool lengthRead_ = false;
  std::int32_t stopError_ = 0;
  qint64 total_ = 0;
};
