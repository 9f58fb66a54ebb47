/*
 * Checks which signals the open library sends, in which order, and whether a database is there
 * while each is delivered. LibraryEvents listens to Library() and notes a signal as text such as
 * "Closing open"; a test acts, then calls Take, which returns the notes and empties them. Where a
 * test needs a library file, the file is prepared before the recorder is made, so the notes start
 * with the connect.
 */
#include <utility>

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include "EngineLibraryFixture.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "database/Schema.h"
#include "database/SqlEngine.h"

namespace {

// Records the signals of the open library, each with whether a database was
// open when it came.
class LibraryEvents {
 public:
  explicit LibraryEvents(OpenLibrary& library) : library_(library) {
    Record(&OpenLibrary::Opened, "Opened");
    Record(&OpenLibrary::Closing, "Closing");
    Record(&OpenLibrary::Closed, "Closed");
    Record(&OpenLibrary::CountsChanged, "CountsChanged");
  }
  // The library outlives the recorder and the lambdas hold this, so their connections must end
  // here.
  ~LibraryEvents() { QObject::disconnect(&library_, nullptr, &context_, nullptr); }

  QStringList Take() { return std::exchange(events_, {}); }

 private:
  void Record(void (OpenLibrary::*signal)(), const char* name) {
    QObject::connect(&library_, signal, &context_, [this, name] {
      // Database() is asked while the signal is handled, so a disconnect gives "Closing open" and
      // then "Closed none".
      events_ << QString::fromLatin1(name) + (library_.Database() ? QStringLiteral(" open") : QStringLiteral(" none"));
    });
  }

  OpenLibrary& library_;
  QObject context_;
  QStringList events_;
};

using OpenLibraryTest = EngineLibraryTest;

TEST_F(OpenLibraryTest, ConnectAndDisconnectAreTold) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  LibraryEvents events(Library());
  ASSERT_TRUE(ConnectDatabase());
  EXPECT_EQ(events.Take(), QStringList{QStringLiteral("Opened open")});
  // A second connect is refused and tells nothing.
  EXPECT_FALSE(ConnectDatabase());
  EXPECT_TRUE(events.Take().isEmpty());

  ASSERT_TRUE(DisconnectDatabase());
  EXPECT_EQ(events.Take(), (QStringList{QStringLiteral("Closing open"), QStringLiteral("Closed none")}));
  EXPECT_FALSE(Library().IsConnected());
  // Nothing to close: nothing told.
  EXPECT_TRUE(DisconnectDatabase());
  EXPECT_TRUE(events.Take().isEmpty());
}

TEST_F(OpenLibraryTest, ARefusedLibraryIsNeverToldOpen) {
  ASSERT_TRUE(CreateLibraryDatabase(Settings.DatabaseFile, Settings.DatabasePassword));
  // One above the newest schema makes the connect refuse the file; the temporary database object
  // is gone before that connect.
  SqlDatabase(Settings.DatabaseFile, Settings.DatabasePassword, SqlOpenMode::OpenExisting)
      .Execute(QStringLiteral("UPDATE Config SET Schema = %1").arg(kCurrentSchemaVersion + 1));
  LibraryEvents events(Library());
  EXPECT_FALSE(ConnectDatabase());
  const QStringList told = events.Take();
  EXPECT_FALSE(told.contains(QStringLiteral("Opened open")));
  ASSERT_FALSE(told.isEmpty());
  // Other signals may come earlier, but the last one must leave listeners with no database.
  EXPECT_EQ(told.back(), QStringLiteral("Closed none"));
  EXPECT_EQ(Library().Database(), nullptr);
}

TEST_F(OpenLibraryTest, CountsChangedOnlyWhenACountChanges) {
  LibraryEvents events(Library());
  Library().SetCounts({});
  EXPECT_TRUE(events.Take().isEmpty());
  // One field differs from the previous counts in each case, so a comparison that skips a field
  // fails.
  const QueueCounts cases[] = {{5, 0, 0}, {5, 2, 0}, {5, 2, 1}};
  for (const QueueCounts& counts : cases) {
    Library().SetCounts(counts);
    EXPECT_EQ(events.Take(), QStringList{QStringLiteral("CountsChanged none")});
    EXPECT_EQ(Library().Counts(), counts);
    Library().SetCounts(counts);
    EXPECT_TRUE(events.Take().isEmpty());
  }
  // Back to zeros, which the first SetCounts of this test expects to find.
  Library().SetCounts({});
}

}  // namespace
