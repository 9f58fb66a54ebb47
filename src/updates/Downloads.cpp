/*
 * Fetches texts and files through TransferOnce: each entry first checks the connection, then
 * chooses secure or plain from the web client settings, and turns an exception into a report and
 * an empty result.
 */
#include "updates/Downloads.h"

#include <cstdint>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "shared/Exceptions.h"
#include "updates/NetworkChecks.h"
#include "updates/TransferErrors.h"
#include "updates/TransferOnce.h"
#include "updates/WebClientSettings.h"

namespace {

void RequireConnection(const QString& address) {
  if (!IsLoopbackHost(HostOfAddress(address)) && !IsInternetConnected()) {
    RaiseException(GetConst(ConstId::NoInternetConnection));
  }
}

}  // namespace

DownloadedText DownloadText(const QString& address) {
  try {
    RequireConnection(address);
    QString text;
    std::int32_t error = 0;
    if (CurrentWebClientSettings().SecureTransportAvailable) {
      if (TransferOnce(address, true, nullptr, text, error, nullptr, nullptr, nullptr)) return {text, true};
      // Gives up with an empty result on a network-level failure; any other secure failure goes on
      // to the plain request, whose text is returned with Secure false.
      if (IsNetworkError(error)) return {};
    }
    if (TransferOnce(address, false, nullptr, text, error, nullptr, nullptr, nullptr)) return {text, false};
    return {};
  } catch (...) {
    ReportError(ConstId::ReportDownloadText);
    return {};
  }
}

DownloadedFile DownloadFile(const QString& address, QFileDevice& destination, QProgressBar* bar, QLabel* sizeLabel,
                            bool* cancelled) {
  try {
    RequireConnection(address);
    QString text;
    std::int32_t error = 0;
    const bool secure = CurrentWebClientSettings().SecureTransportAvailable;
    // A single attempt, secure or plain. Secure is set only together with Stored, so a failed
    // secure transfer reads false in both.
    const bool stored = TransferOnce(address, secure, &destination, text, error, bar, sizeLabel, cancelled);
    return {stored, stored && secure};
  } catch (...) {
    ReportError(ConstId::ReportDownloadFile);
    return {};
  }
}
