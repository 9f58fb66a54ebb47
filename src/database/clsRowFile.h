#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QVariant>

// One library file with all its details and its thumbnail, as GetFileRow reads
// it. Dates are OLE automation dates (days since 30 December 1899).
class clsRowFile {
 public:
  std::int32_t ID = 0;
  QString Name;
  QString Path;  // the folder, ending in "/"
  std::int16_t Width = 0;
  std::int16_t Height = 0;
  std::int32_t Orientation = 0;
  std::int32_t Size = 0;
  std::int32_t Format = 0;
  double DateTaken = 0;
  double DateAdded = 0;
  QString Make;   // empty when the file names no camera
  QString Model;  // empty when the file names no camera
  std::optional<double> Latitude;
  std::optional<double> Longitude;
  std::optional<double> Altitude;

  // A copy of the thumbnail bytes (JPEG).
  QByteArray Thumb() const { return thumb_; }
  // Takes a byte array; anything else raises error 5 ("Invalid data type:
  // Byte array expected") and keeps the stored bytes.
  void SetThumb(const QVariant& value);

 private:
  QByteArray thumb_;
};
