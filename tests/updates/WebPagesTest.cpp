#include <gtest/gtest.h>

#include "UpdatesFixture.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/DesktopServices.h"
#include "shared/ProgramVersion.h"
#include "updates/NetworkChecks.h"
#include "updates/UpdateWiring.h"
#include "updates/WebClientSettings.h"

namespace {

class WebPagesTest : public UpdatesTest {
 protected:
  void SetUp() override {
    UpdatesTest::SetUp();
    WireUpdates();
  }
  void TearDown() override {
    Windows().Updates = UpdateHooks{};
    UpdatesTest::TearDown();
  }
};

TEST_F(WebPagesTest, PagesOpenWithTheSchemeOfTheTransportInUse) {
  const QString website = GetConst(ConstId::WebsiteAddress);
  Windows().Updates.OpenWebPage(website);
  CurrentWebClientSettings().SecureTransportAvailable = false;
  Windows().Updates.OpenWebPage(website);
  EXPECT_EQ(desktop_->Requests,
            QStringList({QStringLiteral("open https://") + website, QStringLiteral("open http://") + website}));
  EXPECT_TRUE(dialogs_->Shown().empty());
}

TEST_F(WebPagesTest, PageNoBrowserTakesShowsAnError) {
  desktop_->BrowserFails = true;
  Windows().Updates.OpenWebPage(GetConst(ConstId::ContactAddress));
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown().front().Icon, MessageIcon::Critical);
  EXPECT_EQ(dialogs_->Shown().front().Prompt, GetText(TextId::WebPageNotOpened));
}

TEST_F(WebPagesTest, TheProbeHookKeepsItsAnswerForTheRequests) {
  CurrentWebClientSettings().SecureTransportAvailable = !ProbeSecureTransport();
  Windows().Updates.ProbeSecureTransport();
  EXPECT_EQ(CurrentWebClientSettings().SecureTransportAvailable, ProbeSecureTransport());
}

TEST_F(WebPagesTest, HooksReachTheUpdateCheck) {
  // The answer names the program's own version, so the check finds nothing newer, returns false
  // and says so in a dialog.
  ServeEverywhere(kAnswerPath, {UpdateAnswerText(GetProgramVersion(), {}), true, -1, {}});
  EXPECT_FALSE(Windows().Updates.CheckForUpdate(true));
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown().front().Prompt, GetText(TextId::ProgramIsCurrent));
  EXPECT_EQ(secure_->Requests, QStringList{kAnswerPath});
}

}  // namespace
