#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QMenu>
#include <QObject>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include "browse/PropertyRows.h"
#include "browse/frmProperties.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/FileRecords.h"
#include "database/clsRowFile.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/Twips.h"
#include "shared/LocaleDates.h"

namespace {

std::shared_ptr<clsRowFile> CameraFile() {
  // Each call makes a new object, so a test may alter its copy freely. The size is exactly 1024 *
  // 1024, and the .75 of the date is three quarters of a day, 18:00.
  auto file = std::make_shared<clsRowFile>();
  file->ID = 4;
  file->Name = QStringLiteral("harbour.jpg");
  file->Path = QStringLiteral("/home/ann/photos/");
  file->Format = kFormatJpeg;
  file->Size = 1048576;
  file->Width = 4000;
  file->Height = 3000;
  file->DateTaken = 45123.75;
  file->Make = QStringLiteral("Acme");
  file->Model = QStringLiteral("Lens 5");
  file->Longitude = -4.5;
  file->Latitude = 48.25;
  file->Altitude = 12;
  return file;
}

// A window that shows a file, as the browsers and the viewer do.
class FileShowingWindow : public QObject, public FileSource {
 public:
  explicit FileShowingWindow(std::shared_ptr<clsRowFile> file) : file_(std::move(file)) {}
  std::shared_ptr<clsRowFile> SelectedFile() const override { return file_; }

 private:
  std::shared_ptr<clsRowFile> file_;
};

// The result is a plain QObject because that is what Display() receives; it has to find out by
// itself whether the object can supply a file.
std::unique_ptr<QObject> SourceOf(const std::shared_ptr<clsRowFile>& file) {
  return std::make_unique<FileShowingWindow>(file);
}

class PropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables come before the window, which takes its captions and labels from them.
    ASSERT_TRUE(LoadConstTable());
    ASSERT_TRUE(LoadTextTable(1));
    window_ = std::make_unique<frmProperties>();
    window_->show();
    list_ = window_->findChild<QTableWidget*>(QStringLiteral("lvwDetails"));
    ASSERT_NE(list_, nullptr);
  }

  QStringList Column(int column) const {
    QStringList texts;
    // Every cell in the column must have an item, an empty value included, as the item is used
    // without a check.
    for (int row = 0; row < list_->rowCount(); ++row) texts << list_->item(row, column)->text();
    return texts;
  }

  // Right-clicks a cell (row -1: below the last row) and chooses Copy when
  // the menu opens; whether it opened.
  bool CopyThroughMenu(int row, int column) {
    // For row -1 the point is two pixels above the bottom edge of the viewport. That is below the
    // last row only if the window is tall enough, so the test has to enlarge it first.
    const QPoint where = row < 0 ? QPoint(list_->columnWidth(0) / 2, list_->viewport()->height() - 2)
                                 : list_->visualItemRect(list_->item(row, column)).center();
    QTest::mouseClick(list_->viewport(), Qt::RightButton, {}, where);
    auto* menu = window_->findChild<QMenu*>(QStringLiteral("mnuContext"));
    // This is read straight after the click, so the menu must open without blocking; a menu that
    // ran its own loop would keep mouseClick() from returning.
    const bool opened = menu->isVisible();
    if (opened) {
      menu->findChild<QAction*>(QStringLiteral("mnuCopy"))->trigger();
      // A menu left open would make the next call report that it had opened.
      menu->hide();
    }
    return opened;
  }

  std::unique_ptr<frmProperties> window_;
  // Owned by window_ and gone with it.
  QTableWidget* list_ = nullptr;
};

TEST_F(PropertiesTest, ListsTheElevenRowsOfAFileWithAndWithoutCameraAndPosition) {
  const QString point = QLocale().decimalPoint();
  const std::shared_ptr<clsRowFile> withAll = CameraFile();
  const std::shared_ptr<clsRowFile> bare = CameraFile();
  bare->Make.clear();
  bare->Model.clear();
  // Position values are optional: a reset one gives an empty text and not 0, which would be a real
  // coordinate.
  bare->Longitude.reset();
  bare->Latitude.reset();
  bare->Altitude.reset();
  // A format number without a name is shown as "Unknown".
  bare->Format = 10;

  const QStringList labels = {
      GetText(TextId::NameProperty),       GetText(TextId::FolderProperty),      GetText(TextId::FormatProperty),
      GetText(TextId::SizeProperty),       GetText(TextId::DimensionsProperty),  GetText(TextId::DateTakenProperty),
      GetText(TextId::CameraMakeProperty), GetText(TextId::CameraModelProperty), GetText(TextId::LongitudeProperty),
      GetText(TextId::LatitudeProperty),   GetText(TextId::AltitudeProperty)};
  // 1048576 bytes are exactly one megabyte, written with two decimals, so "1.00" where the locale
  // uses a point.
  const QString size = "1" + point + "00 " + GetText(TextId::MegabytesUnit);
  const QString date = DateToLocaleText(45123.75);
  const struct {
    const char* what;
    std::shared_ptr<clsRowFile> file;
    QStringList values;
  } cases[] = {
      {"camera and position",
       withAll,
       {"harbour.jpg", "/home/ann/photos/", "JPEG", size, "4000x3000", date, "Acme", "Lens 5", "-4" + point + "5",
        "48" + point + "25", "12"}},
      {"neither", bare, {"harbour.jpg", "/home/ann/photos/", "Unknown", size, "4000x3000", date, "", "", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto source = SourceOf(c.file);
    window_->Display(source.get());
    EXPECT_EQ(Column(0), labels);
    EXPECT_EQ(Column(1), c.values);
    // The folder can be longer than its column, so the whole text must also be in the tooltip.
    EXPECT_EQ(list_->item(1, 1)->toolTip(), c.values[1]);
  }
  EXPECT_EQ(list_->horizontalHeaderItem(0)->text(), GetText(TextId::PropertyColumn));
  EXPECT_EQ(list_->horizontalHeaderItem(1)->text(), GetText(TextId::ValueColumn));
  EXPECT_EQ(window_->windowTitle(), GetText(TextId::PropertiesCaption));
}

TEST_F(PropertiesTest, TheAddedFormatsShowTheirNameAndARawFileItsKind) {
  const struct {
    const char* name;
    std::int32_t format;
    const char* shown;
  } cases[] = {
      {"phone.heic", kFormatHeif, "HEIF"},
      {"web.avif", kFormatAvif, "AVIF"},
      {"page.webp", kFormatWebp, "WebP"},
      {"shot.CR3", kFormatRaw, "RAW (Canon CR3)"},
      {"shot.nef", kFormatRaw, "RAW (Nikon NEF)"},
      {"shot.dng", kFormatRaw, "RAW (DNG)"},
      {"shot.RW2", kFormatRaw, "RAW (Panasonic RW2)"},
      {"shot.raf", kFormatRaw, "RAW (Fujifilm RAF)"},
      {"renamed.tif", kFormatRaw, "RAW"},
  };
  for (const auto& c : cases) {
    const std::shared_ptr<clsRowFile> file = CameraFile();
    file->Name = QString::fromLatin1(c.name);
    file->Format = c.format;
    EXPECT_EQ(PropertyRowsOf(*file)[2].Value, QString::fromLatin1(c.shown)) << c.name;
  }
}

TEST_F(PropertiesTest, EveryLabelShowsWholeInEitherLanguage) {
  const auto source = SourceOf(CameraFile());
  // The room an item view keeps on each side of its text before it elides it.
  const int margins = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1);
  for (const int language : {1, 2}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(LoadTextTable(language));
    // Loading a table does not alter a window that is already open; its texts have to be
    // refreshed.
    window_->RefreshText();
    window_->Display(source.get());
    const QFontMetrics metrics(list_->font());
    for (const QString& label : Column(0)) {
      EXPECT_LE(metrics.horizontalAdvance(label) + margins, list_->columnWidth(0)) << label.toStdString();
    }
    EXPECT_GE(list_->columnWidth(0), TwipsToPixels(1400));
    // The value column gets what the label column leaves, less a fixed 90 twips, so a longer label
    // in one language narrows it.
    EXPECT_EQ(list_->columnWidth(1), list_->width() - list_->columnWidth(0) - TwipsToPixels(90));
  }
}

TEST_F(PropertiesTest, SizesTakeTheirUnitAtEachPowerOfTwo) {
  const QString point = QLocale::system().decimalPoint();
  const struct {
    std::int32_t bytes;
    QString shown;
  } cases[] = {
      {1023, "1023 " + GetText(TextId::BytesUnit)},
      {1024, "1" + point + "0 " + GetText(TextId::KilobytesUnit)},
      {1048576, "1" + point + "00 " + GetText(TextId::MegabytesUnit)},
  };
  for (const auto& c : cases) {
    std::shared_ptr<clsRowFile> file = CameraFile();
    file->Size = c.bytes;
    EXPECT_EQ(PropertyRowsOf(*file)[3].Value, c.shown) << c.bytes;
  }
}

TEST_F(PropertiesTest, FollowsWhicheverWindowAsksAndIgnoresOneWithoutAFile) {
  const auto source = SourceOf(CameraFile());
  window_->Display(source.get());
  ASSERT_EQ(list_->rowCount(), 11);

  // A window that knows nothing of files leaves the rows as they are.
  QObject stranger;
  window_->Display(&stranger);
  EXPECT_EQ(list_->rowCount(), 11);
  ASSERT_NE(window_->File(), nullptr);

  // A window showing no file (the main window) empties them, as does none.
  const auto empty = SourceOf(nullptr);
  window_->Display(empty.get());
  EXPECT_EQ(list_->rowCount(), 0);
  EXPECT_EQ(window_->File(), nullptr);
  // Fills the rows again, so that the null source that follows has something to empty.
  window_->Display(source.get());
  window_->Display(nullptr);
  EXPECT_EQ(list_->rowCount(), 0);
}

TEST_F(PropertiesTest, CopyPutsTheTextUnderThePointerOnTheClipboard) {
  // Room below the last row.
  window_->resize(400, 700);
  const auto source = SourceOf(CameraFile());
  window_->Display(source.get());
  QClipboard* clipboard = QGuiApplication::clipboard();

  clipboard->setText(QStringLiteral("before"));
  // Row 6 is the camera make.
  EXPECT_TRUE(CopyThroughMenu(6, 1));
  EXPECT_EQ(clipboard->text(), QStringLiteral("Acme"));
  // The right click also moves the current row to the one under the pointer.
  EXPECT_EQ(list_->currentRow(), 6);
  EXPECT_TRUE(CopyThroughMenu(2, 0));
  EXPECT_EQ(clipboard->text(), GetText(TextId::FormatProperty));

  // Nothing under the pointer: no menu.
  clipboard->setText(QStringLiteral("before"));
  // The marker text was set again just before, so a copy made without a menu would be noticed.
  EXPECT_FALSE(CopyThroughMenu(-1, 0));
  EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

  // An empty value leaves the clipboard as it was.
  std::shared_ptr<clsRowFile> noCamera = CameraFile();
  noCamera->Make.clear();
  const auto bare = SourceOf(noCamera);
  window_->Display(bare.get());
  // The menu still opens over an empty value; only the copying is left out.
  EXPECT_TRUE(CopyThroughMenu(6, 1));
  EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
}

TEST_F(PropertiesTest, EscapeClosesItAndItKeepsAMinimumSize) {
  // Far below the minimum on both sides, so the checks see the limits and not the size asked for.
  window_->resize(20, 10);
  QCoreApplication::processEvents();
  EXPECT_GE(window_->width(), TwipsToPixels(3000));
  EXPECT_GE(window_->height(), TwipsToPixels(1500));
  // The list fills the window; the value column takes the room the label leaves.
  EXPECT_EQ(list_->columnWidth(0), TwipsToPixels(1400));
  EXPECT_EQ(list_->columnWidth(1), list_->width() - TwipsToPixels(1400) - TwipsToPixels(90));

  // Pressed in the list, the key reaches the window.
  QTest::keyClick(list_, Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
  // Closing deletes it.
  window_.release();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
