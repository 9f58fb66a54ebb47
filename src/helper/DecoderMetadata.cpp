/*
 * Fills gaps in an image's metadata from the RAW decoder module. Files of other formats return
 * early, before a module is opened, and values already present win over the module's.
 */
#include "helper/DecoderMetadata.h"

#include <QDateTime>

#include "helper/DecoderModules.h"
#include "shared/AddedFormats.h"
#include "shared/OleDate.h"

namespace {

void FillEmpty(ImageInfo& info, const DecoderFields& fields) {
  // Both sides are replaced together, so a width from one source is never paired with a height
  // from the other.
  if ((info.Width <= 0 || info.Height <= 0) && fields.Width > 0 && fields.Height > 0) {
    info.Width = fields.Width;
    info.Height = fields.Height;
    info.Valid = true;
  }
  // Make and model count as one value: if either is known, both stay.
  if (info.Make.isEmpty() && info.Model.isEmpty()) {
    info.Make = fields.Make;
    // The model without the make in front, as the reader gives it.
    QString model = fields.Model;
    // Make "Abc" with model "ABC X10" gives "X10".
    if (!fields.Make.isEmpty() && model.startsWith(fields.Make, Qt::CaseInsensitive)) {
      model = model.mid(fields.Make.size()).trimmed();
    }
    info.Model = model;
  }
  if (!info.DateTakenFound && fields.Taken > 0) {
    info.DateTaken = ToOleDate(QDateTime::fromSecsSinceEpoch(fields.Taken));
    // A date that converts to 0.0 still counts as not found.
    info.DateTakenFound = info.DateTaken != 0.0;
  }
  if (!info.HasPosition && fields.HasPosition) {
    info.HasPosition = true;
    info.Latitude = fields.Latitude;
    info.Longitude = fields.Longitude;
    info.Altitude = fields.Altitude;
    info.Valid = true;
  }
}

}  // namespace

ImageInfo WithDecoderFields(const QString& path, ImageInfo info) {
  try {
    if (AddedFormatOf(path) != AddedFormat::Raw) return info;
    const DecoderModuleApi* module = DecoderModuleFor(AddedFormat::Raw);
    DecoderFields fields;
    if (module == nullptr || module->ReadFields == nullptr || !module->ReadFields(path.toUtf8().constData(), fields)) {
      return info;
    }
    FillEmpty(info, fields);
    return info;
  } catch (...) {
    return info;
  }
}
