/*
 * Creates an encrypted library database and fills it with generated rows that come out the same
 * each time, since the random generators have fixed seeds. BuildLibrary opens the new file,
 * relaxes SQLite's write protection, runs the insert steps in one transaction and then restores
 * the normal settings. Folders and cameras go in before the files that refer to them, and files
 * before their album memberships. File and folder numbers count from 0 while database IDs count
 * from 1. UsePrivateHome stands apart and only prepares folders and the environment.
 */
#include "LibraryBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <QByteArray>
#include <QDir>
#include <QRandomGenerator>
#include <QStringList>

#include "database/FileRecords.h"
#include "database/Schema.h"
#include "database/SqlEngine.h"
#include "shared/Exceptions.h"

namespace {

// 1 January 2015 and the span of the generated dates, as OLE dates.
constexpr double kFirstDate = 42005.0;
constexpr double kDateSpanDays = 3650.0;

// Make and model belong together by position. InsertCameras cycles through them with a fixed 6, so
// a change in length has to be made there too.
const char* const kMakes[] = {"Canon", "NIKON CORPORATION", "SONY", "FUJIFILM", "Apple", "samsung"};
const char* const kModels[] = {"Canon EOS 5D Mark IV", "NIKON D750", "ILCE-7M3", "X-T3", "iPhone 12", "SM-G991B"};

void InsertFolders(SqlDatabase& db, const LibraryShape& shape) {
  SqlStatement insert = db.Prepare(QStringLiteral("INSERT INTO Paths (ID, Folder) VALUES (?, ?)"));
  for (int folder = 0; folder < shape.Folders; ++folder) {
    insert.BindInt(1, folder + 1);
    // Passes the number of the folder's first file, which GeneratedFolder divides back: with 334
    // files a folder, folder 2 gives 668, and 668 / 334 = 2. This also names folders that lie past
    // the last file.
    insert.BindText(2, GeneratedFolder(shape, folder * (shape.Files / shape.Folders + 1)));
    insert.Step();
    insert.Reset();
  }
}

void InsertCameras(SqlDatabase& db, const LibraryShape& shape) {
  SqlStatement insert = db.Prepare(QStringLiteral("INSERT INTO Cameras (ID, Make, Model) VALUES (?, ?, ?)"));
  for (int camera = 0; camera < shape.Cameras; ++camera) {
    const int kind = camera % 6;
    insert.BindInt(1, camera + 1);
    insert.BindText(2, QString::fromLatin1(kMakes[kind]));
    // The number keeps repeated models apart: camera 7 is kind 1 and becomes "NIKON D750 #2".
    insert.BindText(3, QString::fromLatin1(kModels[kind]) + QStringLiteral(" #") + QString::number(camera / 6 + 1));
    insert.Step();
    insert.Reset();
  }
}

QByteArray RandomBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator generator(20240601);
  for (char& byte : bytes) {
    byte = static_cast<char>(generator.generate() & 0xff);
  }
  return bytes;
}

void InsertFiles(SqlDatabase& db, const LibraryShape& shape) {
  SqlStatement insert = db.Prepare(QStringLiteral(
      "INSERT INTO Files (ID, Name, PathID, Thumb, DateTaken, DateAdded, Width, Height, Size, Orientation, "
      "Format, CameraID, Latitude, Longitude, Altitude) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  QByteArray thumb = RandomBytes(shape.ThumbBytes);
  QRandomGenerator generator(7);
  // The added 1 keeps folder IDs in range. For 100,000 files in 300 folders it gives 334; with
  // 333, file 99,999 would land in folder ID 301, which has no row. GeneratedFolder must divide
  // the same way.
  const int perFolder = shape.Files / shape.Folders + 1;
  for (int file = 0; file < shape.Files; ++file) {
    // Each thumbnail differs in its first bytes, like real JPEG data would.
    const std::uint32_t stamp = generator.generate();
    // The smaller size keeps the copy inside a thumbnail shorter than the stamp.
    std::memcpy(thumb.data(), &stamp, std::min<qsizetype>(sizeof stamp, thumb.size()));
    const bool portrait = file % 4 == 0;
    // Dates rise with the file number, give or take a day: file 50,000 of 100,000 falls 1825 days
    // after the first date, plus a part of a day.
    const double taken = kFirstDate + kDateSpanDays * file / shape.Files + generator.generateDouble();
    insert.BindInt(1, file + 1);
    insert.BindText(2, GeneratedFileName(file));
    insert.BindInt(3, file / perFolder + 1);
    insert.BindBlob(4, thumb);
    insert.BindDouble(5, taken);
    // Up to 30 days later than taken, so the two date columns sort the files differently.
    insert.BindDouble(6, taken + generator.bounded(30.0));
    insert.BindInt(7, portrait ? 3000 : 4000);
    insert.BindInt(8, portrait ? 4000 : 3000);
    insert.BindInt(9, 2000000 + static_cast<std::int32_t>(generator.bounded(6000000)));
    insert.BindInt(10, portrait ? kOrientationPortrait : kOrientationLandscape);
    insert.BindInt(11, file % 10 == 0 ? kFormatPng : kFormatJpeg);
    // Both branches set parameters 12 to 15, so no row depends on a value bound for the one
    // before.
    if (file % 7 == 0) {
      // Screenshots and scans name no camera and no position.
      insert.BindNull(12);
      insert.BindNull(13);
      insert.BindNull(14);
      insert.BindNull(15);
    } else {
      insert.BindInt(12, file % shape.Cameras + 1);
      insert.BindDouble(13, 40.0 + generator.generateDouble() * 10);
      insert.BindDouble(14, -5.0 + generator.generateDouble() * 20);
      insert.BindDouble(15, generator.generateDouble() * 2000);
    }
    insert.Step();
    insert.Reset();
  }
}

void InsertAlbums(SqlDatabase& db, const LibraryShape& shape) {
  SqlStatement album = db.Prepare(QStringLiteral("INSERT INTO Albums (ID, Name) VALUES (?, ?)"));
  // Random picks can repeat within an album, and a repeated pair is skipped. Albums so end up a
  // little smaller than asked: 100,000 picks from 1,000,000 files leave about 95,000 members.
  SqlStatement member = db.Prepare(QStringLiteral("INSERT OR IGNORE INTO AlbumFiles (AlbumID, FileID) VALUES (?, ?)"));
  QRandomGenerator generator(11);
  for (int id = 1; id <= shape.Albums; ++id) {
    album.BindInt(1, id);
    album.BindText(2, QStringLiteral("Album %1").arg(id));
    album.Step();
    album.Reset();
    const int members = std::min(shape.FilesPerAlbum, shape.Files);
    for (int i = 0; i < members; ++i) {
      member.BindInt(1, id);
      member.BindInt(2, static_cast<std::int32_t>(generator.bounded(shape.Files)) + 1);
      member.Step();
      member.Reset();
    }
  }
}

}  // namespace

// Default shape, index 1000: 1000 / 334 = 2, giving "/home/user/Pictures/2017/Event 0002/".
// Folders must not be 0.
QString GeneratedFolder(const LibraryShape& shape, int index) {
  const int perFolder = shape.Files / shape.Folders + 1;
  const int folder = index / perFolder;
  return QStringLiteral("/home/user/Pictures/%1/Event %2/")
      .arg(2015 + folder % 10)
      .arg(folder, 4, 10, QLatin1Char('0'));
}

QString GeneratedFileName(int index) { return QStringLiteral("IMG_%1.JPG").arg(index, 7, 10, QLatin1Char('0')); }

std::unique_ptr<SqlDatabase> BuildLibrary(const QString& path, const QString& key, const LibraryShape& shape) {
  if (!CreateLibraryDatabase(path, key)) {
    RaiseException(QStringLiteral("The library could not be created: ") + path);
  }
  auto library = std::make_unique<SqlDatabase>(path, key, SqlOpenMode::OpenExisting);
  SqlDatabase& db = *library;
  // A generated library needs no protection while it is built: write each page
  // once, straight into the file, and go back to the program's journal after.
  db.Execute(QStringLiteral("PRAGMA journal_mode=OFF"));
  db.Execute(QStringLiteral("PRAGMA synchronous=OFF"));
  // A negative size counts KiB, so this is a 64 MiB cache for the fill.
  db.Execute(QStringLiteral("PRAGMA cache_size=-65536"));
  // One transaction spares a commit per row. With the journal off there is no rollback, so a
  // failed fill leaves a file that must not be used.
  db.Begin();
  InsertFolders(db, shape);
  InsertCameras(db, shape);
  InsertFiles(db, shape);
  InsertAlbums(db, shape);
  db.Commit();
  db.Execute(QStringLiteral("PRAGMA cache_size=-2000"));
  // Has to follow the commit, as SQLite does not change the journal mode inside a transaction.
  db.SetJournalMode(SqlJournalMode::WriteAhead);
  db.SetSynchronousFull();
  return library;
}

void UsePrivateHome(const QString& base) {
  const QString home = QDir(base).filePath(QStringLiteral("home"));
  // The empty entry stands for the home folder itself.
  for (const char* folder : {"", "/.config", "/.local/share", "/.cache", "/tmp"}) {
    QDir().mkpath(home + QLatin1String(folder));
  }
  qputenv("HOME", home.toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
  qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
  qputenv("TMPDIR", (home + QStringLiteral("/tmp")).toUtf8());
}
