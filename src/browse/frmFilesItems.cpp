// Item requests of the grid, and the thumbnail slots of the image list.
#include "browse/frmFiles.h"

#include <QString>

#include "app/OpenLibrary.h"
#include "browse/LRUCache.h"
#include "browse/ThumbnailListView.h"
#include "database/FileRecords.h"
#include "database/clsRowFile.h"
#include "shared/Pictures.h"

namespace {

// The image cache and the slots share this key, so the key of an evicted row finds its slot
// directly: file 42 is "42" in both.
QString CacheKey(std::int32_t fileId) { return QString::number(fileId); }

}  // namespace

// Fills in just the parts asked for. During a fast scroll the name stays empty and a row not in
// the cache gets slot 0; the selection state is answered in either case.
ItemAnswer frmFiles::RequestItem(std::int32_t item, int parts) {
  ItemAnswer answer;
  if (item < 0 || item >= TotalImages()) return answer;
  if (FastScrolling()) {
    // Cache only: no library reads while the list moves.
    if (parts & kItemImage) answer.Slot = SlotOf(CachedFileAt(item));
  } else if (parts & (kItemText | kItemImage)) {
    const std::shared_ptr<clsRowFile> file = FileAt(item);
    if (file && (parts & kItemText)) answer.Name = file->Name;
    if (parts & kItemImage) answer.Slot = SlotOf(file);
  }
  if (parts & kItemState) answer.Selected = selection_.IsSelected(item);
  return answer;
}

QPixmap frmFiles::SlotPicture(std::int32_t slot) const {
  if (slot < 0 || slot >= static_cast<std::int32_t>(images_.size())) return QPixmap();
  return images_[slot];
}

std::shared_ptr<clsRowFile> frmFiles::CachedFileAt(std::int32_t item) {
  LRUCache* cache = ImageCache();
  if (item < 0 || item >= TotalImages() || cache == nullptr) return nullptr;
  return cache->GetObject(CacheKey(entries_[item].FileId));
}

// A row read from the library is put in the cache for the next request. One that cannot be read is
// not, so it is looked up again each time.
std::shared_ptr<clsRowFile> frmFiles::FileAt(std::int32_t item) {
  if (item < 0 || item >= TotalImages()) return nullptr;
  if (std::shared_ptr<clsRowFile> cached = CachedFileAt(item)) return cached;
  if (!library_.Database()) return nullptr;
  const std::int32_t fileId = entries_[item].FileId;
  std::shared_ptr<clsRowFile> file = GetFileRow(*library_.Database(), fileId);
  if (LRUCache* cache = ImageCache(); file && cache != nullptr) cache->AddObject(CacheKey(fileId), file);
  return file;
}

// Looking up the key also marks its slot as most recently used, so thumbnails being drawn are the
// last to be replaced. The picture is decoded before a slot is taken, so a file without a usable
// thumbnail uses none up. A slot taken over from another file gets its picture overwritten here.
std::int32_t frmFiles::SlotOf(const std::shared_ptr<clsRowFile>& file) {
  if (!file) return 0;
  const QString key = CacheKey(file->ID);
  std::int32_t slot = slots_.GetIdByKey(key);
  if (slot == -1) {
    const QImage thumbnail = PictureFromBytes(file->Thumb());
    if (thumbnail.isNull()) return 0;
    slot = slots_.AddValue(key);
    if (slot >= 0) ReplaceImageListImage(images_, slot, thumbnail);
  }
  return slot >= 0 ? slot : 0;
}

void frmFiles::ReleaseSlot(const QString& key) {
  const std::int32_t slot = slots_.GetIdByKey(key);
  // A key without a slot gives -1, as for a cached row whose thumbnail was never drawn.
  if (slot <= 0) return;
  slots_.DeleteKey(slot);
  ReplaceImageListImage(images_, slot, emptyPicture_);
}

// Pictures stay in the image list until their slots are handed out again; the repaint makes
// visible items ask for new ones.
void frmFiles::ResetSlots() {
  slots_.Reset();
  if (listView_ != nullptr) listView_->viewport()->update();
}
