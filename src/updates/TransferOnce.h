#pragma once

#include <cstdint>

#include <QString>
#include <QUrl>

class QLabel;
class QProgressBar;

// The full address of a request: "https://" or "http://", the address (kept
// without its scheme) and, when it is not the scheme's usual one, the port.
QUrl RequestUrl(const QString& address, bool secure, std::uint16_t port);

// One attempt to fetch an address, secure or plain, to the secure or plain port
// of CurrentWebClientSettings(). Clears AppState.DownloadCancelled first. The
// host must answer a TCP connection within 5000 ms, else the error is 12002.
// Text mode (empty destination): the answer's UTF-8 text, true when it is not
// empty. File mode: the answer replaces the destination file, with the length
// and progress shown on the bar and label (either may be null); true when it was
// stored completely and the user did not cancel; otherwise no file is left. The
// error is 0 or the code of the failure (TransferErrors.h).
bool TransferOnce(const QString& address, bool secure, const QString& destination, QString& text, std::int32_t& error,
                  QProgressBar* bar, QLabel* sizeLabel);
