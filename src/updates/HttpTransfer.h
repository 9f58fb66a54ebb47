#pragma once

#include <cstdint>

#include <QObject>
#include <QUrl>

class QIODevice;
class QNetworkReply;
class DownloadProgress;

// One GET request, run to its end on the calling thread: the answer is read in
// blocks of 1024 bytes into a device, the cache is neither read nor written,
// and a request that moves no data for 5000 ms fails. Secure requests accept
// only certificates that verify against the system's authorities and the
// client's extra trusted certificates; redirects never leave a secure address
// for a plain one.
class HttpTransfer : public QObject {
  Q_OBJECT

 public:
  HttpTransfer(const QUrl& url, QIODevice* sink, DownloadProgress& progress);

  // Runs the request. While it waits, a cancelling transfer lets every event
  // run (so a Cancel button works) and stops at the next look once
  // AppState.DownloadCancelled is set; another lets no user input run. 0, or
  // the error code of the failure (TransferErrors.h).
  std::int32_t Run(bool cancellable);

 private:
  void ReadBlocks();

  QUrl url_;
  QIODevice* sink_;
  DownloadProgress& progress_;
  QNetworkReply* reply_ = nullptr;
  bool cancellable_ = false;
  bool lengthRead_ = false;
  bool writeFailed_ = false;
  qint64 total_ = 0;
};
