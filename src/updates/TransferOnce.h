#pragma once

#include <cstdint>

#include <QString>
#include <QUrl>

class QFileDevice;
class QLabel;
class QProgressBar;

// The full address of a request: "https://" or "http://", the address (kept
// without its scheme) and, when it is not the scheme's usual one, the port.
QUrl RequestUrl(const QString& address, bool secure, std::uint16_t port);

// One attempt to fetch an address, secure or plain, to the secure or plain port
// of CurrentWebClientSettings(), within its limits. The host must answer a TCP
// connection within 5000 ms, else the error is 12002.
// Text mode (no destination): the answer's UTF-8 text, true when it is not
// empty; the request must end within the text deadline and the answer stay
// within the text size limit.
// File mode: the answer replaces what the open destination file held, with the
// length and progress shown on the bar and label (either may be null); true
// when it was stored completely and the user did not cancel; otherwise the file
// is left empty. The download window's cancel flag, when given, is cleared
// first and cancels the download once it is set (HttpTransfer::Run).
// The error is 0 or the code of the failure (TransferErrors.h).
bool TransferOnce(const QString& address, bool secure, QFileDevice* destination, QString& text, std::int32_t& error,
                  QProgressBar* bar, QLabel* sizeLabel, bool* cancelled);
