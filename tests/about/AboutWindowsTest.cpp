#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "AppTestSupport.h"
#include "about/AboutResources.h"
#include "about/AboutWindows.h"
#include "about/AboutWiring.h"
#include "about/PlasmaAnimation.h"
#include "about/PlasmaTables.h"
#include "about/TickerView.h"
#include "about/frmAbout.h"
#include "about/frmReadme.h"
#include "about/frmSplash.h"
#include "app/WindowHooks.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "platform/Clock.h"
#include "platform/widgets/MessageBoxDialogs.h"

namespace {

class AboutWindowsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    clock_ = &ManualClock::Install();
    clock_->SetToday(QDate(2027, 3, 14));
    WireAbout();
  }

  void TearDown() override {
    // A plasma left running would carry over into the next test.
    StopPlasma();
    // Fresh hooks drop whatever a test or InstallAboutRoutines put there.
    Windows() = WindowHooks();
    InstallClock(nullptr);
    AppTest::TearDown();
  }

  QString ReadmePrompt() const { return GetText(TextId::ReadmeNotFound); }

  ManualClock* clock_ = nullptr;
};

QString WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder + QLatin1Char('/') + name;
  QFile file(path);
  // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return void.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  // The file object closes on return, which writes the bytes out before the caller opens the path.
  return path;
}

// The open top-level window of that class, or null.
template <typename Window>
Window* FindTopLevel() {
  // Hidden windows are listed too, so a null result means the window no longer exists, not just
  // that it is out of sight.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<Window*>(widget)) return found;
  }
  return nullptr;
}

}  // namespace

TEST_F(AboutWindowsTest, AboutShowsLogosVersionTextAndCopyrightOfTheActiveLanguage) {
  for (const int language : {1, 2}) {
    Settings.Language = language;
    // The expected captions come from GetText, so the table must be loaded before the window is
    // built and compared.
    ASSERT_TRUE(LoadTextTable(language));
    frmAbout about;
    EXPECT_EQ(about.windowTitle(), GetText(TextId::AboutCaption));
    EXPECT_EQ(about.findChild<QGroupBox*>(QStringLiteral("fraCreated"))->title(), GetText(TextId::CreatedByFrame));
    const QString content = about.findChild<QPlainTextEdit*>(QStringLiteral("txtContent"))->toPlainText();
    EXPECT_EQ(content, LoadAboutText(language));
    // A phrase from each language is checked as well, since the comparison above would still pass
    // if both languages loaded the same text.
    EXPECT_TRUE(content.contains(language == 2 ? QStringLiteral("Rien ne quitte") : QStringLiteral("Nothing leaves")));
    EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("lblCopyright"))->text().contains(QStringLiteral("2026-2027")));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("imgLogo"))->pixmap().size(), QSize(300, 72));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("imgQuarnel"))->pixmap().size(), QSize(280, 76));
    EXPECT_FALSE(about.windowIcon().isNull());
  }
}

TEST_F(AboutWindowsTest, GreetingCoversTheAboutTextOnChristmasUntilClicked) {
  const struct {
    int day;
    bool greeting;
  } cases[] = {{23, false}, {24, true}, {25, true}, {26, false}};
  for (const auto& c : cases) {
    clock_->SetToday(QDate(2026, 12, c.day));
    // Each day gets a new window, destroyed at the end of its round, so no greeting carries over
    // to the next date.
    auto about = std::make_unique<frmAbout>();
    // Without this call isVisible would be false for every child, whatever the date.
    about->show();
    auto* plasma = about->findChild<QLabel*>(QStringLiteral("picPlasma"));
    EXPECT_EQ(plasma->isVisible(), c.greeting) << c.day;
    EXPECT_EQ(PlasmaRunning(), c.greeting) << c.day;
    if (!c.greeting) continue;
    // Draws one frame by hand instead of waiting for a timer.
    DrawPlasmaFrame();
    ASSERT_FALSE(plasma->pixmap().isNull());
    EXPECT_EQ(plasma->pixmap().size(), plasma->size());
    // The click must both hide the picture and stop the animation behind it.
    QTest::mouseClick(plasma, Qt::LeftButton);
    EXPECT_FALSE(plasma->isVisible());
    EXPECT_FALSE(PlasmaRunning());
  }
}

TEST_F(AboutWindowsTest, ClosingTheAboutWindowStopsTheGreeting) {
  clock_->SetToday(QDate(2026, 12, 24));
  {
    // The window is never shown, so the plasma has to be running from the constructor on.
    frmAbout about;
    ASSERT_TRUE(PlasmaRunning());
  }
  // The end of the block destroyed the window, and that alone must stop the animation.
  EXPECT_FALSE(PlasmaRunning());
}

TEST_F(AboutWindowsTest, PlasmaFrameStretchesTheBufferAndStopsDrawingWhenItsTargetIsGone) {
  auto target = std::make_unique<QLabel>();
  target->resize(400, 100);
  StartPlasma(target.get(), QString(), QStringLiteral("Sans Serif"), 18, 0);
  const int before = PlasmaPhase();
  DrawPlasmaFrame();
  // The remainder wraps the last phase back to 0.
  EXPECT_EQ(PlasmaPhase(), (before + 1) % kPlasmaPhases);  // step 0 counts as 1
  // Each buffer pixel covers 2 x 2 screen pixels; the top left one is row 0, column 0.
  const PlasmaSine sine = MakePlasmaSine();
  const PlasmaPalette palette = MakePlasmaPalette(sine);
  PlasmaFrame frame{};
  // Uses the phase after the step, as the frame on the label was drawn with it.
  DrawPlasmaPixels(sine, palette, PlasmaPhase(), frame);
  const QImage shown = target->pixmap().toImage();
  ASSERT_EQ(shown.size(), QSize(400, 100));
  // The mask removes the alpha byte of the image pixel, as the buffer holds only red, green and
  // blue. Pixel (1, 1) halves to (0, 0), still the first entry.
  EXPECT_EQ(shown.pixel(1, 1) & 0xffffffu, frame[0]);
  // Pixel (399, 99) halves to column 199 and row 49, the last entry of the buffer.
  EXPECT_EQ(shown.pixel(399, 99) & 0xffffffu, frame[kPlasmaRows * kPlasmaColumns - 1]);

  // With the label deleted, drawing must neither touch it nor advance the phase.
  target.reset();
  const int phase = PlasmaPhase();
  DrawPlasmaFrame();
  EXPECT_EQ(PlasmaPhase(), phase);
}

TEST_F(AboutWindowsTest, ReadmeShowsTheFileOfTheActiveLanguage) {
  Settings.Language = 2;
  ASSERT_TRUE(LoadTextTable(2));
  // Reads the real French file from the source tree, so the test also covers its encoding through
  // the accented heading.
  const QString path = testenv::SourceDir() + QStringLiteral("/resources/readme_fr.txt");
  frmReadme readme(path);
  EXPECT_EQ(readme.windowTitle(), QStringLiteral("Lisez-moi"));
  EXPECT_EQ(readme.findChild<QPushButton*>(QStringLiteral("cmdClose"))->text(), QStringLiteral("Fermer"));
  EXPECT_TRUE(readme.findChild<QPlainTextEdit*>(QStringLiteral("txtContent"))
                  ->toPlainText()
                  .contains(QStringLiteral("CRÉER UNE BIBLIOTHÈQUE")));
  EXPECT_TRUE(dialogs_->Shown().empty());
  // Only the end is compared, which leaves the version out of the test.
  EXPECT_TRUE(readme.findChild<TickerView*>(QStringLiteral("picScroll"))
                  ->Text()
                  .endsWith(QStringLiteral("Vos photos, bien rangées et toujours à portée de main.")));
}

TEST_F(AboutWindowsTest, MissingReadmeShowsText510) {
  const QString missing = testenv::MakeDir() + QStringLiteral("/readme_en.txt");
  {
    // The block destroys this window before the search below, which would otherwise find it.
    frmReadme readme(missing);
    EXPECT_TRUE(readme.findChild<QPlainTextEdit*>(QStringLiteral("txtContent"))->toPlainText().isEmpty());
  }
  // ASSERT stops the test here, since reading entry 0 of an empty list would be invalid.
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, ReadmePrompt());
  EXPECT_EQ(dialogs_->Shown()[0].Icon, MessageIcon::Critical);

  // The Help command checks first and opens no window: nothing here is modal,
  // so reaching the next line proves no window was run.
  dialogs_->Clear();
  Windows().Readme.Show();
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, ReadmePrompt());
  EXPECT_EQ(FindTopLevel<frmReadme>(), nullptr);
}

TEST_F(AboutWindowsTest, ReadmeTickerScrollsAndTheTextKeepsItsHeightInAVeryLowWindow) {
  const QString path = WriteFile(testenv::MakeDir(), QStringLiteral("readme_en.txt"), "Hello\n");
  frmReadme readme(path);
  auto* ticker = readme.findChild<TickerView*>(QStringLiteral("picScroll"));
  auto* content = readme.findChild<QPlainTextEdit*>(QStringLiteral("txtContent"));
  EXPECT_EQ(content->toPlainText(), QStringLiteral("Hello\n"));
  // The text starts just past the right edge; one tick moves it 3 pixels left, for example from
  // 300 to 297.
  EXPECT_EQ(ticker->Ticker().X(), ticker->width());
  readme.TickTicker();
  EXPECT_EQ(ticker->Ticker().X(), ticker->width() - 3);
  const int height = content->height();
  // Guards the last comparison, which two heights of 0 would also satisfy.
  ASSERT_GT(height, 0);
  readme.resize(readme.width(), 20);
  // Lets pending layout work run, so the height is read after the resize has taken effect.
  QApplication::processEvents();
  EXPECT_EQ(content->height(), height);
}

TEST_F(AboutWindowsTest, SplashShowsVersionAndCopyrightAndCloses) {
  Windows().Splash.Show();
  frmSplash* splash = FindTopLevel<frmSplash>();
  // The pointer is used from here on, so a missing splash must end the test.
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_TRUE(splash->findChild<QLabel*>(QStringLiteral("lblVersion"))->text().startsWith(QStringLiteral("Version ")));
  EXPECT_TRUE(splash->findChild<QLabel*>(QStringLiteral("lblCopyright"))->text().contains(QStringLiteral("2026-2027")));
  Windows().Splash.Close();
  QApplication::processEvents();
  EXPECT_EQ(FindTopLevel<frmSplash>(), nullptr);
}

TEST_F(AboutWindowsTest, SplashStepsAsideWhileAWindowWaitsForTheUser) {
  // Recorded dialogs open nothing; the splash can only give way to a window that is really on
  // screen.
  InstallDialogs(std::make_unique<MessageBoxDialogs>());
  Windows().Splash.Show();
  frmSplash* splash = FindTopLevel<frmSplash>();
  ASSERT_NE(splash, nullptr);
  struct WaitingWindow {
    const char* label;
    std::function<void()> open;
  };
  const WaitingWindow windows[] = {
      {"message box", [] { ShowWarningMessage(TextId::HelperNotFound); }},
      {"modal tool window",
       [] {
         // A modal tool window like the download window, built here without starting a download.
         QDialog download;
         download.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
         download.setModal(true);
         download.exec();
       }},
  };
  for (const WaitingWindow& window : windows) {
    SCOPED_TRACE(window.label);
    // Both start at the failing value, so the checks fail if the timer never gets to look.
    bool asked = false;
    bool splashShownMeanwhile = true;
    // Looks once the window waits for the user, then answers it.
    QTimer::singleShot(50, [&] {
      // Runs inside the waiting window's own event loop, while open() below is still blocked.
      QWidget* waiting = QApplication::activeModalWidget();
      asked = waiting != nullptr && waiting->isVisible();
      splashShownMeanwhile = splash->isVisible();
      // Closing ends that loop; without it open() would not return and the test would hang.
      if (waiting != nullptr) waiting->close();
    });
    window.open();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(splashShownMeanwhile);
    // No events are processed in between, so the splash must be back by the time open() returns.
    EXPECT_TRUE(splash->isVisible());
  }
  Windows().Splash.Close();
}
