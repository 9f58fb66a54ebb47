#pragma once

#include <cstdint>

#include <QNetworkReply>

// The error codes of the web client: those of the Windows web client for the
// failures callers tell apart, so that one number means the same everywhere.
inline constexpr std::int32_t kErrorTimeout = 12002;
inline constexpr std::int32_t kErrorNameNotResolved = 12007;
inline constexpr std::int32_t kErrorCancelled = 12017;
inline constexpr std::int32_t kErrorCannotConnect = 12029;
inline constexpr std::int32_t kErrorConnectionAborted = 12030;
inline constexpr std::int32_t kErrorConnectionReset = 12031;
// The server's certificate could not be verified, or the secure handshake failed.
inline constexpr std::int32_t kErrorCertificate = 12045;
// The answer could not be written to its file.
inline constexpr std::int32_t kErrorFileWrite = 29;
// Any other failure: an error status, a broken answer, a refused redirect.
inline constexpr std::int32_t kErrorBadResponse = 12152;

// The code of a failed request.
std::int32_t TransferErrorCode(QNetworkReply::NetworkError error);

// True for the failures at network level, after which a second, plain attempt
// is pointless: time-out, name not resolved, cannot connect, connection
// aborted, connection reset.
bool IsNetworkError(std::int32_t code);
