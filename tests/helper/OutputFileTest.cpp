/*
 * Runs the same checks over SaveJPG and WriteTextFile through the kWriters table: a new file is
 * private to its owner, an existing name is refused, and a failed write leaves nothing behind. The
 * tests change process-wide settings, namely the umask and the file size limit, and put them back
 * before moving on. A last test makes only the JPEG encoder fail.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "JpegFixtures.h"
#include "TestEnvironment.h"
#include "helper/InfoFile.h"
#include "helper/ThumbnailMaker.h"

namespace {

// Helper's two output writers, each writing one small file at a path.
struct Writer {
  const char* name;
  std::function<bool(const QString&)> write;
};

// Each output must exceed the 4 bytes FullDisk permits, or the write would succeed there. The text
// is 9 bytes long.
const Writer kWriters[] = {
    {"SaveJPG", [](const QString& path) { return SaveJPG(fixtures::Noise(150, 150, 7), path, 40); }},
    {"WriteTextFile", [](const QString& path) { return WriteTextFile(path, QStringLiteral("width|1\r\n")); }},
};

int ModeOf(const QString& path) {
  struct stat info {};
  // lstat describes a link itself rather than its target. The failure value -1 cannot equal a
  // mode.
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : -1;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Files written while it lives may not grow past a few bytes, as on a full disk:
// writes beyond fail with EFBIG instead of raising SIGXFSZ.
class FullDisk {
 public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // By default this signal ends the process, so it is ignored before the limit is lowered.
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    // Starting from the old values keeps the hard limit, without which the destructor could not
    // raise the soft limit again.
    rlimit small = previous_;
    small.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler a second time.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit previous_{};
  decltype(SIG_DFL) previousHandler_ = SIG_DFL;
};

TEST(OutputFile, WritersMakeANewFileReadableByItsOwnerOnly) {
  // This mask would turn a plain 0666 request into 0644, so finding 0600 shows that the writer
  // itself asks for less.
  const mode_t previousMask = ::umask(022);
  for (const Writer& writer : kWriters) {
    const QString path = testenv::MakeDir(QStringLiteral("out")) + QStringLiteral("/LSout");
    EXPECT_TRUE(writer.write(path)) << writer.name;
    EXPECT_EQ(ModeOf(path), 0600) << writer.name;
  }
  ::umask(previousMask);
}

TEST(OutputFile, WritersNeverWriteThroughWhatIsAlreadyThere) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    const QString folder = testenv::MakeDir(QStringLiteral("out"));
    const QString victim = folder + QStringLiteral("/victim");
    QFile file(victim);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("someone's data");
    file.close();

    // A link planted under the output name, to a file or to nothing yet.
    const QString link = folder + QStringLiteral("/LSlink");
    const QString dangling = folder + QStringLiteral("/LSdangling");
    ASSERT_TRUE(QFile::link(victim, link));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/made-by-the-write"), dangling));
    // Opening the dangling link in the ordinary way would create its target, so both the refusal
    // and the absence of that target are checked.
    EXPECT_FALSE(writer.write(link));
    EXPECT_FALSE(writer.write(dangling));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/made-by-the-write")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // A file already there, under its own name.
    EXPECT_FALSE(writer.write(victim));
    // Read after all the attempts, so this also covers the write through the link.
    EXPECT_EQ(ReadAll(victim), QByteArray("someone's data"));
  }
}

TEST(OutputFile, WritersLeaveNoFileOnAFullDisk) {
  for (const Writer& writer : kWriters) {
    const QString path = testenv::MakeDir(QStringLiteral("out")) + QStringLiteral("/LSout");
    bool written = true;
    {
      // The braces end the limit before the checks, whose own output may go to a file.
      const FullDisk full;
      written = writer.write(path);
    }
    EXPECT_FALSE(written) << writer.name;
    EXPECT_FALSE(QFileInfo::exists(path)) << writer.name;
  }
}

TEST(OutputFile, EncoderFailureLeavesNoThumbnailFile) {
  // Wider than any JPEG can be (65500 pixels).
  QImage tooWide(65501, 1, QImage::Format_RGB32);
  tooWide.fill(Qt::gray);
  const QString path = testenv::MakeDir(QStringLiteral("out")) + QStringLiteral("/LSthumb");
  // At one pixel high the image stays small, so the width is what makes the encoder fail.
  EXPECT_FALSE(SaveJPG(tooWide, path, 40));
  EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
