#include "updates/TransferOnce.h"

#include <QBuffer>
#include <QFileDevice>

#include "shared/Exceptions.h"
#include "updates/DownloadProgress.h"
#include "updates/HttpTransfer.h"
#include "updates/NetworkChecks.h"
#include "updates/TransferErrors.h"
#include "updates/WebClientSettings.h"

namespace {

constexpr int kReachableTimeoutMs = 5000;
constexpr std::uint16_t kHttpsPort = 443;
constexpr std::uint16_t kHttpPort = 80;

std::int32_t TransferText(const QUrl& url, QString& text) {
  const WebClientSettings& settings = CurrentWebClientSettings();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  DownloadProgress noProgress(nullptr, nullptr);
  const TransferLimits limits{settings.StallTimeoutMs, settings.TextDeadlineMs, settings.TextSizeLimit};
  const std::int32_t error = HttpTransfer(url, &buffer, noProgress, limits).Run(nullptr);
  if (error == 0) text = QString::fromUtf8(buffer.data());
  return error;
}

std::int32_t TransferFile(const QUrl& url, QFileDevice& file, QProgressBar* bar, QLabel* sizeLabel,
                          const bool* cancelled) {
  if (!file.seek(0) || !file.resize(0)) return kErrorFileWrite;
  DownloadProgress progress(bar, sizeLabel);
  const TransferLimits limits{CurrentWebClientSettings().StallTimeoutMs, 0, 0};
  std::int32_t error = HttpTransfer(url, &file, progress, limits).Run(cancelled);
  if (error == 0 && !file.flush()) error = kErrorFileWrite;
  if (error != 0) file.resize(0);
  return error;
}

}  // namespace

QUrl RequestUrl(const QString& address, bool secure, std::uint16_t port) {
  QUrl url((secure ? QStringLiteral("https://") : QStringLiteral("http://")) + address);
  // Secure with port 443 adds nothing; secure with 8443 puts ":8443" after the host, ahead of any
  // path.
  if (port != (secure ? kHttpsPort : kHttpPort)) url.setPort(port);
  return url;
}

bool TransferOnce(const QString& address, bool secure, QFileDevice* destination, QString& text, std::int32_t& error,
                  QProgressBar* bar, QLabel* sizeLabel, bool* cancelled) {
  text.clear();
  error = 0;
  if (cancelled != nullptr) *cancelled = false;
  const WebClientSettings& settings = CurrentWebClientSettings();
  const std::uint16_t port = secure ? settings.SecurePort : settings.PlainPort;
  if (!IsHostReachable(address, port, kReachableTimeoutMs)) {
    error = kErrorTimeout;
    return false;
  }
  try {
    const QUrl url = RequestUrl(address, secure, port);
    if (destination == nullptr) {
      error = TransferText(url, text);
      return error == 0 && !text.isEmpty();
    }
    error = TransferFile(url, *destination, bar, sizeLabel, cancelled);
    return error == 0;
  } catch (...) {
    error = static_cast<std::int32_t>(CurrentError().Number);
    return false;
  }
}
