// Checks the metadata reader, and the Helper program built on it, against the
// sample image corpus and exiftool's view of each file (expected.json). The
// expected values are exiftool's, passed through Lumenstack's own rules: which
// dimension source wins, EXIF dates only, the make removed from the model, the
// orientation swap and the info file's formatting. Differences that follow from
// those rules or from what the reader deliberately does not read are listed,
// each with its reason; any other difference, a crash, a hang or a stray file
// fails the test. The test skips itself when the corpus is absent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "TestEnvironment.h"
#include "metadata/ImageMetadata.h"
#include "metadata/MetadataDate.h"
#include "shared/LocaleDates.h"
#include "shared/OleDate.h"

namespace {

constexpr int kHelperTimeoutMs = 30000;

enum class Field { Width, Height, Make, Model, Taken, Position, Orientation };
// The info file carries no orientation: Helper's runs compare the others.
constexpr Field kInfoFileFields[] = {Field::Width, Field::Height, Field::Make,
                                     Field::Model, Field::Taken,  Field::Position};
constexpr Field kReaderFields[] = {Field::Width, Field::Height,   Field::Make,       Field::Model,
                                   Field::Taken, Field::Position, Field::Orientation};

const char* FieldName(Field field) {
  switch (field) {
    case Field::Width:
      return "width";
    case Field::Height:
      return "height";
    case Field::Make:
      return "make";
    case Field::Model:
      return "model";
    case Field::Taken:
      return "taken";
    case Field::Position:
      return "position";
    case Field::Orientation:
      return "orientation";
  }
  return "";
}

// Differences from exiftool that are understood, by file and field.
struct KnownDifference {
  const char* file;
  Field field;
  const char* reason;
};

const KnownDifference kKnownDifferences[] = {
    {"corrupt_jpeg_truncated_in_app1.jpg", Field::Width,
     "exiftool gives up on the cut EXIF segment; the reader keeps what lies inside the file, "
     "PixelXDimension 640"},
    {"corrupt_jpeg_truncated_in_app1.jpg", Field::Height,
     "exiftool gives up on the cut EXIF segment; the reader keeps PixelYDimension 480"},
    {"corrupt_jpeg_truncated_in_app1.jpg", Field::Make,
     "exiftool gives up on the cut EXIF segment; IFD0's make lies inside the file"},
    {"corrupt_jpeg_truncated_in_app1.jpg", Field::Model,
     "exiftool gives up on the cut EXIF segment; IFD0's model lies inside the file"},
    {"corrupt_jpeg_truncated_in_app1.jpg", Field::Taken,
     "exiftool gives up on the cut EXIF segment; DateTimeOriginal lies inside the file"},
    {"corrupt_jpeg_truncated_in_app1.jpg", Field::Position,
     "exiftool gives up on the cut EXIF segment; the GPS IFD lies inside the file"},
    {"corrupt_jpeg_truncated_in_app1.jpg", Field::Orientation,
     "exiftool gives up on the cut EXIF segment; IFD0's Orientation 1 lies inside the file"},
    {"heif_sony_ilce1.HIF", Field::Orientation,
     "the EXIF block has no Orientation; the primary item's \"irot\" of 0 degrees, which decides in HEIF, gives 1"},
    {"jpeg_sony_slt_a58_uppercase_ext.JPG", Field::Orientation,
     "Orientation 1 stored as SLONG (type 9), which the reader's tag values (SHORT or LONG) do not take; upright "
     "either way"},
    {"jpeg_canon_eos_600d_gps_nw_mm.jpg", Field::Position,
     "no GPSAltitudeRef: exiftool makes no composite altitude, the reader takes 1960 m above sea "
     "level"},
    {"jpeg_derived_xmp_only_gps_attribute.jpg", Field::Position,
     "altitude only in XMP (exif:GPSAltitude); the reader takes latitude and longitude from XMP, "
     "not altitude"},
    {"raw_sony_a7m3_truncated_8k.arw", Field::Width,
     "the cut file ends before the raw image's SubIFD, so exiftool reports no size; the reader keeps the Exif "
     "IFD's PixelXDimension 6000, the size of the camera's JPEG"},
    {"raw_sony_a7m3_truncated_8k.arw", Field::Height,
     "the cut file ends before the raw image's SubIFD; the reader keeps the Exif IFD's PixelYDimension 4000"},
};

const KnownDifference* FindKnown(const QString& file, Field field) {
  for (const KnownDifference& known : kKnownDifferences) {
    if (file == QLatin1String(known.file) && field == known.field) {
      return &known;
    }
  }
  return nullptr;
}

struct Position {
  double Latitude = 0;
  double Longitude = 0;
  double Altitude = 0;
};

// What Lumenstack's rules make of exiftool's record for one file.
struct Expected {
  int Width = 0;
  int Height = 0;
  int Orientation = 0;
  QString Make;
  QString Model;
  std::optional<double> Taken;  // EXIF date as an OLE date
  std::optional<Position> Location;
};

int IntOf(const QJsonValue& value) { return value.isDouble() ? value.toInt() : 0; }

bool FromExif(const QJsonObject& record, const QString& field) {
  const QString group = record.value(field + QStringLiteral("Group")).toString();
  return group == QLatin1String("IFD0") || group == QLatin1String("ExifIFD");
}

std::optional<double> ExifDate(const QJsonObject& record, const QString& field, const char* group) {
  if (record.value(field + QStringLiteral("Group")).toString() != QLatin1String(group)) {
    return std::nullopt;
  }
  double date = 0;
  if (!ParseExifDate(record.value(field).toString(), date)) {
    return std::nullopt;
  }
  return date;
}

// exiftool's file types whose picture size the container gives: camera raw
// files (the size a raw converter puts out, exiftool's composite image size)
// and HEIF, AVIF and WebP files (the primary item's or the RIFF header's size).
const QStringList kRawTypes = {QStringLiteral("DNG"), QStringLiteral("CR2"), QStringLiteral("CR3"),
                               QStringLiteral("NEF"), QStringLiteral("NRW"), QStringLiteral("ARW"),
                               QStringLiteral("ORF"), QStringLiteral("RW2"), QStringLiteral("RAF"),
                               QStringLiteral("PEF"), QStringLiteral("SRW")};
const QStringList kHeaderSizeTypes = {QStringLiteral("HEIC"), QStringLiteral("HEIF"), QStringLiteral("AVIF"),
                                      QStringLiteral("WEBP"), QStringLiteral("Extended WEBP")};

// The container's size for the file types above; false for the others.
bool ContainerSize(const QJsonObject& record, Expected& expected) {
  const QString type = record.value(QStringLiteral("FileType")).toString();
  if (kRawTypes.contains(type)) {
    const QJsonArray size = record.value(QStringLiteral("CompositeImageSize")).toArray();
    expected.Width = size.size() == 2 ? size[0].toInt() : 0;
    expected.Height = size.size() == 2 ? size[1].toInt() : 0;
    return true;
  }
  if (kHeaderSizeTypes.contains(type)) {
    expected.Width = IntOf(record.value(QStringLiteral("ImageWidth")));
    expected.Height = IntOf(record.value(QStringLiteral("ImageHeight")));
    return true;
  }
  return false;
}

// The dimension rules of the formats without a container size.
void ExifOrHeaderSize(const QJsonObject& record, Expected& expected) {
  // PixelX/YDimension of the Exif IFD win, then IFD0's ImageWidth/ImageLength,
  // then the file header when either side is still unknown.
  const QJsonArray ifd0 =
      record.value(QStringLiteral("ImageDimsByGroup")).toObject().value(QStringLiteral("IFD0")).toArray();
  // ExifImageWidth/Height may come from XMP; only an EXIF block (a byte order) counts.
  const bool hasExif = record.value(QStringLiteral("ExifByteOrder")).isString();
  const int exifWidth = hasExif ? IntOf(record.value(QStringLiteral("ExifImageWidth"))) : 0;
  const int exifHeight = hasExif ? IntOf(record.value(QStringLiteral("ExifImageHeight"))) : 0;
  expected.Width = exifWidth > 0 ? exifWidth : (ifd0.size() == 2 ? ifd0[0].toInt() : 0);
  expected.Height = exifHeight > 0 ? exifHeight : (ifd0.size() == 2 ? ifd0[1].toInt() : 0);
  const QString group = record.value(QStringLiteral("ImageDimsGroup")).toString();
  const bool header = group == QLatin1String("File") || group == QLatin1String("PNG") ||
                      group == QLatin1String("GIF") || group == QLatin1String("RIFF");
  if ((expected.Width == 0 || expected.Height == 0) && header) {
    expected.Width = IntOf(record.value(QStringLiteral("ImageWidth")));
    expected.Height = IntOf(record.value(QStringLiteral("ImageHeight")));
  }
}

Expected ExpectedFrom(const QJsonObject& record) {
  Expected expected;
  if (!ContainerSize(record, expected)) {
    ExifOrHeaderSize(record, expected);
  }
  expected.Orientation = IntOf(record.value(QStringLiteral("Orientation")));

  if (FromExif(record, QStringLiteral("Make"))) {
    expected.Make = record.value(QStringLiteral("Make")).toString().trimmed();
  }
  if (FromExif(record, QStringLiteral("Model"))) {
    expected.Model = record.value(QStringLiteral("Model")).toString().trimmed();
  }
  if (!expected.Make.isEmpty() && expected.Model.startsWith(expected.Make, Qt::CaseInsensitive)) {
    expected.Model = expected.Model.mid(expected.Make.size()).trimmed();
  }

  // DateTimeOriginal, else IFD0's DateTime (exiftool's ModifyDate).
  expected.Taken = ExifDate(record, QStringLiteral("DateTimeOriginal"), "ExifIFD");
  if (!expected.Taken) {
    expected.Taken = ExifDate(record, QStringLiteral("ModifyDate"), "IFD0");
  }

  // EXIF or QuickTime coordinates, else XMP's.
  QJsonValue latitude = record.value(QStringLiteral("GPSLatitude"));
  QJsonValue longitude = record.value(QStringLiteral("GPSLongitude"));
  if (!latitude.isDouble() || !longitude.isDouble()) {
    latitude = record.value(QStringLiteral("XMP_GPSLatitude"));
    longitude = record.value(QStringLiteral("XMP_GPSLongitude"));
  }
  if (latitude.isDouble() && longitude.isDouble()) {
    expected.Location =
        Position{latitude.toDouble(), longitude.toDouble(), record.value(QStringLiteral("GPSAltitude")).toDouble(0.0)};
  }
  return expected;
}

// One file's observed values, in the same terms.
struct Observed {
  int Width = 0;
  int Height = 0;
  int Orientation = 0;
  QString Make;
  QString Model;
  std::optional<double> Taken;
  std::optional<Position> Location;
};

bool SamePosition(const std::optional<Position>& a, const std::optional<Position>& b) {
  if (a.has_value() != b.has_value()) {
    return false;
  }
  // The info file carries six decimals of degrees and one of metres.
  return !a || (std::abs(a->Latitude - b->Latitude) < 6e-7 && std::abs(a->Longitude - b->Longitude) < 6e-7 &&
                std::abs(a->Altitude - b->Altitude) < 0.051);
}

bool SameDate(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) * 86400.0 < 0.5);
}

QString DescribePosition(const std::optional<Position>& p) {
  return p ? QStringLiteral("%1 %2 %3")
                 .arg(p->Latitude, 0, 'f', 6)
                 .arg(p->Longitude, 0, 'f', 6)
                 .arg(p->Altitude, 0, 'f', 1)
           : QStringLiteral("none");
}

QString DescribeDate(const std::optional<double>& d) {
  return d ? QString::number(*d, 'f', 6) : QStringLiteral("none");
}

bool Agrees(Field field, const Expected& e, const Observed& o) {
  switch (field) {
    case Field::Width:
      return e.Width == o.Width;
    case Field::Height:
      return e.Height == o.Height;
    case Field::Make:
      return e.Make == o.Make;
    case Field::Model:
      return e.Model == o.Model;
    case Field::Taken:
      return SameDate(e.Taken, o.Taken);
    case Field::Position:
      return SamePosition(e.Location, o.Location);
    case Field::Orientation:
      return e.Orientation == o.Orientation;
  }
  return false;
}

// The value of one field of an expected or observed record.
template <typename Values>
QString Describe(Field field, const Values& values) {
  switch (field) {
    case Field::Width:
      return QString::number(values.Width);
    case Field::Height:
      return QString::number(values.Height);
    case Field::Make:
      return values.Make;
    case Field::Model:
      return values.Model;
    case Field::Taken:
      return DescribeDate(values.Taken);
    case Field::Position:
      return DescribePosition(values.Location);
    case Field::Orientation:
      return QString::number(values.Orientation);
  }
  return {};
}

QString CorpusDir() {
  const QByteArray fromEnv = qgetenv("LUMENSTACK_CORPUS_DIR");
  if (!fromEnv.isEmpty()) {
    return QString::fromLocal8Bit(fromEnv);
  }
  return testenv::SourceDir() + QStringLiteral("/../shared/corpus");
}

class Corpus : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = CorpusDir();
    QFile file(dir_ + QStringLiteral("/expected.json"));
    if (!file.open(QIODevice::ReadOnly)) {
      GTEST_SKIP() << "no image corpus at " << dir_.toStdString();
    }
    records_ = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("files")).toObject();
    ASSERT_FALSE(records_.isEmpty());
  }

  // Compares every file's observed values with the expected ones, prints the
  // agreement per field and fails on differences that are not known.
  template <typename Observe>
  void CompareAll(const char* title, std::span<const Field> fields, Observe observe) {
    std::map<Field, int> agreeing;
    int files = 0;
    for (auto it = records_.begin(); it != records_.end(); ++it) {
      const QString name = it.key();
      const Expected expected = ExpectedFrom(it.value().toObject());
      const std::optional<Observed> observed = observe(dir_ + QStringLiteral("/") + name, expected);
      if (!observed) {
        continue;  // the observer failed the test already
      }
      ++files;
      for (const Field field : fields) {
        if (Agrees(field, expected, *observed)) {
          ++agreeing[field];
          continue;
        }
        const QString want = Describe(field, expected);
        const QString got = Describe(field, *observed);
        if (const KnownDifference* known = FindKnown(name, field)) {
          std::printf("  known  %s %s: exiftool %s, here %s (%s)\n", qPrintable(name), FieldName(field),
                      qPrintable(want), qPrintable(got), known->reason);
        } else {
          ADD_FAILURE() << name.toStdString() << " " << FieldName(field) << ": expected " << want.toStdString()
                        << ", got " << got.toStdString();
        }
      }
    }
    std::printf("%s agreement over %d files:", title, files);
    for (const Field field : fields) {
      std::printf(" %s %d/%d", FieldName(field), agreeing[field], files);
    }
    std::printf("\n");
    EXPECT_EQ(files, records_.size());
  }

  QString dir_;
  QJsonObject records_;
};

TEST_F(Corpus, ReaderAgreesWithExiftool) {
  CompareAll("Reader", kReaderFields, [](const QString& path, const Expected&) -> std::optional<Observed> {
    const ImageInfo info = ReadImageMetadata(path);
    Observed observed{info.Width, info.Height, info.Orientation, info.Make, info.Model, std::nullopt, std::nullopt};
    if (info.DateTakenFound) {
      observed.Taken = info.DateTaken;
    }
    if (info.HasPosition) {
      observed.Location = Position{info.Latitude, info.Longitude, info.Altitude};
    }
    return observed;
  });
}

// The info file's lines as key and value; empty when Helper did not write it.
std::map<QString, QString> ReadInfoFile(const QString& path) {
  std::map<QString, QString> values;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return values;
  }
  const QString text = QString::fromUtf8(file.readAll());
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts)) {
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    if (bar > 0) {
      values[line.left(bar)] = line.mid(bar + 1);
    }
  }
  return values;
}

// The file times Helper may fall back on for the date taken, as OLE dates.
std::vector<double> FileTimes(const QString& path) {
  const QFileInfo info(path);
  std::vector<double> times;
  for (const QDateTime& time : {info.birthTime(), info.lastModified(), info.metadataChangeTime()}) {
    if (time.isValid()) {
      times.push_back(ToOleDate(time.toLocalTime()));
    }
  }
  return times;
}

bool IsOneOf(double date, const std::vector<double>& dates) {
  return std::any_of(dates.begin(), dates.end(),
                     [date](double other) { return std::abs(date - other) * 86400.0 < 1.0; });
}

QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QString Quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// Runs Helper on one image with two empty output files in a folder of their
// own and a private temporary folder; fails the test on a crash, a hang or a
// stray file. Returns the observed values, or none when the run failed.
std::optional<Observed> RunHelper(const QString& image, const Expected& expected) {
  const QString name = QFileInfo(image).fileName();
  const QString outputs = testenv::MakeDir(QStringLiteral("outputs"));
  const QString temp = testenv::MakeDir(QStringLiteral("tmp"));
  const QString thumbPath = outputs + QStringLiteral("/LSthumb");
  const QString infoPath = outputs + QStringLiteral("/LSinfo");
  QFile(thumbPath).open(QIODevice::WriteOnly);
  QFile(infoPath).open(QIODevice::WriteOnly);

  QProcess helper;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("TMPDIR"), temp);
  helper.setProcessEnvironment(environment);
  helper.setWorkingDirectory(temp);
  helper.start(testenv::BinDir() + QStringLiteral("/Helper"),
               {QStringLiteral("-process"), Quoted(image), QStringLiteral("-output"), Quoted(thumbPath),
                QStringLiteral("-outinfo"), Quoted(infoPath)});
  if (!helper.waitForFinished(kHelperTimeoutMs)) {
    helper.kill();
    helper.waitForFinished();
    ADD_FAILURE() << name.toStdString() << ": Helper did not finish within " << kHelperTimeoutMs << " ms";
    return std::nullopt;
  }
  if (helper.exitStatus() != QProcess::NormalExit) {
    ADD_FAILURE() << name.toStdString() << ": Helper crashed";
    return std::nullopt;
  }
  const QStringList left = FolderEntries(outputs);
  EXPECT_TRUE(left.size() <= 2 && FolderEntries(temp).isEmpty())
      << name.toStdString() << ": stray files " << left.join(QStringLiteral(", ")).toStdString() << " / "
      << FolderEntries(temp).join(QStringLiteral(", ")).toStdString();

  const std::map<QString, QString> info = ReadInfoFile(infoPath);
  Observed observed;
  if (info.empty()) {
    return observed;  // nothing usable: the caller's files are left as they were
  }
  const QImage thumbnail(thumbPath, "JPEG");
  EXPECT_EQ(thumbnail.size(), QSize(150, 150)) << name.toStdString() << ": thumbnail";

  auto value = [&info](const char* key) {
    const auto it = info.find(QLatin1String(key));
    return it == info.end() ? QString() : it->second;
  };
  observed.Width = value("width").toInt();
  observed.Height = value("height").toInt();
  // Helper swaps the sides for orientations 5 to 8 when it decoded a picture;
  // Qt always decodes JPEG files, so for them the swap is required.
  const bool turned = expected.Orientation >= 5 && expected.Orientation <= 8;
  const bool jpeg = image.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
  if (turned && (observed.Width != expected.Width || jpeg)) {
    std::swap(observed.Width, observed.Height);
  }
  observed.Make = value("make");
  observed.Model = value("model");

  double taken = 0;
  if (!LocaleTextToDate(value("taken"), taken)) {
    ADD_FAILURE() << name.toStdString() << ": taken does not read: " << value("taken").toStdString();
  } else if (expected.Taken || !IsOneOf(taken, FileTimes(image))) {
    observed.Taken = taken;  // without an EXIF date it must be a file time
  }

  const QString lat = value("lat"), lon = value("lon"), alt = value("alt");
  if (!lat.isEmpty() || !lon.isEmpty() || !alt.isEmpty()) {
    observed.Location = Position{lat.toDouble(), lon.toDouble(), alt.toDouble()};
  }
  return observed;
}

TEST_F(Corpus, HelperReportsWhatTheReaderFinds) {
  const QString helper = testenv::BinDir() + QStringLiteral("/Helper");
  if (!QFileInfo(helper).isExecutable()) {
    GTEST_SKIP() << "no Helper program at " << helper.toStdString();
  }
  const QStringList before = FolderEntries(dir_);
  CompareAll("Helper", kInfoFileFields, RunHelper);
  EXPECT_EQ(FolderEntries(dir_), before);
}

}  // namespace
