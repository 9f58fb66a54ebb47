/*
 * Turns each role the view asks for into a request for just that part of the item, so a caption
 * request never asks for a thumbnail. The only state kept is the item count, which bounds the rows
 * passed on to the source.
 */
#include "browse/ThumbnailModel.h"

ThumbnailModel::ThumbnailModel(ThumbnailItemSource& source, QObject* parent)
    : QAbstractListModel(parent), source_(source) {}

void ThumbnailModel::SetItemCount(std::int32_t count) {
  beginResetModel();
  count_ = count;
  endResetModel();
}

void ThumbnailModel::GrowTo(std::int32_t count) {
  if (count <= count_) return;
  // Qt takes the last new row inclusively: growing from 10 to 15 items announces rows 10 to 14.
  beginInsertRows(QModelIndex(), count_, count - 1);
  count_ = count;
  endInsertRows();
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count_; }

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count_) return QVariant();
  switch (role) {
    case Qt::DisplayRole:
      return source_.RequestItem(index.row(), kItemText).Name;
    case Qt::DecorationRole:
      return source_.SlotPicture(source_.RequestItem(index.row(), kItemImage).Slot);
    case kSelectedRole:
      return source_.RequestItem(index.row(), kItemState).Selected;
    default:
      return QVariant();
  }
}
