/*
 * Runs one HTTP download as a blocking call: Run starts the request and spins a local event loop
 * while ReadBlocks passes the data to the sink in small blocks. Timeouts, size limits and write
 * errors go through Stop, which keeps the error and aborts the reply; the abort ends the loop. Run
 * does not reset the byte count or the stop error, so each transfer needs its own object.
 */
#include "updates/HttpTransfer.h"

#include <array>

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "shared/ProgramVersion.h"
#include "updates/DownloadProgress.h"
#include "updates/TransferErrors.h"
#include "updates/WebClientSettings.h"
#include "updates/clsOSInfo.h"

namespace {

constexpr qint64 kBlockSize = 1024;
// What the toolkit may read ahead of the device.
constexpr qint64 kReadBufferSize = 64 * 1024;
// How often a cancellable transfer looks at the cancel flag while no data comes.
constexpr int kCancelLookMs = 100;

QNetworkRequest BuildRequest(const QUrl& url) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, BuildUserAgent());
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  if (url.scheme() == QLatin1String("https")) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    // Adds to the system's default certificates for this request alone; the shared default
    // configuration stays as it was.
    tls.addCaCertificates(CurrentWebClientSettings().ExtraTrustedCertificates);
    request.setSslConfiguration(tls);
  }
  return request;
}

}  // namespace

QString BuildUserAgent() {
  const clsOSInfo& system = clsOSInfo::Instance();
  return QStringLiteral("%1/%2 (%3; %4-bit; Build %5)")
      .arg(GetConst(ConstId::ProgramName), GetProgramVersion(), system.OSName())
      .arg(system.Architecture())
      .arg(system.Build());
}

HttpTransfer::HttpTransfer(const QUrl& url, QIODevice* sink, DownloadProgress& progress, const TransferLimits& limits)
    : url_(url), sink_(sink), progress_(progress), limits_(limits) {}

std::int32_t HttpTransfer::Run(const bool* cancelled) {
  cancelled_ = cancelled;
  const bool cancellable = cancelled != nullptr;
  QNetworkAccessManager manager;
  manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  reply_ = manager.get(BuildRequest(url_));
  // With a bounded buffer the reply stops reading ahead when the sink is slow; unbounded, it could
  // hold the whole answer in memory.
  reply_->setReadBufferSize(kReadBufferSize);
  QEventLoop loop;
  connect(reply_, &QNetworkReply::readyRead, this, &HttpTransfer::ReadBlocks);
  connect(reply_, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer stall;
  stall.setSingleShot(true);
  connect(&stall, &QTimer::timeout, this, [this] { Stop(kErrorTimeout); });
  // Arriving headers count as progress and restart the stall timer, as each written block does.
  // The deadline timer is never restarted, so it bounds the whole transfer.
  connect(reply_, &QNetworkReply::metaDataChanged, &stall, [&stall] { stall.start(); });
  stall_ = &stall;
  stall.start(limits_.StallTimeoutMs);
  QTimer deadline;
  deadline.setSingleShot(true);
  connect(&deadline, &QTimer::timeout, this, [this] { Stop(kErrorTimeout); });
  if (limits_.DeadlineMs > 0) deadline.start(limits_.DeadlineMs);
  QTimer cancelLook;
  if (cancellable) {
    connect(&cancelLook, &QTimer::timeout, this, [this] {
      if (*cancelled_) reply_->abort();
    });
    cancelLook.start(kCancelLookMs);
  }
  // A quit() sent before exec() is lost, so entering the loop with a finished reply would wait for
  // a signal that has already gone by.
  if (!reply_->isFinished()) {
    // User input is let through only when there is a cancel flag, so that a click can set it;
    // otherwise it is held back during the transfer.
    loop.exec(cancellable ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  }
  // The reply can finish with data still in its buffer; this takes the rest, unless Stop has
  // already ended the transfer.
  if (stopError_ == 0) ReadBlocks();
  stall_ = nullptr;
  const QNetworkReply::NetworkError error = reply_->error();
  reply_->deleteLater();
  reply_ = nullptr;
  // The cancel flag is looked at first, then the kept stop error: both end in abort(), after which
  // the reply itself reports only a cancelled operation.
  if (cancellable && *cancelled_) return kErrorCancelled;
  if (stopError_ != 0) return stopError_;
  return TransferErrorCode(error);
}

void HttpTransfer::ReadBlocks() {
  // The announced length is checked once, before the first block. The running total is checked as
  // well, since an answer may announce no length.
  if (!lengthRead_) {
    lengthRead_ = true;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) {
      if (!FitsSizeLimit(length.toLongLong())) return Stop(kErrorBadResponse);
      progress_.SetLength(length.toLongLong());
    }
  }
  std::array<char, kBlockSize> block{};
  while (stopError_ == 0 && !(cancelled_ != nullptr && *cancelled_)) {
    const qint64 count = reply_->read(block.data(), kBlockSize);
    if (count <= 0) break;
    if (!FitsSizeLimit(total_ + count)) return Stop(kErrorBadResponse);
    if (sink_->write(block.data(), count) != count) return Stop(kErrorFileWrite);
    total_ += count;
    progress_.SetReceived(total_);
    if (stall_ != nullptr) stall_->start();
  }
}

bool HttpTransfer::FitsSizeLimit(qint64 length) const { return limits_.SizeLimit <= 0 || length <= limits_.SizeLimit; }

void HttpTransfer::Stop(std::int32_t error) {
  // The first error wins, and a call without a running reply does nothing. The error is set before
  // abort(), so that whatever the abort triggers already sees it.
  if (stopError_ != 0 || reply_ == nullptr) return;
  stopError_ = error;
  reply_->abort();
}
