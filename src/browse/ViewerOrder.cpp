/*
 * Answers each question from the list Entries picks at that moment, so a position holds only until
 * that list changes. Only the list read from the library is kept here.
 */
#include "browse/ViewerOrder.h"

#include <algorithm>

#include "app/OpenLibrary.h"
#include "browse/BrowserWindows.h"
#include "browse/FileEntries.h"
#include "browse/frmFiles.h"
#include "database/SqlEngine.h"

void ViewerOrder::Follow(frmFiles* browser) {
  browser_ = browser;
  allFiles_.clear();
  // Makes the next fallback read the library again instead of reusing an older list.
  allFilesRead_ = false;
}

const std::vector<FileEntry>& ViewerOrder::Entries() {
  // The QPointer turns null once the browser is destroyed, which leads on to the all-files order.
  if (browser_ != nullptr) return browser_->Entries();
  if (const frmFiles* allFiles = FindAlbumBrowser(0)) return allFiles->Entries();
  if (!allFilesRead_) {
    allFiles_ = library_.Database() ? LoadFileEntries(*library_.Database(), 0) : std::vector<FileEntry>();
    allFilesRead_ = true;
  }
  return allFiles_;
}

std::int32_t ViewerOrder::Count() { return static_cast<std::int32_t>(Entries().size()); }

// Searches from the front, so the cost grows with the file's position.
std::int32_t ViewerOrder::PositionOf(std::int32_t fileId) {
  const std::vector<FileEntry>& entries = Entries();
  const auto found =
      std::find_if(entries.begin(), entries.end(), [fileId](const FileEntry& entry) { return entry.FileId == fileId; });
  return found == entries.end() ? -1 : static_cast<std::int32_t>(found - entries.begin());
}

std::int32_t ViewerOrder::FileAt(std::int32_t position) {
  const std::vector<FileEntry>& entries = Entries();
  return position >= 0 && position < static_cast<std::int32_t>(entries.size()) ? entries[position].FileId : 0;
}
