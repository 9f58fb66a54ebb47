/*
 * Checks the exact type before storing a thumbnail, because QVariant would also convert other
 * types, such as strings, to bytes.
 */
#include "database/clsRowFile.h"

#include "shared/Exceptions.h"

namespace {

constexpr long kInvalidDataType = 5;

}  // namespace

void clsRowFile::SetThumb(const QVariant& value) {
  if (value.typeId() != QMetaType::QByteArray) {
    RaiseError(kInvalidDataType, QStringLiteral("clsRowFile"),
               QStringLiteral("Invalid data type: Byte array expected"));
  }
  thumb_ = value.toByteArray();
}
