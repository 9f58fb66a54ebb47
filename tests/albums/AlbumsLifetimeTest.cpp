#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include "AlbumsFixture.h"
#include "TestEnvironment.h"
#include "albums/AlbumWindows.h"
#include "albums/frmAlbums.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "core/ApplicationState.h"
#include "database/AlbumRecords.h"
#include "database/SqlEngine.h"
#include "platform/Dialogs.h"

namespace {

using AlbumsLifetimeTest = AlbumsTest;

// Answers Yes to every question after letting something happen meanwhile, as
// the events a real box runs may.
class AnswerAfter final : public Dialogs {
 public:
  explicit AnswerAfter(std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile)) {}
  MessageAnswer ShowMessage(MessageIcon, const QString&, const QString&, MessageButtons) override {
    if (meanwhile_) std::exchange(meanwhile_, {})();
    return MessageAnswer::Yes;
  }
  QStringList ChooseFiles(const QString&, const QString&, const QString&) override { return {}; }
  QString ChooseFolder(const QString&, const QString&) override { return {}; }

 private:
  std::function<void()> meanwhile_;
};

void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The library closes (a pending disconnect completes on a scheduler tick)
// while the album name dialog is open over the list window.
TEST_F(AlbumsLifetimeTest, TheListWindowMayCloseUnderItsNameDialog) {
  frmAlbums* window = OpenAlbumsWindow();
  ASSERT_NE(window, nullptr);
  QTimer::singleShot(0, [] { DisconnectDatabase(); });
  // Only there to end the test should the dialog stay open.
  QTimer::singleShot(2000, [] { UnloadAlbumDialog(); });
  Control<QPushButton>(window, "cmdAdd")->click();
  RunDeferredDeletes();
  EXPECT_EQ(AlbumsWindow(), nullptr);
  EXPECT_FALSE(Library().IsConnected());
}

// While the delete question is open the library closes, or another library
// opens whose album of the same number is another album: neither is touched.
TEST_F(AlbumsLifetimeTest, TheDeleteQuestionOutlivesTheLibrary) {
  const QString firstLibrary = Settings.DatabaseFile;
  const QString otherLibrary = testenv::MakeDir(QStringLiteral("other")) + QStringLiteral("/Other.mdb");
  struct Case {
    const char* what;
    std::function<void()> meanwhile;
    QString libraryAfter;
  };
  std::int32_t albumId = 0;
  const Case cases[] = {
      {"the library closes", [] { DisconnectDatabase(); }, firstLibrary},
      {"another library opens",
       [otherLibrary, &albumId] {
         DisconnectDatabase();
         Settings.DatabaseFile = otherLibrary;
         CreateDatabaseAt(otherLibrary);
         ASSERT_TRUE(ConnectDatabase());
         Library().Database()->Execute(
             QStringLiteral("INSERT INTO Albums (ID, Name) VALUES (%1, 'Other')").arg(albumId));
       },
       otherLibrary},
  };
  for (const Case& run : cases) {
    if (!Library().IsConnected()) {
      Settings.DatabaseFile = firstLibrary;
      ASSERT_TRUE(ConnectDatabase());
    }
    albumId = AddAlbum(QStringLiteral("Trips"));
    frmAlbums* window = OpenAlbumsWindow();
    ClickAlbum(window, QStringLiteral("Trips"));
    std::unique_ptr<Dialogs> scripted = InstallDialogs(std::make_unique<AnswerAfter>([&run] {
      run.meanwhile();
      RunDeferredDeletes();
    }));
    Control<QPushButton>(window, "cmdDelete")->click();
    InstallDialogs(std::move(scripted));
    RunDeferredDeletes();

    if (Library().IsConnected()) DisconnectDatabase();
    Settings.DatabaseFile = run.libraryAfter;
    ASSERT_TRUE(ConnectDatabase()) << run.what;
    EXPECT_TRUE(ReadAlbum(*Library().Database(), albumId).has_value()) << run.what;
    ASSERT_TRUE(DeleteAlbum(*Library().Database(), albumId));
    DisconnectDatabase();
  }
}

}  // namespace
