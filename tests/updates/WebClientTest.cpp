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
#include "updates/HttpTransfer.h"
#include "updates/TransferErrors.h"
#include "updates/TransferOnce.h"
#include "updates/WebClientSettings.h"

namespace {

const QString kTextPath = QStringLiteral("/notes.txt");
const QString kFilePath = QStringLiteral("/file.bin");

// The address carries neither scheme nor port, so the same string can be tried on the secure and
// on the plain server.
QString Address(const QString& path) { return QStringLiteral("127.0.0.1") + path; }

QByteArray Pattern(int size) {
  QByteArray bytes(size, '\0');
  // Values advance by 7 modulo 256 (3, 10, 17 and so on, with 255 at index 36 followed by 6), so
  // the sequence repeats only after 256 bytes and a lost or shifted piece shows in a comparison.
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

// Reads by path through a second handle, so it sees only what has reached the file, not what file_
// may still hold in its buffer. A file that cannot be opened reads as empty.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The peak resident memory of this process in KiB, and its reset to the
// present use (false where the system does not allow it).
qint64 PeakResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    // The label is six characters long, so mid(6) leaves the padded number and its unit. After
    // trimming, the number is the first piece before a space.
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}

bool ResetPeakResident() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  // 5 is the value Linux defines for setting the peak resident mark back; the lower values act on
  // page flags instead.
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

class WebClientTest : public UpdatesTest {
 protected:
  void SetUp() override {
    UpdatesTest::SetUp();
    plain_->Serve(kTextPath, {"served in plain", true, -1, {}});
    secure_->Serve(kTextPath, {"served securely", true, -1, {}});
    destination_ = GetTempFolder() + QStringLiteral("download.bin");
    file_.setFileName(destination_);
    // The download functions take a QFile rather than a path, so the file is opened here and stays
    // open while a test inspects it by name.
    ASSERT_TRUE(file_.open(QIODevice::ReadWrite));
  }

  QString destination_;
  QFile file_;
};

TEST_F(WebClientTest, SecureAnswerComesFirstWithTheUserAgent) {
  const DownloadedText answer = DownloadText(Address(kTextPath));
  EXPECT_EQ(answer.Text, QStringLiteral("served securely"));
  EXPECT_TRUE(answer.Secure);
  // An empty list shows that the secure answer was enough and no plain request was made beside it.
  EXPECT_TRUE(plain_->Requests.isEmpty());
  ASSERT_EQ(secure_->UserAgents.size(), 1);
  EXPECT_EQ(secure_->UserAgents.first(), BuildUserAgent());
  EXPECT_TRUE(BuildUserAgent().startsWith(QStringLiteral("Lumenstack/")));
}

TEST_F(WebClientTest, WithoutSecureTransportEveryRequestGoesStraightToPlain) {
  CurrentWebClientSettings().SecureTransportAvailable = false;
  const DownloadedText answer = DownloadText(Address(kTextPath));
  EXPECT_EQ(answer.Text, QStringLiteral("served in plain"));
  EXPECT_FALSE(answer.Secure);
  EXPECT_TRUE(secure_->Requests.isEmpty());
}

TEST_F(WebClientTest, RefusedSecurePortIsNotRetriedInPlain) {
  CurrentWebClientSettings().SecurePort = ClosedPort();
  QString text;
  std::int32_t error = 0;
  EXPECT_FALSE(TransferOnce(Address(kTextPath), true, nullptr, text, error, nullptr, nullptr, nullptr));
  EXPECT_TRUE(IsNetworkError(error)) << error;

  EXPECT_TRUE(DownloadText(Address(kTextPath)).Text.isEmpty());
  EXPECT_FALSE(DownloadFile(Address(kTextPath), file_, nullptr, nullptr, nullptr).Stored);
  EXPECT_TRUE(plain_->Requests.isEmpty());
}

TEST_F(WebClientTest, CertificateErrorIsRetriedInPlainForTextOnly) {
  CurrentWebClientSettings().ExtraTrustedCertificates.clear();
  QString text;
  std::int32_t error = 0;
  EXPECT_FALSE(TransferOnce(Address(kTextPath), true, nullptr, text, error, nullptr, nullptr, nullptr));
  EXPECT_EQ(error, kErrorCertificate);

  const DownloadedText answer = DownloadText(Address(kTextPath));
  EXPECT_EQ(answer.Text, QStringLiteral("served in plain"));
  EXPECT_FALSE(answer.Secure);

  plain_->Requests.clear();
  EXPECT_FALSE(DownloadFile(Address(kTextPath), file_, nullptr, nullptr, nullptr).Stored);
  EXPECT_TRUE(plain_->Requests.isEmpty());
  EXPECT_EQ(FileBytes(destination_), QByteArray());
}

TEST_F(WebClientTest, ErrorStatusIsAFailureAndLeavesTheFileEmpty) {
  EXPECT_TRUE(DownloadText(Address(QStringLiteral("/missing"))).Text.isEmpty());
  EXPECT_EQ(plain_->Requests.size(), 1);  // the plain retry after a failure that is not at network level
  file_.write("an older download");
  ASSERT_TRUE(file_.flush());
  EXPECT_FALSE(DownloadFile(Address(QStringLiteral("/missing")), file_, nullptr, nullptr, nullptr).Stored);
  EXPECT_EQ(FileBytes(destination_), QByteArray());
}

TEST_F(WebClientTest, AnswerWithoutLengthDownloadsAndLeavesBarAndLabelAlone) {
  const QByteArray body = Pattern(5000);
  secure_->Serve(kFilePath, {body, false, -1, {}});
  QProgressBar bar;
  bar.setRange(0, 7);
  bar.setValue(3);
  QLabel label(QStringLiteral("size unknown"));

  const DownloadedFile file = DownloadFile(Address(kFilePath), file_, &bar, &label, nullptr);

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

  ASSERT_TRUE(DownloadFile(Address(kFilePath), file_, &bar, &label, nullptr).Stored);

  EXPECT_EQ(label.text(), QStringLiteral("2 KB"));
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 100);
  EXPECT_EQ(bar.value(), 100);
  EXPECT_EQ(FileBytes(destination_), body);
}

TEST_F(WebClientTest, SizesRoundToWholeKilobytes) {
  EXPECT_EQ(FormatKilobytes(0), QStringLiteral("0 KB"));
  // 511 bytes lie just under half a kilobyte and round down. 1536 bytes below would give 1 if the
  // fraction were cut off instead of rounded.
  EXPECT_EQ(FormatKilobytes(511), QStringLiteral("0 KB"));
  EXPECT_EQ(FormatKilobytes(1536), QStringLiteral("2 KB"));
  // The expected number goes through QLocale because 1024 may carry a group separator, depending
  // on the locale.
  EXPECT_EQ(FormatKilobytes(1048576), QLocale().toString(1024) + QStringLiteral(" KB"));
}

TEST_F(WebClientTest, FileModeIsCancelledByTheFlagAndLeavesTheFileEmpty) {
  bool cancelled = true;  // left over from before: cleared as the transfer starts
  bool cleared = false;
  secure_->Serve(kFilePath, {Pattern(200000), true, 4096, [&] {
                               cleared = !cancelled;
                               cancelled = true;
                             }});
  QString text;
  std::int32_t error = 0;
  EXPECT_FALSE(TransferOnce(Address(kFilePath), true, &file_, text, error, nullptr, nullptr, &cancelled));
  EXPECT_TRUE(cleared);
  EXPECT_EQ(error, kErrorCancelled);
  EXPECT_EQ(FileBytes(destination_), QByteArray());
}

TEST_F(WebClientTest, StalledSecureRequestTimesOutAndIsNotRetriedInPlain) {
  CurrentWebClientSettings().StallTimeoutMs = 300;
  secure_->Serve(kTextPath, {"served securely", true, 0, {}});  // the head only, then nothing
  QString text;
  std::int32_t error = 0;
  EXPECT_FALSE(TransferOnce(Address(kTextPath), true, nullptr, text, error, nullptr, nullptr, nullptr));
  EXPECT_EQ(error, kErrorTimeout);

  EXPECT_TRUE(DownloadText(Address(kTextPath)).Text.isEmpty());
  EXPECT_TRUE(plain_->Requests.isEmpty());
}

TEST_F(WebClientTest, TrickledTextEndsAtItsDeadlineAndIsNotRetriedInPlain) {
  // One byte every 100 ms keeps the request from stalling for 6 seconds.
  CurrentWebClientSettings().TextDeadlineMs = 500;
  ServedAnswer trickled{"version=99.0.0\r\n" + QByteArray(44, '#'), true, -1, {}};
  trickled.TrickleMs = 100;
  secure_->Serve(kTextPath, trickled);
  QString text;
  std::int32_t error = 0;
  EXPECT_FALSE(TransferOnce(Address(kTextPath), true, nullptr, text, error, nullptr, nullptr, nullptr));
  EXPECT_EQ(error, kErrorTimeout);
  EXPECT_TRUE(text.isEmpty());

  EXPECT_TRUE(DownloadText(Address(kTextPath)).Text.isEmpty());
  EXPECT_TRUE(plain_->Requests.isEmpty());
}

TEST_F(WebClientTest, TextBeyondItsSizeLimitFailsWithoutGatheringInMemory) {
  constexpr qint64 kAnswerSize = 128 * 1024 * 1024;
  constexpr qint64 kMostGrowthKb = 32 * 1024;
  for (const bool sendLength : {true, false}) {
    SCOPED_TRACE(sendLength ? "announced length" : "no length");
    ServedAnswer huge{"version=99.0.0\r\n", sendLength, -1, {}};
    huge.FillTo = kAnswerSize;
    secure_->Serve(kTextPath, huge);
    plain_->Serve(kTextPath, huge);
    const bool peakReset = ResetPeakResident();
    const qint64 before = PeakResidentKb();
    QString text;
    std::int32_t error = 0;
    EXPECT_FALSE(TransferOnce(Address(kTextPath), true, nullptr, text, error, nullptr, nullptr, nullptr));
    EXPECT_EQ(error, kErrorBadResponse);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(DownloadText(Address(kTextPath)).Text.isEmpty());
    if (peakReset) {
      EXPECT_LT(PeakResidentKb() - before, kMostGrowthKb);
    }
    EXPECT_LT(secure_->BytesSent, kAnswerSize / 4);
  }
}

}  // namespace
