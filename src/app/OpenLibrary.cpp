/*
 * Holds the open library's database, flags and counts and signals what happens to them; Open sends
 * no signal itself, so receivers hear of a library only through NotifyOpened, after its checks.
 */
#include "app/OpenLibrary.h"

#include <memory>
#include <utility>

#include "database/SqlEngine.h"

OpenLibrary::OpenLibrary(QObject* parent) : QObject(parent) {}

OpenLibrary::~OpenLibrary() = default;

void OpenLibrary::OpenWorkspace() { workspace_ = std::make_shared<SqlWorkspace>(); }

void OpenLibrary::Open(std::shared_ptr<SqlDatabase> database) {
  database_ = std::move(database);
  connected_ = true;
}

void OpenLibrary::Close() {
  if (database_) {
    // Sent while the database is still open and connected_ still true, so receivers can finish
    // with it; by Closed both are gone.
    emit Closing();
    database_->Close();
    database_.reset();
  }
  connected_ = false;
  emit Closed();
}

void OpenLibrary::SetCounts(const QueueCounts& counts) {
  if (counts == counts_) return;
  // Stored before the signal, so a receiver that calls Counts reads the new values.
  counts_ = counts;
  emit CountsChanged();
}

void OpenLibrary::NotifyOpened() { emit Opened(); }

void OpenLibrary::NotifyFilesAdded() { emit FilesAdded(); }

void OpenLibrary::NotifyAlbumsChanged() { emit AlbumsChanged(); }

namespace {

OpenLibrary* handedOver = nullptr;

}  // namespace

OpenLibrary& Library() {
  if (handedOver != nullptr) return *handedOver;
  static OpenLibrary own;
  return own;
}

void UseLibrary(OpenLibrary& library) { handedOver = &library; }
