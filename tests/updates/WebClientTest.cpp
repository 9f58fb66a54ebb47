#include <cstdint>

#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "UpdatesFixture.h"
#include "core/ApplicationState.h"
#include "shared/FileUtilities.h"
#include "updates/DownloadProgress.h"
#include "updates/Downloads.h"
#include "updates/TransferErrors.h"
#include "updates/TransferOnce.h"
#include "updates/UserAgent.h"
#include "updates/WebClientSettings.h"

namespace {

const QString kTextPath = QStringLiteral("/notes.txt");
const QString kFilePath = QStringLiteral("/file.bin");

QString Address(const QString& path) { return QStringLiteral("127.0.0.1") + path; }

QByteArray Pattern(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WebClientTest : public UpdatesTest {
 protected:
  void SetUp() override {
    UpdatesTest::SetUp();
    plain_->Serve(kTextPath, {"served in plain", true, -1, {}});
    secure_->Serve(kTextPath, {"served securely", true, -1, {}});
    destination_ = GetTempFolder() + QStringLiteral("download.bin");
  }

  QString destination_;
};

TEST_F(WebClientTest, SecureAnswerComesFirstWithTheUserAgent) {
  const DownloadedText answer = DownloadText(Address(kTextPath));
  EXPECT_EQ(answer.Text, QStringLiteral("served securely"));
  EXPECT_TRUE(answer.Secure);
  EXPECT_TRUE(plain_->Requests.isEmpty());
  ASSERT_EQ(secure_->UserAgents.size(), 1);
  EXPECT_EQ(secure_->UserAgents.first(), BuildUserAgent());
  EXPECT_TRUE(BuildUserAgent().startsWith(QStringLiteral("Lumenstack/")));
}

TEST_F(WebClientTest, WithoutSecureTransportEveryRequestGoesStraightToPlain) {
  AppState.SecureTransportAvailable = false;
  const DownloadedText answer = DownloadText(Address(kTextPath));
  EXPECT_EQ(answer.Text, QStringLiteral("served in plain"));
  EXPECT_FALSE(answer.Secure);
  EXPECT_TRUE(secure_->Requests.isEmpty());
}

TEST_F(WebClientTest, RefusedSecurePortIsNotRetriedInPlain) {
  CurrentWebClientSettings().SecurePort = ClosedPort();
  QString text;
  std::int32_t error = 0;
  EXPECT_FALSE(TransferOnce(Address(kTextPath), true, QString(), text, error, nullptr, nullptr));
  EXPECT_TRUE(IsNetworkError(error)) << error;

  EXPECT_TRUE(DownloadText(Address(kTextPath)).Text.isEmpty());
  EXPECT_FALSE(DownloadFile(Address(kTextPath), destination_, nullptr, nullptr).Stored);
  EXPECT_TRUE(plain_->Requests.isEmpty());
}

TEST_F(WebClientTest, CertificateErrorIsRetriedInPlainForTextOnly) {
  CurrentWebClientSettings().ExtraTrustedCertificates.clear();
  QString text;
  std::int32_t error = 0;
  EXPECT_FALSE(TransferOnce(Address(kTextPath), true, QString(), text, error, nullptr, nullptr));
  EXPECT_EQ(error, kErrorCertificate);

  const DownloadedText answer = DownloadText(Address(kTextPath));
  EXPECT_EQ(answer.Text, QStringLiteral("served in plain"));
  EXPECT_FALSE(answer.Secure);

  plain_->Requests.clear();
  EXPECT_FALSE(DownloadFile(Address(kTextPath), destination_, nullptr, nullptr).Stored);
  EXPECT_TRUE(plain_->Requests.isEmpty());
  EXPECT_FALSE(QFile::exists(destination_));
}

TEST_F(WebClientTest, ErrorStatusIsAFailureAndLeavesNoFile) {
  EXPECT_TRUE(DownloadText(Address(QStringLiteral("/missing"))).Text.isEmpty());
  EXPECT_EQ(plain_->Requests.size(), 1);  // the plain retry after a failure that is not at network level
  QFile old(destination_);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an older download");
  old.close();
  EXPECT_FALSE(DownloadFile(Address(QStringLiteral("/missing")), destination_, nullptr, nullptr).Stored);
  EXPECT_FALSE(QFile::exists(destination_));
}

TEST_F(WebClientTest, AnswerWithoutLengthDownloadsAndLeavesBarAndLabelAlone) {
  const QByteArray body = Pattern(5000);
  secure_->Serve(kFilePath, {body, false, -1, {}});
  QProgressBar bar;
  bar.setRange(0, 7);
  bar.setValue(3);
  QLabel label(QStringLiteral("size unknown"));

  const DownloadedFile file = DownloadFile(Address(kFilePath), destination_, &bar, &label);

  EXPECT_TRUE(file.Stored);
  EXPECT_TRUE(file.Secure);
  EXPECT_EQ(FileBytes(destination_), body);
  EXPECT_EQ(bar.maximum(), 7);
  EXPECT_EQ(bar.value(), 3);
  EXPECT_EQ(label.text(), QStringLiteral("size unknown"));
}

TEST_F(WebClientTest, AnnouncedLengthShowsOnBarAndLabel) {
  const QByteArray body = Pattern(1536);
  secure_->Serve(kFilePath, {body, true, -1, {}});
  QProgressBar bar;
  QLabel label;

  ASSERT_TRUE(DownloadFile(Address(kFilePath), destination_, &bar, &label).Stored);

  EXPECT_EQ(label.text(), QStringLiteral("2 KB"));
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 100);
  EXPECT_EQ(bar.value(), 100);
  EXPECT_EQ(FileBytes(destination_), body);
}

TEST_F(WebClientTest, SizesRoundToWholeKilobytes) {
  EXPECT_EQ(FormatKilobytes(0), QStringLiteral("0 KB"));
  EXPECT_EQ(FormatKilobytes(511), QStringLiteral("0 KB"));
  EXPECT_EQ(FormatKilobytes(1536), QStringLiteral("2 KB"));
  EXPECT_EQ(FormatKilobytes(1048576), QLocale().toString(1024) + QStringLiteral(" KB"));
}

TEST_F(WebClientTest, FileModeIsCancelledByTheFlagAndLeavesNoFile) {
  secure_->Serve(kFilePath, {Pattern(200000), true, 4096, [] { AppState.DownloadCancelled = true; }});
  QString text;
  std::int32_t error = 0;
  EXPECT_FALSE(TransferOnce(Address(kFilePath), true, destination_, text, error, nullptr, nullptr));
  EXPECT_EQ(error, kErrorCancelled);
  EXPECT_FALSE(QFile::exists(destination_));
}

}  // namespace
