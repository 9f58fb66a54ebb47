/*
 * Drives the settings window as a user would and checks what each change does to the global
 * Settings, the stored values, the dialogs and the main window. The usual path is to put starting
 * values into Settings, open the window through the fixture, work a control found by its object
 * name, then read the result. To tell a saved value from one merely held in memory, many tests
 * overwrite the Settings field and call LoadSetting, so the expected value can only come from the
 * store. Starting values must be set before OpenSettings, because the controls are filled when the
 * window opens. Two plain tests call helper functions directly, without a window.
 */
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QThread>

#include "MainWindowFixture.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "mainwindow/frmSettings.h"

namespace {

// Adds the settings window and a count of image cache clears to the main window fixture. The
// settings window is built on window_, so it is destroyed before the base class takes down its own
// objects.
class SettingsWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    cacheClears_ = 0;
    // Replaces the cache clearing hook with a counter. It is set after the base SetUp, so nothing
    // done there is counted.
    Windows().ImageCache.Clear = [this] { ++cacheClears_; };
  }
  void TearDown() override {
    // The counting hook holds a pointer to this fixture. An empty one takes its place, so no later
    // call can reach a fixture that is gone.
    Windows().ImageCache.Clear = [] {};
    settings_.reset();
    MainWindowTest::TearDown();
  }

  // Each call replaces the window of the call before, which is destroyed once the new one has been
  // built. Control pointers taken from the former window are then dangling and must be fetched
  // again. The returned pointer stays owned by settings_.
  frmSettings* OpenSettings() {
    settings_ = std::make_unique<frmSettings>(Library(), window_.get());
    settings_->show();
    return settings_.get();
  }
  // Searches the window currently in settings_ by object name and widget type, so a right name
  // with a wrong type also gives null. EXPECT is used because ASSERT cannot leave a function that
  // returns a value. The test therefore goes on after a failed lookup, and a caller that uses the
  // result at once will crash on null.
  template <typename Widget>
  Widget* Control(const char* name) const {
    Widget* widget = settings_->findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // Moves the keyboard focus from one control of the settings window to another.
  void MoveFocus(QWidget* from, QWidget* to) {
    // Widgets get the keyboard focus only in the active window, so activation is awaited first. A
    // failed ASSERT here leaves this helper but not the calling test.
    settings_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings_.get()));
    from->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), from);
    // Where the focus ends up is not checked here, because a refused entry pulls it back into the
    // box that was left.
    to->setFocus(Qt::TabFocusReason);
  }

  // Owns the one open settings window; null until a test calls OpenSettings.
  std::unique_ptr<frmSettings> settings_;
  int cacheClears_ = 0;
};

}  // namespace

TEST_F(SettingsWindowTest, EveryCheckBoxSavesItsSettingAtOnce) {
  struct Box {
    const char* name;
    // Pointer to the member of SettingsData, so one loop can read and overwrite a different field
    // for each box.
    std::int32_t SettingsData::*field;
    SettingId setting;
  };
  const Box boxes[] = {
      {"chkUpdates", &SettingsData::CheckUpdates, SettingId::CheckUpdates},
      {"chkDebug", &SettingsData::DebugMode, SettingId::DebugMode},
      {"chkMemUsage", &SettingsData::ShowMemoryUsage, SettingId::ShowMemoryUsage},
      {"chkAutoFocus", &SettingsData::AutoFocus, SettingId::AutoFocus},
      {"chkSplash", &SettingsData::ShowSplash, SettingId::ShowSplash},
      {"chkStartupConnectDb", &SettingsData::ConnectAtStartup, SettingId::ConnectAtStartup},
      {"chkSubFolders", &SettingsData::IncludeSubFolders, SettingId::IncludeSubFolders},
      {"chkHiddenFiles", &SettingsData::IncludeHiddenFiles, SettingId::IncludeHiddenFiles},
      {"chkProcessEnabled", &SettingsData::ProcessFiles, SettingId::ProcessFiles},
      {"chkFastSchedule", &SettingsData::FastSchedule, SettingId::FastSchedule},
  };
  Settings.IncludeHiddenFiles = 1;  // boxes start from the settings, checked or not
  OpenSettings();
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.name);
    QCheckBox* box = Control<QCheckBox>(b.name);
    const bool before = Settings.*b.field == 1;
    ASSERT_EQ(box->isChecked(), before);
    // Two clicks per box, first away from the starting state and then back. A box that starts
    // checked is expected to give 0 and then 1, so both directions are saved and the setting ends
    // as it began.
    for (const bool expected : {!before, before}) {
      box->click();
      EXPECT_EQ(Settings.*b.field, expected ? 1 : 0);
      // 7 is neither of the two values a box writes, so the next check passes only if LoadSetting
      // really brings the saved value back.
      Settings.*b.field = 7;
      LoadSetting(b.setting);
      EXPECT_EQ(Settings.*b.field, expected ? 1 : 0);
    }
  }
}

TEST_F(SettingsWindowTest, BoxesWithSideEffectsApplyThemAtOnce) {
  OpenSettings();
  // The first click must show the panel and the second hide it, so the test relies on the memory
  // setting being off at the start.
  Control<QCheckBox>("chkMemUsage")->click();
  EXPECT_TRUE(Panel("panMemory")->IsShown());
  Control<QCheckBox>("chkMemUsage")->click();
  EXPECT_FALSE(Panel("panMemory")->IsShown());

  QCheckBox* process = Control<QCheckBox>("chkProcessEnabled");
  // The clicks below toggle, so the expected order of disabled and enabled holds only if the box
  // starts checked.
  ASSERT_TRUE(process->isChecked());
  process->click();
  EXPECT_FALSE(Control<QComboBox>("cboThreads")->isEnabled());
  EXPECT_FALSE(Control<QWidget>("lblThreads")->isEnabled());
  process->click();
  EXPECT_TRUE(Control<QComboBox>("cboThreads")->isEnabled());
  EXPECT_TRUE(Control<QWidget>("lblThreads")->isEnabled());
}

TEST_F(SettingsWindowTest, ListsShowAndSaveTheirSettings) {
  Settings.MaxThreads = 4;
  OpenSettings();
  QComboBox* threads = Control<QComboBox>("cboThreads");
  ASSERT_EQ(threads->count(), 10);
  EXPECT_EQ(threads->currentData().toInt(), 4);
  QComboBox* language = Control<QComboBox>("cboLanguage");
  ASSERT_EQ(language->count(), 2);
  EXPECT_EQ(language->itemText(1), QStringLiteral("Français"));
  EXPECT_EQ(language->currentData().toInt(), 1);

  // findData looks for the number stored with an entry, not its position or text. The change of
  // index alone must save the setting, as nothing else is clicked.
  threads->setCurrentIndex(threads->findData(7));
  EXPECT_EQ(Settings.MaxThreads, 7);
  // Overwrites the value in memory, so the 7 expected below has to come from the store.
  Settings.MaxThreads = 1;
  LoadSetting(SettingId::MaxThreads);
  EXPECT_EQ(Settings.MaxThreads, 7);

  // A stored number that is not in the list leaves the list without a choice.
  Settings.MaxThreads = 0;
  // Opens a second window to see how it starts with 0. The list is looked up again afterwards
  // because threads still points into the first window.
  OpenSettings();
  EXPECT_EQ(Control<QComboBox>("cboThreads")->currentIndex(), -1);
}

TEST_F(SettingsWindowTest, FastScheduleIsOffByDefaultBesideTheNumberOfImagesWhichSuggestsTheCores) {
  EXPECT_EQ(Settings.FastSchedule, 0);
  OpenSettings();
  QCheckBox* fast = Control<QCheckBox>("chkFastSchedule");
  EXPECT_FALSE(fast->isChecked());
  // Sharing the frame is checked apart from the enabling below, since a box placed elsewhere could
  // still follow chkProcessEnabled.
  EXPECT_EQ(fast->parentWidget(), Control<QWidget>("fraProcess"));
  EXPECT_EQ(fast->text(), GetText(TextId::FastScheduleOption));
  Control<QCheckBox>("chkProcessEnabled")->click();
  EXPECT_FALSE(fast->isEnabled());
  Control<QCheckBox>("chkProcessEnabled")->click();
  EXPECT_TRUE(fast->isEnabled());

  // Only the machine's core count (within 1 to 10) carries the suggestion.
  const int suggested = SuggestedMaxThreads();
  // With 16 cores the suggestion is 10, the end of the list; with 4 it is 4. The lower bound keeps
  // it at 1 or more whatever Qt reports.
  EXPECT_EQ(suggested, std::clamp(QThread::idealThreadCount(), 1, 10));
  QComboBox* threads = Control<QComboBox>("cboThreads");
  for (int i = 0; i < threads->count(); ++i) {
    const int value = threads->itemData(i).toInt();
    // On a machine with eight cores, the entry for 8 reads "8 " followed by the suggestion text,
    // and the other entries are bare numbers.
    EXPECT_EQ(threads->itemText(i), value == suggested
                                        ? QString::number(value) + QLatin1Char(' ') + GetText(TextId::SuggestedThreads)
                                        : QString::number(value));
  }
  // The choice itself stays the user's.
  EXPECT_EQ(threads->currentData().toInt(), Settings.MaxThreads);

  // In French both texts follow.
  QComboBox* language = Control<QComboBox>("cboLanguage");
  // The switch must rewrite the entry texts but keep the number behind each entry, or
  // findData(suggested) below would find nothing.
  language->setCurrentIndex(language->findData(2));
  // Compared with literal French and not with GetText, which would agree with the box even if
  // neither had changed language.
  EXPECT_EQ(fast->text(), QStringLiteral("Lancer de nouvelles images dès que des places se libèrent (import rapide)"));
  EXPECT_TRUE(threads->itemText(threads->findData(suggested)).endsWith(QStringLiteral("(conseillé)")));
  // Goes back to language 1, so the test does not end with French texts loaded.
  language->setCurrentIndex(language->findData(1));
}

TEST(SelectComboItemByData, SelectsTheFirstMatchOrLeavesTheSelection) {
  QComboBox combo;
  combo.addItem(QStringLiteral("a"), 5);
  combo.addItem(QStringLiteral("b"), 6);
  combo.addItem(QStringLiteral("c"), 6);
  // Entries 1 and 2 both carry 6, and the earlier one has to win.
  SelectComboItemByData(&combo, 6);
  EXPECT_EQ(combo.currentIndex(), 1);
  // No entry carries 9. The selection is at 1 by now, so a fall back to the first entry or to none
  // would show.
  SelectComboItemByData(&combo, 9);
  EXPECT_EQ(combo.currentIndex(), 1);
}

TEST_F(SettingsWindowTest, AtLeastOneImportFormatStaysOn) {
  OpenSettings();
  const char* names[] = {"chkJpg", "chkPng", "chkGif", "chkBmp", "chkTif", "chkHeif", "chkAvif", "chkWebp", "chkRaw"};
  for (const char* name : names) ASSERT_TRUE(Control<QCheckBox>(name)->isChecked()) << name;
  // Clicks every format off in order. The first eight go off, and the click on chkRaw, by then the
  // last one on, must leave it checked. The order of names therefore decides which format
  // survives.
  for (const char* name : names) Control<QCheckBox>(name)->click();

  EXPECT_TRUE(Control<QCheckBox>("chkRaw")->isChecked());
  // The flags stand in the same order as names, so the ninth one is chkRaw.
  const std::array<bool, kImportFormatCount> onlyRaw{false, false, false, false, false, false, false, false, true};
  EXPECT_EQ(Settings.ImportFormats, onlyRaw);
  // The text lists the formats that are on by position, counted from one: flag index 8 becomes
  // "9".
  EXPECT_EQ(ImportFormatsText(), QStringLiteral("9"));
  // Turns all formats on in memory, so the reload has something to undo and proves that the single
  // remaining format was stored.
  SetAllImportFormats(true);
  LoadImportFormats();
  EXPECT_EQ(Settings.ImportFormats, onlyRaw);

  // With one format on again beside chkRaw, positions 2 and 9 are joined by a comma.
  Control<QCheckBox>("chkPng")->click();
  LoadImportFormats();
  EXPECT_EQ(ImportFormatsText(), QStringLiteral("2,9"));
}

// The function is called directly because the box in the window holds only three characters, which
// would cut "1000" to "100" before it could be refused. Spaces around the number and leading zeros
// are accepted, while a sign, a fraction or an empty text gives no value.
TEST(ImageCacheSizeFromText, AcceptsWholeNumbersFromOneTo999) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"1", 1},
      {"999", 999},
      {"007", 7},
      {" 36 ", 36},
      {"0", std::nullopt},
      {"1000", std::nullopt},
      {"-3", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12.5", std::nullopt},
  };
  for (const auto& [text, size] : cases) EXPECT_EQ(ImageCacheSizeFromText(text), size) << text;
}

TEST_F(SettingsWindowTest, RefusedCacheSizesWarnAndKeepTheFocus) {
  Settings.ImageCacheSize = 36;
  OpenSettings();
  QLineEdit* box = Control<QLineEdit>("txtImageCache");
  EXPECT_EQ(box->text(), QStringLiteral("36"));
  EXPECT_EQ(box->maxLength(), 3);
  // A control on a hidden tab page cannot take the focus, so its page is brought to the front
  // before MoveFocus.
  Control<QTabWidget>("tsMenu")->setCurrentWidget(Control<QWidget>("fraAdvanced"));
  for (const char* text : {"0", "abc", ""}) {
    SCOPED_TRACE(text);
    // Drops the warning of the round before, so the count below covers this entry alone.
    dialogs_->Clear();
    box->setText(QLatin1String(text));
    // The clear button only receives the focus here and is not clicked, so any cache clear would
    // have to come from the refused entry.
    MoveFocus(box, Control<QPushButton>("cmdClearImageCache"));
    ASSERT_EQ(dialogs_->Shown().size(), 1u);
    const ScriptedDialogs::Message& warning = dialogs_->Shown()[0];
    EXPECT_EQ(warning.Icon, MessageIcon::Warning);
    EXPECT_EQ(warning.Title, GetText(TextId::ProgramTitle));
    EXPECT_EQ(warning.Prompt, ExpandText(GetText(TextId::EnterNumberInRange), {"1", "999"}));
    // The warning must also send the focus back, so the entry can be corrected straight away.
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(Settings.ImageCacheSize, 36);
  }
  EXPECT_EQ(cacheClears_, 0);
}

TEST_F(SettingsWindowTest, AcceptedCacheSizesAreSavedAndEmptyTheCache) {
  Settings.ImageCacheSize = 36;
  OpenSettings();
  QLineEdit* box = Control<QLineEdit>("txtImageCache");
  Control<QTabWidget>("tsMenu")->setCurrentWidget(Control<QWidget>("fraAdvanced"));
  // Each row gives the typed text, the saved size, the text shown afterwards and the running total
  // of cache clears. "007" is saved as 7, rewritten as "7" and clears for the third time; typing
  // "7" next changes nothing, so the total stays at 3.
  const std::tuple<const char*, int, const char*, int> cases[] = {
      {"1", 1, "1", 1}, {"999", 999, "999", 2}, {"007", 7, "7", 3}, {"7", 7, "7", 3}};
  for (const auto& [text, size, shown, clears] : cases) {
    SCOPED_TRACE(text);
    box->setText(QLatin1String(text));
    MoveFocus(box, Control<QPushButton>("cmdClearImageCache"));
    EXPECT_TRUE(dialogs_->Shown().empty());
    EXPECT_EQ(Settings.ImageCacheSize, size);
    EXPECT_EQ(box->text(), QLatin1String(shown));
    EXPECT_EQ(cacheClears_, clears);
  }
  // 0 is a size the box refuses, so the 7 expected after loading must be the stored one.
  Settings.ImageCacheSize = 0;
  LoadSetting(SettingId::ImageCacheSize);
  EXPECT_EQ(Settings.ImageCacheSize, 7);

  // The button clears the cache even though the size is unchanged, taking the total from 3 to 4.
  Control<QPushButton>("cmdClearImageCache")->click();
  EXPECT_EQ(cacheClears_, 4);
}

// Closing the window (its button, the Escape key, the close box) without
// leaving the box first still takes the typed size; a refused one keeps the
// window open with the focus in the box.
TEST_F(SettingsWindowTest, ACacheSizeTypedBeforeClosingIsTakenOrRefused) {
  // The three ways of closing share one signature. The first ignores its argument and finds the
  // button through Control, which looks in the window open at that moment, so it works in each
  // round.
  const std::pair<const char*, std::function<void(frmSettings*)>> closings[] = {
      {"Close button", [this](frmSettings*) { Control<QPushButton>("cmdClose")->click(); }},
      {"Escape key", [](frmSettings* window) { QTest::keyClick(window, Qt::Key_Escape); }},
      {"close box", [](frmSettings* window) { window->close(); }},
  };
  for (const auto& [how, close] : closings) {
    SCOPED_TRACE(how);
    // The round before ended with size 12 and one clear, so both are reset before a new window
    // opens.
    Settings.ImageCacheSize = 36;
    cacheClears_ = 0;
    dialogs_->Clear();
    OpenSettings();
    Control<QTabWidget>("tsMenu")->setCurrentWidget(Control<QWidget>("fraAdvanced"));
    QLineEdit* box = Control<QLineEdit>("txtImageCache");
    settings_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(settings_.get()));
    // The focus is put in the box and never moved by the test, so checking the entry is left to
    // the act of closing.
    box->setFocus(Qt::TabFocusReason);

    box->setText(QStringLiteral("0"));
    close(settings_.get());
    ASSERT_EQ(dialogs_->Shown().size(), 1u);
    EXPECT_EQ(dialogs_->Shown()[0].Prompt, ExpandText(GetText(TextId::EnterNumberInRange), {"1", "999"}));
    EXPECT_TRUE(settings_->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(Settings.ImageCacheSize, 36);

    box->setText(QStringLiteral("12"));
    close(settings_.get());
    EXPECT_FALSE(settings_->isVisible());
    // Still the one warning from the refused 0; the accepted 12 must add none.
    EXPECT_EQ(dialogs_->Shown().size(), 1u);
    EXPECT_EQ(Settings.ImageCacheSize, 12);
    // Going from 36 to 12 empties the cache once, although closing may pass through more than one
    // step.
    EXPECT_EQ(cacheClears_, 1);
    Settings.ImageCacheSize = 0;
    LoadSetting(SettingId::ImageCacheSize);
    EXPECT_EQ(Settings.ImageCacheSize, 12);
  }
}

TEST_F(SettingsWindowTest, LibraryPathNeedsConfirmationAndAnMdbFileName) {
  struct Case {
    const char* path;  // below the test's folder unless it starts with "!"
    MessageAnswer answer;
    bool accepted;
  };
  // Covers the ending in several spellings of upper and lower case, another ending, a path without
  // a file name, a name without a folder, and a good name that the user declines.
  const Case cases[] = {
      {"/Other.mdb", MessageAnswer::Yes, true},    {"/LOUD.MDB", MessageAnswer::Yes, true},
      {"/mixed.MdB", MessageAnswer::Yes, true},    {"/modern.accdb", MessageAnswer::Yes, false},
      {"/folder/", MessageAnswer::Yes, false},     {"!bare.mdb", MessageAnswer::Yes, false},
      {"/declined.mdb", MessageAnswer::No, false},
  };
  OpenSettings();
  QLineEdit* box = Control<QLineEdit>("txtDatabaseFile");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    dialogs_->Clear();
    const QString before = Settings.DatabaseFile;
    // "!bare.mdb" is passed on as "bare.mdb", without a folder; the other paths get the test's
    // folder in front.
    const QString path = c.path[0] == '!' ? QString::fromLatin1(c.path + 1) : folder_ + QLatin1String(c.path);
    box->setText(path);
    // The answer must be planned before the commit, because the question is asked and answered
    // inside that call.
    dialogs_->PlanAnswer(c.answer);
    settings_->CommitDatabaseFile();

    ASSERT_GE(dialogs_->Shown().size(), 1u);
    EXPECT_EQ(dialogs_->Shown()[0].Prompt, ExpandText(GetText(TextId::UseLibraryFileQuestion)) + "\n\n" + path);
    EXPECT_EQ(dialogs_->Shown()[0].Buttons, MessageButtons::YesNo);
    // The name is judged only after the user agrees. A bad name answered with Yes gives the
    // question and then an error, while a declined path gives the question alone.
    const bool refusedName = c.answer == MessageAnswer::Yes && !c.accepted;
    ASSERT_EQ(dialogs_->Shown().size(), refusedName ? 2u : 1u);
    if (refusedName) {
      EXPECT_EQ(dialogs_->Shown()[1].Icon, MessageIcon::Critical);
      EXPECT_EQ(dialogs_->Shown()[1].Prompt, ExpandText(GetText(TextId::LibraryFileNameNotMdb)));
    }
    EXPECT_EQ(Settings.DatabaseFile, c.accepted ? path : before);
    // After a refusal the box must fall back to the path still in use, so it never shows one that
    // was not taken.
    EXPECT_EQ(box->text(), Settings.DatabaseFile);
    Settings.DatabaseFile.clear();
    LoadSetting(SettingId::DatabaseFile);
    EXPECT_EQ(Settings.DatabaseFile, c.accepted ? path : before);
  }
  // The same path again asks nothing.
  dialogs_->Clear();
  // Box and setting both hold the path of mixed.MdB, the last one accepted, since the later cases
  // were undone.
  settings_->CommitDatabaseFile();
  EXPECT_TRUE(dialogs_->Shown().empty());
}

TEST_F(SettingsWindowTest, LibraryPathIsCommittedOnLeavingTheBoxAndOnClosing) {
  OpenSettings();
  QLineEdit* box = Control<QLineEdit>("txtDatabaseFile");
  Control<QTabWidget>("tsMenu")->setCurrentWidget(Control<QWidget>("fraDatabase"));
  box->setText(folder_ + "/left.mdb");
  // No answer is planned for this question, so only its appearance is checked and not what becomes
  // of the path.
  MoveFocus(box, Control<QCheckBox>("chkStartupConnectDb"));
  EXPECT_EQ(dialogs_->Shown().size(), 1u);

  dialogs_->Clear();
  box->setText(folder_ + "/closing.mdb");
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  // Setting the text moves no focus, so this question has to come from closing the window.
  settings_->reject();
  EXPECT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(Settings.DatabaseFile, folder_ + "/closing.mdb");
}

TEST_F(SettingsWindowTest, NewPathWhileConnectedDisconnects) {
  ConnectLibrary();
  OpenSettings();
  Control<QLineEdit>("txtDatabaseFile")->setText(folder_ + "/missing.mdb");
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  // The new path names a file that does not exist. Once it is accepted, the connection must be
  // closed and the menu, the panel and both buttons must match a missing library before the call
  // returns.
  settings_->CommitDatabaseFile();
  EXPECT_FALSE(Library().IsConnected());
  EXPECT_FALSE(window_->findChild<QAction*>(QStringLiteral("mnuFileConnect"))->isEnabled());
  EXPECT_FALSE(Panel("panDB")->IsShown());
  EXPECT_TRUE(Control<QPushButton>("cmdCreateDB")->isEnabled());
  EXPECT_FALSE(Control<QPushButton>("cmdCompressDb")->isEnabled());
}

TEST_F(SettingsWindowTest, CreateAndCompressFollowTheLibraryFile) {
  OpenSettings();
  QPushButton* create = Control<QPushButton>("cmdCreateDB");
  QPushButton* compress = Control<QPushButton>("cmdCompressDb");
  EXPECT_TRUE(create->isEnabled());
  EXPECT_FALSE(compress->isEnabled());
  EXPECT_FALSE(Panel("panDB")->IsShown());

  // Creating makes the file but does not connect to it, hence the "not connected" text in the
  // panel.
  create->click();
  EXPECT_TRUE(DatabaseFileExists());
  EXPECT_FALSE(create->isEnabled());
  EXPECT_TRUE(compress->isEnabled());
  EXPECT_TRUE(Panel("panDB")->IsShown());
  EXPECT_EQ(Panel("panDB")->Text(), GetText(TextId::NotConnected));
  EXPECT_TRUE(window_->findChild<QAction*>(QStringLiteral("mnuFileConnect"))->isEnabled());

  // Connects first, so the two answers differ visibly: No keeps the connection and Yes ends it.
  ASSERT_TRUE(ConnectDatabase());
  dialogs_->Clear();
  dialogs_->PlanAnswer(MessageAnswer::No);
  compress->click();
  EXPECT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_TRUE(Library().IsConnected());

  dialogs_->Clear();
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  compress->click();
  ASSERT_EQ(dialogs_->Shown().size(), 2u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, ExpandText(GetText(TextId::CompactLibraryQuestion)));
  EXPECT_EQ(dialogs_->Shown()[1].Icon, MessageIcon::Information);
  EXPECT_EQ(dialogs_->Shown()[1].Prompt, ExpandText(GetText(TextId::LibraryCompacted)));
  EXPECT_FALSE(Library().IsConnected());
  EXPECT_TRUE(compress->isEnabled());
  // A null override cursor means that each busy cursor set during the work has been taken off
  // again.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SettingsWindowTest, LanguageSwitchChangesEveryOpenWindowBothWays) {
  OpenSettings();
  QAction* fileMenu = window_->findChild<QAction*>(QStringLiteral("mnuFile"));
  QCheckBox* debug = Control<QCheckBox>("chkDebug");
  // Copies of the English texts are kept to prove the change, and later to prove the way back.
  const QString englishMenu = fileMenu->text();
  const QString englishTitle = settings_->windowTitle();
  const QString englishBox = debug->text();
  ASSERT_EQ(englishTitle, GetText(TextId::SettingsCaption));

  QComboBox* language = Control<QComboBox>("cboLanguage");
  language->setCurrentIndex(language->findData(2));
  EXPECT_EQ(Settings.Language, 2);
  EXPECT_EQ(fileMenu->text(), GetText(TextId::MenuFile));
  EXPECT_EQ(settings_->windowTitle(), GetText(TextId::SettingsCaption));
  EXPECT_EQ(debug->text(), GetText(TextId::DebugModeOption));
  // The checks against GetText would also pass if the text table had never changed, so the texts
  // must differ from the English ones too.
  EXPECT_NE(settings_->windowTitle(), englishTitle);
  EXPECT_NE(debug->text(), englishBox);
  // Changes only the number in memory; the texts on screen stay French until the list is used
  // again.
  Settings.Language = 1;
  LoadSetting(SettingId::Language);
  EXPECT_EQ(Settings.Language, 2);

  language->setCurrentIndex(language->findData(1));
  EXPECT_EQ(fileMenu->text(), englishMenu);
  EXPECT_EQ(settings_->windowTitle(), englishTitle);
  EXPECT_EQ(debug->text(), englishBox);
  EXPECT_TRUE(dialogs_->Shown().empty());
}
