/*
 * Translates Qt's network errors into the client's own codes, then sorts those codes into
 * network-level failures and the rest. Several Qt errors can share one code, so the exact Qt cause
 * is lost after the translation.
 */
#include "updates/TransferErrors.h"

std::int32_t TransferErrorCode(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::NoError:
      return 0;
    case QNetworkReply::TimeoutError:
      return kErrorTimeout;
    case QNetworkReply::HostNotFoundError:
      return kErrorNameNotResolved;
    case QNetworkReply::OperationCanceledError:
      return kErrorCancelled;
    case QNetworkReply::ConnectionRefusedError:
      return kErrorCannotConnect;
    case QNetworkReply::RemoteHostClosedError:
      return kErrorConnectionAborted;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
      return kErrorConnectionReset;
    case QNetworkReply::SslHandshakeFailedError:
      return kErrorCertificate;
    // Whatever has no case above ends here: ContentNotFoundError, for instance, gives 12152, which
    // IsNetworkError answers with false.
    default:
      return kErrorBadResponse;
  }
}

bool IsNetworkError(std::int32_t code) {
  switch (code) {
    case kErrorTimeout:
    case kErrorNameNotResolved:
    case kErrorCannotConnect:
    case kErrorConnectionAborted:
    case kErrorConnectionReset:
      return true;
    // Success (0), a cancelled request and certificate, file and answer failures are not
    // network-level.
    default:
      return false;
  }
}
