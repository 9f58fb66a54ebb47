#include "updates/HttpTransfer.h"

#include <array>

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

#include "core/ApplicationState.h"
#include "updates/DownloadProgress.h"
#include "updates/TransferErrors.h"
#include "updates/UserAgent.h"
#include "updates/WebClientSettings.h"

namespace {

constexpr int kTransferTimeoutMs = 5000;
constexpr qint64 kBlockSize = 1024;
// How often a cancellable transfer looks at the cancel flag while no data comes.
constexpr int kCancelLookMs = 100;

QNetworkRequest BuildRequest(const QUrl& url) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, BuildUserAgent());
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setTransferTimeout(kTransferTimeoutMs);
  if (url.scheme() == QLatin1String("https")) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.addCaCertificates(CurrentWebClientSettings().ExtraTrustedCertificates);
    request.setSslConfiguration(tls);
  }
  return request;
}

}  // namespace

HttpTransfer::HttpTransfer(const QUrl& url, QIODevice* sink, DownloadProgress& progress)
    : url_(url), sink_(sink), progress_(progress) {}

std::int32_t HttpTransfer::Run(bool cancellable) {
  cancellable_ = cancellable;
  QNetworkAccessManager manager;
  manager.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  reply_ = manager.get(BuildRequest(url_));
  QEventLoop loop;
  connect(reply_, &QNetworkReply::readyRead, this, &HttpTransfer::ReadBlocks);
  connect(reply_, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer cancelLook;
  if (cancellable) {
    connect(&cancelLook, &QTimer::timeout, this, [this] {
      if (AppState.DownloadCancelled) reply_->abort();
    });
    cancelLook.start(kCancelLookMs);
  }
  if (!reply_->isFinished()) {
    loop.exec(cancellable ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  }
  cancelLook.stop();
  ReadBlocks();
  const QNetworkReply::NetworkError error = reply_->error();
  reply_->deleteLater();
  reply_ = nullptr;
  if (cancellable && AppState.DownloadCancelled) return kErrorCancelled;
  if (writeFailed_) return kErrorFileWrite;
  return TransferErrorCode(error);
}

void HttpTransfer::ReadBlocks() {
  if (!lengthRead_) {
    lengthRead_ = true;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid()) progress_.SetLength(length.toLongLong());
  }
  std::array<char, kBlockSize> block{};
  while (!writeFailed_ && !(cancellable_ && AppState.DownloadCancelled)) {
    const qint64 count = reply_->read(block.data(), kBlockSize);
    if (count <= 0) break;
    if (sink_->write(block.data(), count) != count) {
      writeFailed_ = true;
      reply_->abort();
      break;
    }
    total_ += count;
    progress_.SetReceived(total_);
  }
}
