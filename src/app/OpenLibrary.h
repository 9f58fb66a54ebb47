#pragma once

#include <cstdint>
#include <memory>

#include <QObject>

class SqlDatabase;
class SqlWorkspace;

// The queue counts kept for the status bar and the status window, as last read
// from the library.
struct QueueCounts {
  std::int32_t TotalFiles = 0;
  std::int32_t PendingCount = 0;
  std::int32_t FailedCount = 0;

  bool operator==(const QueueCounts&) const = default;
};

// The library the program has open: the engine it is opened through, the
// database, whether the program counts as connected to it, whether a connect
// or a close of it is under way, and the queue counts last read from it. It
// tells what happens to the library with its signals.
class OpenLibrary : public QObject {
  Q_OBJECT

 public:
  explicit OpenLibrary(QObject* parent = nullptr);
  ~OpenLibrary() override;

  // The engine library files are opened through; null until start-up opens it.
  SqlWorkspace* Workspace() const { return workspace_.get(); }
  void OpenWorkspace();

  // The open database; null while none is open.
  const std::shared_ptr<SqlDatabase>& Database() const { return database_; }
  bool IsConnected() const { return connected_; }
  const QueueCounts& Counts() const { return counts_; }

  // Takes the opened database and counts as connected. Opened is emitted
  // once the database has passed its checks (NotifyOpened).
  void Open(std::shared_ptr<SqlDatabase> database);
  // Emits Closing, closes and drops the database, counts as disconnected and
  // emits Closed. Does nothing but the flag when no database is open.
  void Close();
  // Sets the connected flag alone: start-up clears it, and a window can be
  // shown in either state without a library file.
  void SetConnected(bool connected) { connected_ = connected; }
  // Emits CountsChanged when the counts differ from the kept ones.
  void SetCounts(const QueueCounts& counts);

  // A connect is under way: from its start until the library is shown or the
  // attempt has failed.
  bool IsConnecting() const { return connecting_; }
  void SetConnecting(bool connecting) { connecting_ = connecting; }
  // A close is under way: from its start until the library is closed, and while
  // processing holds it open.
  bool IsClosePending() const { return closePending_; }
  void SetClosePending(bool pending) { closePending_ = pending; }

  // The library is open, checked, and shown in the windows.
  void NotifyOpened();
  // The processing queue has emptied: the files it brought are in the library.
  void NotifyFilesAdded();
  // An album was added, renamed or deleted.
  void NotifyAlbumsChanged();

 signals:
  void Opened();
  void Closing();
  void Closed();
  void CountsChanged();
  void FilesAdded();
  void AlbumsChanged();

 private:
  std::shared_ptr<SqlWorkspace> workspace_;
  std::shared_ptr<SqlDatabase> database_;
  bool connected_ = false;
  bool connecting_ = false;
  bool closePending_ = false;
  QueueCounts counts_;
};

// The program's one open-library object, made by the program's main and
// handed from there to each window folder; app's own routines reach it here.
// Without one handed over (as in a test) it is an object of app's own.
OpenLibrary& Library();
void UseLibrary(OpenLibrary& library);
