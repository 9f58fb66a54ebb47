#pragma once

#include <cstdint>

#include <QAbstractListModel>
#include <QPixmap>
#include <QString>

// The parts of an item the list asks for, and the answer.
enum ItemPart { kItemText = 1, kItemImage = 2, kItemState = 8 };

struct ItemAnswer {
  QString Name;
  // Place of the thumbnail in the window's image list; 0 is the empty one.
  std::int32_t Slot = 0;
  bool Selected = false;
};

// The window that answers the list's item requests.
class ThumbnailItemSource {
 public:
  virtual ~ThumbnailItemSource() = default;
  virtual ItemAnswer RequestItem(std::int32_t item, int parts) = 0;
  virtual QPixmap SlotPicture(std::int32_t slot) const = 0;
};

// A list of a given number of items whose names, thumbnails and selected
// states are asked of the window when the view draws them; the model holds
// nothing per item.
class ThumbnailModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The item's selected state (bool).
  static constexpr int kSelectedRole = Qt::UserRole + 1;

  explicit ThumbnailModel(ThumbnailItemSource& source, QObject* parent = nullptr);

  void SetItemCount(std::int32_t count);
  // Adds items at the end, so that the view keeps its place and current item.
  void GrowTo(std::int32_t count);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  ThumbnailItemSource& source_;
  std::int32_t count_ = 0;
};
