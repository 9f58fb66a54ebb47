// The viewer on files of the added formats: their pictures come from a Helper
// run in its render mode, upright and fitted; a damaged file or a missing
// Helper leaves the window with its label, never a crash of Lumenstack.

#include <cstdint>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>

#include "AddedFormatFixtures.h"
#include "BrowserFixture.h"
#include "JpegFixtures.h"
#include "TestEnvironment.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "browse/HelperRender.h"
#include "browse/ViewerDecode.h"
#include "browse/ViewerWindow.h"
#include "browse/frmViewer.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "platform/RunFolder.h"

namespace {

bool Reddish(QRgb pixel) { return qRed(pixel) > 160 && qBlue(pixel) < 100; }
bool Bluish(QRgb pixel) { return qBlue(pixel) > 160 && qRed(pixel) < 100; }

class ViewerAddedFormats : public BrowserTest {
 protected:
  void SetUp() override {
    BrowserTest::SetUp();
    const QString missing = fixtures::MissingEncoders();
    if (!missing.isEmpty()) GTEST_SKIP() << "encoders missing (scripts/install-deps): " << missing.toStdString();
    WireBrowse(Library());
    AppState.HelperPath = testenv::BinDir() + QStringLiteral("/Helper");
    folder_ = testenv::MakeDir(QStringLiteral("photos")) + QLatin1Char('/');
  }

  // A library row for the file of that name in the test's folder.
  std::int32_t AddRow(const QString& name, std::int32_t format) {
    FileRecord record;
    record.Name = name;
    record.Folder = folder_;
    record.Format = format;
    record.Size = static_cast<std::int32_t>(QFile(folder_ + name).size());
    record.DateTaken = 45000;
    const std::int32_t id = AddFileRecord(*Library().Database(), record);
    EXPECT_GT(id, 0);
    return id;
  }

  // A 90 x 60 picture, red above and blue below, tagged to be turned a quarter
  // clockwise, encoded as the kind of the name's extension.
  QString MakeTurned(const QString& name) {
    const QByteArray exif = fixtures::ExifBlock(6, 90, 60, "2024:05:06 07:08:09", "Testmaker", "Model 7");
    const QString jpeg =
        fixtures::WriteFile(QStringLiteral("turned.jpg"),
                            fixtures::WithApp1(fixtures::Encode(fixtures::TwoBands(90, 60, Qt::red, Qt::blue)), exif));
    EXPECT_TRUE(fixtures::EncodeFromJpeg(jpeg, folder_ + name)) << name.toStdString();
    return folder_ + name;
  }

  static frmViewer* OpenInViewer(std::int32_t fileId) {
    Windows().Viewer.OpenFile(fileId);
    QCoreApplication::processEvents();
    WaitForPictureDecodes();
    QCoreApplication::processEvents();
    return FindViewer();
  }

  static QLabel* Display(frmViewer* viewer) { return viewer->findChild<QLabel*>(QStringLiteral("imgDisplay")); }
  static QLabel* ErrorLabel(frmViewer* viewer) { return viewer->findChild<QLabel*>(QStringLiteral("lblViewerError")); }

  // Helper's files left in the run folder.
  static QStringList LeftInRunFolder() {
    return QDir(CurrentRunFolder()->Path()).entryList({QStringLiteral("LS*")}, QDir::Files | QDir::System);
  }

  QString folder_;
};

TEST_F(ViewerAddedFormats, PicturesComeUprightFromHelper) {
  const struct {
    const char* name;
    std::int32_t format;
  } cases[] = {{"turned.heic", kFormatHeif}, {"turned.avif", kFormatAvif}, {"turned.webp", kFormatWebp}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeTurned(QLatin1String(c.name));
    frmViewer* viewer = OpenInViewer(AddRow(QLatin1String(c.name), c.format));
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(ErrorLabel(viewer)->isVisible());
    const QImage shown = Display(viewer)->pixmap().toImage();
    // Upright 60 x 90: the stored top band is now on the right.
    ASSERT_EQ(shown.size(), QSize(60, 90));
    EXPECT_TRUE(Bluish(shown.pixel(8, 45))) << std::hex << shown.pixel(8, 45);
    EXPECT_TRUE(Reddish(shown.pixel(52, 45))) << std::hex << shown.pixel(52, 45);
    const QRect fitted = Display(viewer)->geometry();
    EXPECT_NEAR(fitted.height() * 2, fitted.width() * 3, 3);
    EXPECT_TRUE(LeftInRunFolder().isEmpty()) << LeftInRunFolder().join(u' ').toStdString();
  }
}

// The viewer's 100 % asks for the picture without an area: Helper then renders
// it whole, as for a smaller area it renders it fitted.
TEST_F(ViewerAddedFormats, WithoutAnAreaHelperRendersTheWholePicture) {
  const QString file = MakeTurned(QStringLiteral("whole.avif"));
  const struct {
    QSize area;
    QSize shown;
  } cases[] = {{QSize(20, 30), QSize(20, 30)}, {QSize(), QSize(60, 90)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area.width() << "x" << c.area.height());
    const UprightPicture upright = ViewerDecoderFor(file, c.area)();
    EXPECT_EQ(upright.Picture.size(), c.shown);
    EXPECT_EQ(upright.UprightSize, QSize(60, 90));
  }
  EXPECT_TRUE(LeftInRunFolder().isEmpty());
}

TEST_F(ViewerAddedFormats, ADamagedFileOrNoHelperShowsTheLabel) {
  const QString good = MakeTurned(QStringLiteral("good.heic"));
  QFile damaged(folder_ + QStringLiteral("damaged.heic"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  QFile source(good);
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  damaged.write(source.read(source.size() / 2));
  damaged.close();
  const std::int32_t damagedId = AddRow(QStringLiteral("damaged.heic"), kFormatHeif);
  const std::int32_t goodId = AddRow(QStringLiteral("good.heic"), kFormatHeif);

  const struct {
    const char* what;
    std::int32_t fileId;
    QString helper;
  } cases[] = {
      {"damaged file", damagedId, AppState.HelperPath},
      {"no Helper", goodId, QString()},
      {"Helper gone", goodId, testenv::MakeDir(QStringLiteral("gone")) + QStringLiteral("/Helper")},
  };
  const QString helper = AppState.HelperPath;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AppState.HelperPath = c.helper;
    frmViewer* viewer = OpenInViewer(c.fileId);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(Display(viewer)->pixmap().isNull());
    ASSERT_TRUE(ErrorLabel(viewer)->isVisible());
    EXPECT_EQ(ErrorLabel(viewer)->text(), GetText(TextId::CannotDisplayImage));
    EXPECT_TRUE(LeftInRunFolder().isEmpty());
  }
  AppState.HelperPath = helper;
}

}  // namespace
