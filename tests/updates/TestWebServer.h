#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;
struct TestCertificate;

// What the server answers for one path.
struct ServedAnswer {
  QByteArray Body;
  bool SendLength = true;
  // When 0 or more, only that many bytes of the body are sent; the connection
  // then stays open and Stalled runs.
  qint64 StallAfter = -1;
  std::function<void()> Stalled;
  // When above 0, the body goes out in pieces of TricklePiece bytes, one every
  // TrickleMs, while the client stays connected; Trickling runs as the first
  // piece goes out.
  int TrickleMs = 0;
  qint64 TricklePiece = 1;
  std::function<void()> Trickling = {};
  // When larger than the body, key=value filler lines follow it up to this
  // many bytes in all, made as the client reads them.
  qint64 FillTo = 0;
};

// A small HTTP server on 127.0.0.1, plain or secure (with a certificate), run on
// the test's own thread: it answers GET requests by path (the query is ignored),
// 404 for a path it does not know, and closes each connection after its answer.
class TestWebServer : public QObject {
  Q_OBJECT

 public:
  // Secure when a certificate is given.
  explicit TestWebServer(const TestCertificate* certificate = nullptr);
  ~TestWebServer() override;

  // Listens on a free port; false when it cannot.
  bool Start();
  std::uint16_t Port() const;
  void Serve(const QString& path, ServedAnswer answer);

  // The request targets ("/path?query") and user agents, in order.
  QStringList Requests;
  QStringList UserAgents;
  // Body bytes handed to the connections so far.
  qint64 BytesSent = 0;

 private:
  void Accept();
  void Read(QTcpSocket* socket);
  void Answer(QTcpSocket* socket, const QByteArray& target);
  void Trickle(QTcpSocket* socket, const ServedAnswer& answer);
  void Fill(QTcpSocket* socket, const ServedAnswer& answer);
  void Send(QTcpSocket* socket, const QByteArray& bytes);

  std::unique_ptr<QTcpServer> server_;
  std::map<QString, ServedAnswer> answers_;
  std::map<QTcpSocket*, QByteArray> pending_;
};

// A loopback port that nothing listens on.
std::uint16_t ClosedPort();
