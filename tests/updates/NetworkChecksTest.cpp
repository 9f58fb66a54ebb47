/*
 * Checks the small decisions behind a web request: which host an address names, whether something
 * listens there, which error codes count as network failures and whether secure transport can be
 * used. The cases are short tables of inputs, except that the reachability test opens a real
 * listener on loopback.
 */
#include <cstdint>

#include <QSslSocket>

#include <gtest/gtest.h>

#include "TestWebServer.h"
#include "updates/NetworkChecks.h"
#include "updates/TransferErrors.h"

namespace {

TEST(NetworkChecksTest, HostIsCutFromTheAddress) {
  const struct {
    const char* address;
    const char* host;
  } cases[] = {
      {"www.example.invalid/update/latest", "www.example.invalid"},
      {"https://www.example.invalid/update", "www.example.invalid"},
      {"127.0.0.1:8443/update", "127.0.0.1"},
      {"http://127.0.0.1:8080", "127.0.0.1"},
      {"host.invalid?v=1.0", "host.invalid?v=1.0"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(HostOfAddress(QString::fromLatin1(c.address)), QLatin1String(c.host));
}

TEST(NetworkChecksTest, OnlyTheFiveNetworkLevelFailuresStopARetry) {
  for (std::int32_t code : {12002, 12007, 12029, 12030, 12031}) EXPECT_TRUE(IsNetworkError(code)) << code;
  // 12028 and 12032 lie right beside accepted codes, so a check widened to a range around 12029 to
  // 12031 would fail here.
  for (std::int32_t code : {0, 12001, 12017, 12028, 12032, kErrorCertificate, kErrorBadResponse, kErrorFileWrite}) {
    EXPECT_FALSE(IsNetworkError(code)) << code;
  }
}

TEST(NetworkChecksTest, RefusedConnectionsAndTimeOutsAreNetworkErrors) {
  EXPECT_EQ(TransferErrorCode(QNetworkReply::ConnectionRefusedError), 12029);
  EXPECT_EQ(TransferErrorCode(QNetworkReply::TimeoutError), 12002);
  EXPECT_EQ(TransferErrorCode(QNetworkReply::HostNotFoundError), 12007);
  EXPECT_EQ(TransferErrorCode(QNetworkReply::RemoteHostClosedError), 12030);
  // A failed TLS handshake or a missing page means that the host did answer, so neither may map to
  // one of the five network codes.
  EXPECT_FALSE(IsNetworkError(TransferErrorCode(QNetworkReply::SslHandshakeFailedError)));
  EXPECT_FALSE(IsNetworkError(TransferErrorCode(QNetworkReply::ContentNotFoundError)));
}

TEST(NetworkChecksTest, HostIsReachableOnlyWhereSomethingListens) {
  TestWebServer server;
  ASSERT_TRUE(server.Start());
  EXPECT_TRUE(IsHostReachable(QStringLiteral("127.0.0.1/update"), server.Port(), 5000));
  EXPECT_FALSE(IsHostReachable(QStringLiteral("127.0.0.1/update"), ClosedPort(), 5000));
  // The port is open here, so only the empty host can make this fail.
  EXPECT_FALSE(IsHostReachable(QString(), server.Port(), 5000));
}

TEST(NetworkChecksTest, SecureTransportNeedsACurrentSystemAndTheTlsBackend) {
  // On both number ranges the border is tested from each side: 9 and 103 are refused, 10 and 104
  // accepted. The unknown system, 0, counts as supported.
  for (std::int32_t os : {1, 5, 9, 101, 103}) EXPECT_FALSE(SystemSupportsSecureTransport(os)) << os;
  for (std::int32_t os : {0, 10, 14, 104, 111}) EXPECT_TRUE(SystemSupportsSecureTransport(os)) << os;
  ASSERT_TRUE(QSslSocket::supportsSsl()) << "the TLS backend of Qt Network does not load";
  EXPECT_TRUE(ProbeSecureTransport());
}

TEST(NetworkChecksTest, LoopbackHostsNeedNoNetwork) {
  for (const char* host : {"127.0.0.1", "localhost", "::1", "127.8.9.10"}) {
    EXPECT_TRUE(IsLoopbackHost(QString::fromLatin1(host))) << host;
  }
  for (const char* host : {"www.example.invalid", "192.0.2.1", ""}) {
    EXPECT_FALSE(IsLoopbackHost(QString::fromLatin1(host))) << host;
  }
}

}  // namespace
