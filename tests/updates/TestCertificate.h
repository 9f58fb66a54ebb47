#pragma once

#include <QSslCertificate>
#include <QSslKey>

// A self-signed certificate for 127.0.0.1 with its private key, made once per
// test program with the openssl command. Null when it could not be made.
struct TestCertificate {
  QSslCertificate Certificate;
  QSslKey Key;
};

const TestCertificate& LoopbackCertificate();
