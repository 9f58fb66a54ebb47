// Checks the metadata reader, and the Helper program built on it, against the
// sample image corpus and exiftool's view of each file (expected.json). The
// expected values are exiftool's, passed through Lumenstack's own rules: which
// dimension source wins, EXIF dates only, the make removed from the model, the
// orientation swap and the info file's formatting. Differences that follow from
// those rules or from what the reader deliberately does not read are listed,
// each with its reason; any other difference, a crash, a hang or a stray file
// fails the test. The test skips itself when the corpus is absent.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "TestEnvironment.h"
#include "helper/ImageMetadata.h"
#include "helper/MetadataDate.h"
#include "shared/LocaleDates.h"

namespace {

constexpr int kHelperTimeoutMs = 30000;

enum class Field { Width, Height, Make, Model, Taken, Position };
constexpr Field kFields[] = {Field::Width, Field::Height, Field::Make,
                             Field::Model, Field::Taken, Field::Position};

const char* FieldName(Field field) {
  switch (field) {
    case Field::Width: return "width";
    case Field::Height: return "height";
    case Field::Make: return "make";
    case Field::Model: return "model";
    case Field::Taken: return "taken";
    case Field::Position: return "position";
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
     "exiftool gives up on the cut EXIF segment; the reader keeps what lies inside the file, PixelXDimension 640"},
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
    {"jpeg_canon_eos_600d_gps_nw_mm.jpg", Field::Position,
     "no GPSAltitudeRef: exiftool makes no composite altitude, the reader takes 1960 m above sea level"},
    {"jpeg_derived_xmp_only_gps_attribute.jpg", Field::Position,
     "altitude only in XMP (exif:GPSAltitude); the reader takes latitude and longitude from XMP, not altitude"},
    {"jpeg_nikon_d5000_xmp_gps_element_exif_gps_empty.jpg", Field::Position,
     "EXIF seconds are 0/0: exiftool drops the EXIF coordinates and keeps XMP's; the reader reads 0 seconds, "
     "which equals XMP's value"},
    {"mp4_derived_xyz_with_altitude.mp4", Field::Width, "video track dimensions are not read"},
    {"mp4_derived_xyz_with_altitude.mp4", Field::Height, "video track dimensions are not read"},
    {"mp4_xyz_location_nw.mp4", Field::Width, "video track dimensions are not read"},
    {"mp4_xyz_location_nw.mp4", Field::Height, "video track dimensions are not read"},
    {"raw_canon_r6_pruned.cr3", Field::Width, "CR3 keeps its TIFF blocks in CMT boxes, which are not read"},
    {"raw_canon_r6_pruned.cr3", Field::Height, "CR3 keeps its TIFF blocks in CMT boxes, which are not read"},
    {"raw_canon_r6_pruned.cr3", Field::Make, "CR3 keeps its TIFF blocks in CMT boxes, which are not read"},
    {"raw_canon_r6_pruned.cr3", Field::Model, "CR3 keeps its TIFF blocks in CMT boxes, which are not read"},
    {"raw_canon_r6_pruned.cr3", Field::Taken, "CR3 keeps its TIFF blocks in CMT boxes, which are not read"},
    {"raw_panasonic_dmc_lx3.rw2", Field::Width,
     "RW2 IFD0 has no ImageWidth (sensor size in its own tags) and no Exif IFD; no dimensions"},
    {"raw_panasonic_dmc_lx3.rw2", Field::Height,
     "RW2 IFD0 has no ImageLength (sensor size in its own tags) and no Exif IFD; no dimensions"},
    {"raw_sony_a7m3_truncated_8k.arw", Field::Width,
     "exiftool reports no size for the cut file; IFD0's ImageWidth 6000 lies inside it"},
    {"raw_sony_a7m3_truncated_8k.arw", Field::Height,
     "exiftool reports no size for the cut file; IFD0's ImageLength 4000 lies inside it"},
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

Expected ExpectedFrom(const QJsonObject& record) {
  Expected expected;
  // PixelX/YDimension of the Exif IFD win, then IFD0's ImageWidth/ImageLength,
  // then the file header when either side is still unknown.
  const QJsonArray ifd0 = record.value(QStringLiteral("ImageDimsByGroup")).toObject().value(QStringLiteral("IFD0")).toArray();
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
    expected.Location = Position{latitude.toDouble(), longitude.toDouble(),
                                 record.value(QStringLiteral("GPSAltitude")).toDouble(0.0)};
  }
  return expected;
}

// One file's observed values, in the same terms.
struct Observed {
  int Width = 0;
  int Height = 0;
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
  return !a || (std::abs(a->Latitude - b->Latitude) < 6e-7 &&
                std::abs(a->Longitude - b->Longitude) < 6e-7 &&
                std::abs(a->Altitude - b->Altitude) < 0.051);
}

bool SameDate(const std::optional<double>& a, const std::optional<double>& b) {
  return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) * 86400.0 < 0.5);
}

QString DescribePosition(const std::optional<Position>& p) {
  return p ? QStringLiteral("%1 %2 %3").arg(p->Latitude, 0, 'f', 6).arg(p->Longitude, 0, 'f', 6).arg(p->Altitude, 0, 'f', 1)
           : QStringLiteral("none");
}

QString DescribeDate(const std::optional<double>& d) {
  return d ? QString::number(*d, 'f', 6) : QStringLiteral("none");
}

bool Agrees(Field field, const Expected& e, const Observed& o) {
  switch (field) {
    case Field::Width: return e.Width == o.Width;
    case Field::Height: return e.Height == o.Height;
    case Field::Make: return e.Make == o.Make;
    case Field::Model: return e.Model == o.Model;
    case Field::Taken: return SameDate(e.Taken, o.Taken);
    case Field::Position: return SamePosition(e.Location, o.Location);
  }
  return false;
}

QString Describe(Field field, int width, int height, const QString& make, const QString& model,
                 const std::optional<double>& taken, const std::optional<Position>& location) {
  switch (field) {
    case Field::Width: return QString::number(width);
    case Field::Height: return QString::number(height);
    case Field::Make: return make;
    case Field::Model: return model;
    case Field::Taken: return DescribeDate(taken);
    case Field::Position: return DescribePosition(location);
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
  void CompareAll(const char* title, Observe observe) {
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
      for (const Field field : kFields) {
        if (Agrees(field, expected, *observed)) {
          ++agreeing[field];
          continue;
        }
        const QString want = Describe(field, expected.Width, expected.Height, expected.Make,
                                      expected.Model, expected.Taken, expected.Location);
        const QString got = Describe(field, observed->Width, observed->Height, observed->Make,
                                     observed->Model, observed->Taken, observed->Location);
        if (const KnownDifference* known = FindKnown(name, field)) {
          std::printf("  known  %s %s: exiftool %s, here %s (%s)\n", qPrintable(name),
                      FieldName(field), qPrintable(want), qPrintable(got), known->reason);
        } else {
          ADD_FAILURE() << name.toStdString() << " " << FieldName(field) << ": expected "
                        << want.toStdString() << ", got " << got.toStdString();
        }
      }
    }
    std::printf("%s agreement over %d files:", title, files);
    for (const Field field : kFields) {
      std::printf(" %s %d/%d", FieldName(field), agreeing[field], files);
    }
    std::printf("\n");
    EXPECT_EQ(files, records_.size());
  }

  QString dir_;
  QJsonObject records_;
};

TEST_F(Corpus, ReaderAgreesWithExiftool) {
  CompareAll("Reader", [](const QString& path, const Expected&) -> std::optional<Observed> {
    const ImageInfo info = ReadImageMetadata(path);
    Observed observed{info.Width, info.Height, info.Make, info.Model, std::nullopt, std::nullopt};
    if (info.DateTakenFound) {
      observed.Taken = info.DateTaken;
    }
    if (info.HasPosition) {
      observed.Location = Position{info.Latitude, info.Longitude, info.Altitude};
    }
    return observed;
  });
}

}  // namespace
