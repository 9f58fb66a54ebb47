#include <gtest/gtest.h>

#include <QTimer>

#include "BrowserFixture.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "browse/BrowserWindows.h"
#include "browse/frmFiles.h"
#include "mainwindow/WindowBroadcast.h"

namespace {

using BrowserLifetimeTest = BrowserTest;

// The scheduler refreshes every browser when the queue runs empty; each
// refresh lets events run, and a pending disconnect may complete then,
// closing every browser and the library.
TEST_F(BrowserLifetimeTest, BrowsersAndTheLibraryMayCloseWhileRefreshesRunEvents) {
  AddFiles(3);
  const std::int32_t albumId = AddAlbum(QStringLiteral("Trips"));
  ASSERT_NE(Browser(albumId), nullptr);
  ASSERT_NE(Browser(0), nullptr);
  QTimer::singleShot(0, [] { DisconnectDatabase(); });
  BroadcastToWindows(WindowRefresh::BrowserData);
  EXPECT_FALSE(Library().IsConnected());
  EXPECT_EQ(FindAlbumBrowser(0), nullptr);
  EXPECT_EQ(FindAlbumBrowser(albumId), nullptr);
}

}  // namespace
