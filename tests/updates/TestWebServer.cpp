#include "TestWebServer.h"

#include <utility>

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include "TestCertificate.h"

namespace {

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
  connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, &TestWebServer::Accept);
  return server_->listen(QHostAddress::LocalHost);
}

std::uint16_t TestWebServer::Port() const { return server_->serverPort(); }

void TestWebServer::Serve(const QString& path, ServedAnswer answer) { answers_[path] = std::move(answer); }

void TestWebServer::Accept() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->bytesAvailable() > 0) Read(socket);
  }
}

void TestWebServer::Read(QTcpSocket* socket) {
  QByteArray& request = pending_[socket];
  request += socket->readAll();
  if (!request.contains("\r\n\r\n")) return;
  const QByteArray target = request.left(request.indexOf("\r\n")).split(' ').value(1);
  Requests << QString::fromLatin1(target);
  UserAgents << QString::fromUtf8(HeaderValue(request, "User-Agent"));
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
  QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
  if (answer.SendLength) head += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n";
  socket->write(head + "\r\n");
  if (answer.StallAfter >= 0) {
    socket->write(answer.Body.left(answer.StallAfter));
    socket->flush();
    if (answer.Stalled) answer.Stalled();
    return;
  }
  socket->write(answer.Body);
  socket->disconnectFromHost();
}

std::uint16_t ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  const std::uint16_t port = probe.serverPort();
  probe.close();
  return port;
}
