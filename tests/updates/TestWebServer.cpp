/*
 * A scripted HTTP server driven by Qt signals, so the event loop of its thread must run while a
 * client talks to it. Each connection passes from Accept to Read, which gathers bytes until the
 * request head is complete, and on to Answer, which looks up the path and sends the body at once,
 * cut short, in timed pieces or followed by filler. Body bytes of served answers go through Send,
 * which keeps the running count. Port is meaningful only after Start has succeeded.
 */
#include "TestWebServer.h"

#include <memory>
#include <utility>

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include "TestCertificate.h"

namespace {

// The colon must follow the name directly, so a longer header name with the same beginning does
// not match. Trimming also removes the carriage return that splitting at the line feed leaves
// behind. The result is empty when no line matches.
QByteArray HeaderValue(const QByteArray& request, const QByteArray& name) {
  for (const QByteArray& line : request.split('\n')) {
    if (line.toLower().startsWith(name.toLower() + ':')) return line.mid(name.size() + 1).trimmed();
  }
  return {};
}

}  // namespace

TestWebServer::TestWebServer(const TestCertificate* certificate) {
  if (certificate == nullptr) {
    server_ = std::make_unique<QTcpServer>();
    return;
  }
  auto secure = std::make_unique<QSslServer>();
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(certificate->Certificate);
  tls.setPrivateKey(certificate->Key);
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  secure->setSslConfiguration(tls);
  server_ = std::move(secure);
}

TestWebServer::~TestWebServer() = default;

bool TestWebServer::Start() {
  // This signal comes once a connection can be taken from the queue, which on the secure server is
  // after the TLS handshake.
  connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &TestWebServer::Accept);
  return server_->listen(QHostAddress::LocalHost);
}

std::uint16_t TestWebServer::Port() const { return server_->serverPort(); }

void TestWebServer::Serve(const QString& path, ServedAnswer answer) { answers_[path] = std::move(answer); }

void TestWebServer::Accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Bytes that came in before readyRead was connected may raise no further signal, so without
    // this read the request could wait forever.
    if (socket->bytesAvailable() > 0) Read(socket);
  }
}

void TestWebServer::Read(QTcpSocket* socket) {
  QByteArray& request = pending_[socket];
  request += socket->readAll();
  // A request can arrive in several pieces; nothing is recorded or answered before the blank line
  // that ends its head.
  if (!request.contains("\r\n\r\n")) return;
  // The second word of the first line: "GET /update?v=1 HTTP/1.1" gives "/update?v=1".
  const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
  Requests << QString::fromLatin1(target);
  UserAgents << QString::fromUtf8(HeaderValue(request, "User-Agent"));
  // The reference to the request ends with this entry; target holds its own bytes and stays valid.
  pending_.erase(socket);
  Answer(socket, target);
}

void TestWebServer::Answer(QTcpSocket* socket, const QByteArray& target) {
  const auto found = answers_.find(QString::fromLatin1(target.split('?').value(0)));
  if (found == answers_.end()) {
    socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
    socket->disconnectFromHost();
    return;
  }
  const ServedAnswer& answer = found->second;
  // A body of 100 bytes with FillTo 300 announces 300, the size after filling.
  const qint64 length = qMax<qint64>(answer.Body.size(), answer.FillTo);
  QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
  if (answer.SendLength) head += "Content-Length: " + QByteArray::number(length) + "\r\n";
  socket->write(head + "\r\n");
  // Stalling wins over trickling, and trickling over filling. The head has already announced the
  // full length, so the client keeps waiting for the rest. The flush comes before the hook, so
  // that the part to be sent is on its way when Stalled runs.
  if (answer.StallAfter >= 0) {
    Send(socket, answer.Body.left(answer.StallAfter));
    socket->flush();
    if (answer.Stalled) answer.Stalled();
    return;
  }
  if (answer.TrickleMs > 0) return Trickle(socket, answer);
  if (answer.FillTo > answer.Body.size()) return Fill(socket, answer);
  Send(socket, answer.Body);
  // Closing waits for the bytes still queued, so the end of the body is not lost.
  socket->disconnectFromHost();
}

void TestWebServer::Trickle(QTcpSocket* socket, const ServedAnswer& answer) {
  // The timer belongs to the socket and is deleted with it, so no piece is sent to a client that
  // has gone.
  auto* timer = new QTimer(socket);
  connect(timer, &QTimer::timeout, this,
          [this, socket, timer, body = answer.Body, piece = answer.TricklePiece, sent = qint64(0)]() mutable {
            Send(socket, body.mid(sent, piece));
            sent += piece;
            if (sent >= body.size()) {
              timer->stop();
              socket->disconnectFromHost();
            }
          });
  timer->start(answer.TrickleMs);
  if (answer.Trickling) answer.Trickling();
}

void TestWebServer::Fill(QTcpSocket* socket, const ServedAnswer& answer) {
  constexpr qint64 kChunk = 64 * 1024;
  constexpr qint64 kAhead = 4 * kChunk;
  // A line is 4 + 58 + 2 = 64 bytes, so 1024 lines make exactly one 64 KiB chunk and chunks join
  // without a broken line.
  QByteArray line = "pad=" + QByteArray(58, 'x') + "\r\n";
  const QByteArray filler = line.repeated(kChunk / line.size());
  // Shared, because each connection below holds its own copy of topUp and all copies must count
  // down the same number.
  auto remaining = std::make_shared<qint64>(answer.FillTo - answer.Body.size());
  auto* secure = qobject_cast<QSslSocket*>(socket);
  // Made only while little waits to go out, so the server holds no more than
  // a few chunks however slowly the client reads.
  auto topUp = [this, socket, secure, filler, remaining] {
    // On a secure connection, written bytes move on to a second, encrypted buffer; counting only
    // the first would let the data pile up there.
    const auto pending = [socket, secure] {
      return socket->bytesToWrite() + (secure != nullptr ? secure->encryptedBytesToWrite() : 0);
    };
    while (*remaining > 0 && pending() < kAhead) {
      const QByteArray chunk = filler.left(qMin<qint64>(*remaining, filler.size()));
      Send(socket, chunk);
      *remaining -= chunk.size();
    }
    // The value -1 marks the end, so that later signals for bytes written neither send nor
    // disconnect again.
    if (*remaining == 0) {
      *remaining = -1;
      socket->disconnectFromHost();
    }
  };
  connect(socket, &QTcpSocket::bytesWritten, this, topUp);
  if (secure != nullptr) connect(secure, &QSslSocket::encryptedBytesWritten, this, topUp);
  Send(socket, answer.Body);
  topUp();
}

void TestWebServer::Send(QTcpSocket* socket, const QByteArray& bytes) {
  socket->write(bytes);
  BytesSent += bytes.size();
}

// Listening makes the system pick a free port. Its number must be read before the close, after
// which serverPort gives 0.
std::uint16_t ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const std::uint16_t port = probe.serverPort();
  probe.close();
  return port;
}
