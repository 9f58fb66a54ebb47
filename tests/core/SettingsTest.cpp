/*
 * Checks that settings written by SaveSetting come back through LoadSettings into the global
 * Settings, and what happens when stored values are missing, out of range or damaged. The fixture
 * creates the settings key; Store then plants single values and WriteStoreFile replaces the whole
 * store file. Settings is shared state, so tests often reset it to SettingsData() before a load,
 * or a stale value in memory could pass for a loaded one. The import formats have tests of their
 * own because their flags are stored as one list of numbers. The last two tests check the computed
 * defaults and need no fixture.
 */
#include <array>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "AppTestSupport.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/TextIds.h"

namespace {

class SettingsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // A value can be written only under an existing key, as FailedSaveKeepsTheValueInMemory shows,
    // so the key is made before each test body runs. If this fails, GoogleTest skips the body.
    ASSERT_TRUE(EnsureKey(SettingsKeyPath()));
  }

  // Stores a value the way another tool (or an older version) might have.
  void Store(int valueNameConst, const QVariant& value, RegValueType type = RegValueType::String) {
    // The constant table turns the number into the value's name. A failed ASSERT leaves only this
    // helper, not the test that called it, so the test goes on with the failure recorded.
    ASSERT_TRUE(WriteValue(SettingsKeyPath(), GetConst(valueNameConst), value, type));
  }

  // Puts raw bytes in place of the store's whole content, past the registry functions, so a key
  // made earlier is gone too. The file closes when the helper returns, and a load after it sees
  // all the bytes.
  void WriteStoreFile(const QByteArray& bytes) {
    QFile file(storePath_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
};

using Formats = std::array<bool, kImportFormatCount>;

TEST_F(SettingsTest, SavedSettingsLoadBackFromTheStoreFile) {
  ASSERT_TRUE(SaveSetting(SettingId::Language, 2));
  ASSERT_TRUE(SaveSetting(SettingId::DebugMode, 1));
  ASSERT_TRUE(SaveSetting(SettingId::ShowMemoryUsage, 1));
  ASSERT_TRUE(SaveSetting(SettingId::CheckUpdates, 0));
  // The store file puts a "|" before a value, so a path that holds one shows that the separator
  // inside a value survives the round trip.
  ASSERT_TRUE(SaveSetting(SettingId::DatabaseFile, QStringLiteral("/data/My Photos|2024/library.mdb")));
  ASSERT_TRUE(SaveSetting(SettingId::ConnectAtStartup, 0));
  ASSERT_TRUE(SaveSetting(SettingId::ImportFolder, QStringLiteral("/media/card\u00e9")));
  ASSERT_TRUE(SaveSetting(SettingId::MaxThreads, 4));
  ASSERT_TRUE(SaveSetting(SettingId::ProcessFiles, 0));
  ASSERT_TRUE(SaveSetting(SettingId::IncludeSubFolders, 0));
  ASSERT_TRUE(SaveSetting(SettingId::IncludeHiddenFiles, 1));
  ASSERT_TRUE(SaveSetting(SettingId::AutoFocus, 0));
  ASSERT_TRUE(SaveSetting(SettingId::ImageCacheSize, 250));
  ASSERT_TRUE(SaveSetting(SettingId::ShowSplash, 0));
  // Holds both the separator and a line break, the two characters that would split a line of the
  // store file if they were written as they stand.
  ASSERT_TRUE(SaveSetting(SettingId::DatabasePassword, QStringLiteral("p|ss\nword")));
  SetAllImportFormats(true);
  // Formats are numbered from 1 while the array counts from 0: switching off format 3 clears
  // ImportFormats[2], and the stored list becomes "1,2,4,5,6,7,8,9".
  SetImportFormat(3, false);
  Store(120, 1);  // developer mode is never saved by the program

  const SettingsData saved = Settings;
  // Without this reset the checks below would pass on the values SaveSetting already left in
  // memory. The copy taken before it supplies the expected texts.
  Settings = SettingsData();
  LoadSettings();
  EXPECT_EQ(Settings.Language, 2);
  EXPECT_EQ(Settings.DebugMode, 1);
  EXPECT_EQ(Settings.ShowMemoryUsage, 1);
  EXPECT_EQ(Settings.CheckUpdates, 0);
  EXPECT_EQ(Settings.DatabaseFile, saved.DatabaseFile);
  EXPECT_EQ(Settings.ConnectAtStartup, 0);
  EXPECT_EQ(Settings.ImportFolder, saved.ImportFolder);
  EXPECT_EQ(Settings.MaxThreads, 4);
  EXPECT_EQ(Settings.ProcessFiles, 0);
  EXPECT_EQ(Settings.IncludeSubFolders, 0);
  EXPECT_EQ(Settings.IncludeHiddenFiles, 1);
  EXPECT_EQ(Settings.AutoFocus, 0);
  EXPECT_EQ(Settings.ImageCacheSize, 250);
  EXPECT_EQ(Settings.ShowSplash, 0);
  EXPECT_EQ(Settings.DeveloperMode, 1);
  EXPECT_EQ(Settings.ImportFormats, (Formats{true, true, false, true, true, true, true, true, true}));
  EXPECT_EQ(Settings.DatabasePassword, saved.DatabasePassword);

  // The program writes every setting as text; the password under its own name.
  EXPECT_EQ(ReadValue(SettingsKeyPath(), GetConst(ConstId::SettingMaxThreads)), RegistryValue::FromText("4"));
  EXPECT_EQ(ReadValue(SettingsKeyPath(), GetConst(ConstId::SettingImportFormats)),
            RegistryValue::FromText("1,2,4,5,6,7,8,9"));
  EXPECT_EQ(ReadValue(SettingsKeyPath(), QStringLiteral("DatabasePassword")),
            RegistryValue::FromText(saved.DatabasePassword));
}

TEST_F(SettingsTest, MissingValuesLeaveTheDefaults) {
  // These values are set by hand so that a load that wrote its own defaults over them would show.
  Settings.DatabaseFile = QStringLiteral("/default.mdb");
  Settings.ImageCacheSize = 36;
  Settings.DatabasePassword = QStringLiteral("built-in");
  const SettingsData before = Settings;
  LoadSettings();
  EXPECT_EQ(Settings.DatabaseFile, before.DatabaseFile);
  EXPECT_EQ(Settings.ImageCacheSize, 36);
  EXPECT_EQ(Settings.MaxThreads, before.MaxThreads);
  EXPECT_EQ(Settings.Language, before.Language);
  EXPECT_EQ(Settings.DatabasePassword, before.DatabasePassword);
  // The formats are the exception to "left as they were": with no list stored, loading works them
  // out and turns all nine on.
  EXPECT_EQ(Settings.ImportFormats, (Formats{true, true, true, true, true, true, true, true, true}));
}

// Each field has its own rule on load. MaxThreads is only capped, so 25 becomes 10 while 0 and -3
// stay. ImageCacheSize is held between 1 and 999, so -7 becomes 1 and 5000 becomes 999.
// HelperTimeLimit falls back to 120 for zero or less, and DebugMode takes 5 unchanged.
TEST_F(SettingsTest, LoadRulesClampStoredNumbers) {
  const struct {
    int valueName;
    QVariant stored;
    // A pointer to member lets one loop check different fields; it fits only the 32-bit number
    // settings.
    std::int32_t SettingsData::*field;
    std::int32_t expected;
  } cases[] = {
      {107, 25, &SettingsData::MaxThreads, 10},        {107, 10, &SettingsData::MaxThreads, 10},
      {107, 0, &SettingsData::MaxThreads, 0},          {107, -3, &SettingsData::MaxThreads, -3},
      {118, 0, &SettingsData::ImageCacheSize, 1},      {118, -7, &SettingsData::ImageCacheSize, 1},
      {118, 5000, &SettingsData::ImageCacheSize, 999}, {118, 1000, &SettingsData::ImageCacheSize, 999},
      {118, 999, &SettingsData::ImageCacheSize, 999},  {118, 1, &SettingsData::ImageCacheSize, 1},
      {102, 5, &SettingsData::DebugMode, 5},           {122, 30, &SettingsData::HelperTimeLimit, 30},
      {122, 0, &SettingsData::HelperTimeLimit, 120},   {122, -5, &SettingsData::HelperTimeLimit, 120},
      {1000, 1, &SettingsData::FastSchedule, 1},
  };
  for (const auto& c : cases) {
    // Only the memory is reset here. Values stored by earlier rows stay in the store, which does
    // no harm because each row checks just the field it has stored anew.
    Settings = SettingsData();
    Store(c.valueName, c.stored.toString());
    LoadSettings();
    EXPECT_EQ(Settings.*c.field, c.expected) << "value " << c.valueName << " stored " << c.stored.toInt();
  }
}

TEST_F(SettingsTest, NumbersReadFromNumberValuesAndTrimmedText) {
  // One value is stored as a number and the other as text with blanks around it; both must load as
  // plain numbers. Reading does not change the stored type: ReadValue still gives a number, and
  // ReadString turns it into "7" for its caller.
  Store(107, 7, RegValueType::Number);
  Store(101, QStringLiteral(" 2 "));
  LoadSettings();
  EXPECT_EQ(Settings.MaxThreads, 7);
  EXPECT_EQ(Settings.Language, 2);
  EXPECT_EQ(ReadValue(SettingsKeyPath(), GetConst(ConstId::SettingMaxThreads)), RegistryValue::FromNumber(7));
  QString asText;
  EXPECT_TRUE(ReadString(SettingsKeyPath(), GetConst(ConstId::SettingMaxThreads), asText));
  EXPECT_EQ(asText, "7");
}

TEST_F(SettingsTest, NonNumericTextFailsThatReadOnly) {
  // Covers a word, empty text, trailing letters, a fraction, and a number too large for 32 bits
  // (the limit is 2147483647). None of them counts as a number, not even in part.
  for (const char* stored : {"abc", "", "3x", "2.5", "99999999999"}) {
    Settings = SettingsData();
    // A failed read must leave the field alone, so the value set here has to be there after the
    // load.
    Settings.MaxThreads = 3;
    Store(107, QString::fromLatin1(stored));
    // A good value beside the bad one shows that one failed read does not stop the other settings
    // from loading.
    Store(101, 2);
    LoadSettings();
    EXPECT_EQ(Settings.MaxThreads, 3) << stored;
    EXPECT_EQ(Settings.Language, 2) << stored;
  }
  // Text that is no number is refused when it is written as a number, so the caller sees the
  // failure at once.
  EXPECT_FALSE(WriteValue(SettingsKeyPath(), GetConst(ConstId::SettingMaxThreads), QStringLiteral("many"),
                          RegValueType::Number));
  // ReadNumber reports a missing value by its result and leaves the caller's variable as it was,
  // so a default can be put there beforehand.
  std::int32_t target = 42;
  EXPECT_FALSE(ReadNumber(SettingsKeyPath(), QStringLiteral("NoSuchValue"), target));
  EXPECT_EQ(target, 42);
}

// Entries are trimmed; words, numbers outside 1 to 9 and empty entries are skipped, and repeats do
// no harm. Blank text turns every format on, but "0,10,-1,x" is not blank and names no valid
// format, so it turns every format off.
TEST_F(SettingsTest, ImportFormatListsParseLeniently) {
  const struct {
    const char* stored;
    Formats expected;
  } cases[] = {
      {" 2 , 5 , x , 9 ", {false, true, false, false, true, false, false, false, true}},
      {"1,2,3,4,5", {true, true, true, true, true, false, false, false, false}},
      {"3", {false, false, true, false, false}},
      {"", {true, true, true, true, true, true, true, true, true}},
      {"   ", {true, true, true, true, true, true, true, true, true}},
      {"0,10,-1,x", {false, false, false, false, false}},
      {"4,4,,1", {true, false, false, true, false}},
      {"6,7,8,9", {false, false, false, false, false, true, true, true, true}},
  };
  for (const auto& c : cases) {
    // Starting from mixed flags shows that parsing sets every flag anew and does not add to the
    // old ones. Flags left out of the braces are false, here and in the expected rows.
    Settings.ImportFormats = Formats{true, false, true, false, true};
    ParseImportFormats(QString::fromLatin1(c.stored));
    EXPECT_EQ(Settings.ImportFormats, c.expected) << '"' << c.stored << '"';
  }
}

TEST_F(SettingsTest, FormatFlagsAreStoredAsAnAscendingList) {
  SetAllImportFormats(false);
  // Format 5 is set before format 2 on purpose: the text is built in number order, not in the
  // order of the calls. Each call also writes the list to the store at once.
  SetImportFormat(5, true);
  SetImportFormat(2, true);
  EXPECT_EQ(ImportFormatsText(), "2,5");
  EXPECT_EQ(ReadValue(SettingsKeyPath(), GetConst(ConstId::SettingImportFormats)), RegistryValue::FromText("2,5"));

  // Switching off the last format stores empty text, and a load reads that as every format on. The
  // choice "none" therefore does not outlive a reload.
  SetImportFormat(2, false);
  SetImportFormat(5, false);
  EXPECT_EQ(ReadValue(SettingsKeyPath(), GetConst(ConstId::SettingImportFormats)), RegistryValue::FromText(""));
  LoadImportFormats();
  EXPECT_EQ(Settings.ImportFormats, (Formats{true, true, true, true, true, true, true, true, true}));

  // Numbers 0 and 10 lie just outside the valid range 1 to 9, so these calls must change no flag.
  SetImportFormat(0, false);
  SetImportFormat(10, false);
  EXPECT_EQ(Settings.ImportFormats, (Formats{true, true, true, true, true, true, true, true, true}));
}

// What is stored decides how formats 6 to 9 begin. An empty store turns on all nine; a store with
// a library but no list gives only 1 to 5; a list is taken as it stands, and an empty one means
// all. The first load also writes the result back as a list.
TEST_F(SettingsTest, AddedFormatsStartOnForANewUserAndOffForAnOlderStore) {
  constexpr int kList = 121;
  constexpr int kKnown = 1100;
  constexpr int kLibrary = 104;
  const Formats all{true, true, true, true, true, true, true, true, true};
  const struct {
    const char* what;
    std::vector<std::pair<int, const char*>> stored;
    Formats expected;
    const char* listAfter;
  } cases[] = {
      {"new user", {}, all, "1,2,3,4,5,6,7,8,9"},
      {"older store with a list", {{kList, "1,2,4,5"}}, {true, true, false, true, true}, "1,2,4,5"},
      {"older store, only the library", {{kLibrary, "/l.mdb"}}, {true, true, true, true, true}, "1,2,3,4,5"},
      {"older store, empty list", {{kList, ""}}, all, "1,2,3,4,5,6,7,8,9"},
      {"this build's store",
       {{kList, "2,6,9"}, {kKnown, "9"}, {kLibrary, "/l.mdb"}},
       {false, true, false, false, false, true, false, false, true},
       "2,6,9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row begins with an empty file. That removes the key made by SetUp or by the row before,
    // so it has to be created again before anything can be stored.
    WriteStoreFile(QByteArray());
    ASSERT_TRUE(EnsureKey(SettingsKeyPath()));
    for (const auto& [name, value] : c.stored) Store(name, QString::fromLatin1(value));
    Settings = SettingsData();
    LoadImportFormats();
    EXPECT_EQ(Settings.ImportFormats, c.expected);
    // The choice is kept from the first start on, whatever is stored later.
    EXPECT_EQ(ReadValue(SettingsKeyPath(), GetConst(kList)), RegistryValue::FromText(QString::fromLatin1(c.listAfter)));
    // A library path alone would mark the store as an older one and leave only formats 1 to 5 on.
    // A new user keeps all nine because the first load has already written the list.
    Store(kLibrary, QStringLiteral("/later.mdb"));
    Settings = SettingsData();
    LoadImportFormats();
    EXPECT_EQ(Settings.ImportFormats, c.expected);
  }
}

TEST_F(SettingsTest, DamagedStoreFilesGiveTheDefaults) {
  ASSERT_TRUE(SaveSetting(SettingId::MaxThreads, 4));
  const QByteArray good = [&] {
    QFile file(storePath_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  // Makes sure the value 4 really is on disk, so the truncated row below has something to damage.
  ASSERT_TRUE(good.contains("|4\n"));

  const struct {
    const char* name;
    // The garbage row passes its length, 16, because it holds zero bytes, and a plain C string
    // would end at the first of them.
    QByteArray bytes;
  } cases[] = {
      {"garbage", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\xff|||%%", 16)},
      {"truncated inside the value line", good.left(good.size() - 2)},
      {"empty", QByteArray()},
  };
  for (const auto& c : cases) {
    WriteStoreFile(c.bytes);
    Settings = SettingsData();
    LoadSettings();
    EXPECT_EQ(Settings.MaxThreads, SettingsData().MaxThreads) << c.name;
  }

  // A directory in the file's place can be neither read nor written as a file. The file has to go
  // first, since mkpath cannot make a directory where a file stands.
  QFile::remove(storePath_);
  ASSERT_TRUE(QDir().mkpath(storePath_));
  Settings = SettingsData();
  LoadSettings();
  EXPECT_EQ(Settings.MaxThreads, SettingsData().MaxThreads);
  EXPECT_FALSE(SaveSetting(SettingId::MaxThreads, 4));
  EXPECT_EQ(Settings.MaxThreads, SettingsData().MaxThreads);
}

TEST_F(SettingsTest, FailedSaveKeepsTheValueInMemory) {
  // A new store in an empty directory replaces the one from SetUp, so the settings key does not
  // exist there and every save must fail.
  InstallRegistry(std::make_unique<RegistryStore>(testenv::MakeDir() + QStringLiteral("/registry")));
  Settings.Language = 1;
  Settings.DatabaseFile = QStringLiteral("/old.mdb");
  EXPECT_FALSE(SaveSetting(SettingId::Language, 2));  // no key yet
  EXPECT_FALSE(SaveSetting(SettingId::DatabaseFile, QStringLiteral("/new.mdb")));
  // The old values still stand, so memory and store agree after a failed save: Settings takes a
  // new value only when the write succeeds.
  EXPECT_EQ(Settings.Language, 1);
  EXPECT_EQ(Settings.DatabaseFile, "/old.mdb");
}

TEST_F(SettingsTest, EachSettingIsSavedOnlyAsItsOwnType) {
  Settings.MaxThreads = 3;
  Settings.DatabaseFile = QStringLiteral("/old.mdb");
  // The type of the argument must match the setting's row. Even the text "4" is refused for a
  // number setting, and nothing reaches memory or the store.
  EXPECT_FALSE(SaveSetting(SettingId::MaxThreads, QStringLiteral("4")));
  EXPECT_FALSE(SaveSetting(SettingId::DatabaseFile, 4));
  EXPECT_EQ(Settings.MaxThreads, 3);
  EXPECT_EQ(Settings.DatabaseFile, "/old.mdb");
  EXPECT_FALSE(ReadValue(SettingsKeyPath(), GetConst(ConstId::SettingMaxThreads)).has_value());
  EXPECT_FALSE(ReadValue(SettingsKeyPath(), GetConst(ConstId::SettingDatabaseFile)).has_value());
}

TEST_F(SettingsTest, EverySettingHasOneRowUnderItsOwnValueName) {
  QStringList names;
  for (const SettingRow& row : SettingRows()) {
    // Comparing addresses catches two rows with the same id: the lookup can return only one of
    // them, so the other row would fail here.
    EXPECT_EQ(&SettingRowOf(row.Id), &row);
    // Exactly one of the two pointers is set, which makes every row either a number setting or a
    // text setting.
    EXPECT_NE(row.Number == nullptr, row.Text == nullptr);
    // A ValueNameConst of 0 means that the row carries its name itself instead of taking it from
    // the constant table.
    names.append(row.ValueNameConst != 0 ? GetConst(row.ValueNameConst) : QString::fromLatin1(row.ValueName));
  }
  // Counts from zero up to DatabasePassword, which must therefore stay the last id; a setting
  // added after it makes this check fail.
  EXPECT_EQ(names.size(), static_cast<qsizetype>(SettingId::DatabasePassword) + 1);
  // If removing duplicates shortens the list, two settings share a value name and would overwrite
  // each other in the store.
  names.removeDuplicates();
  EXPECT_EQ(names.size(), static_cast<qsizetype>(SettingRows().size()));
  EXPECT_EQ(SettingLimits(SettingId::MaxThreads).Lowest, 1);
  EXPECT_EQ(SettingLimits(SettingId::MaxThreads).Highest, 10);
  EXPECT_EQ(SettingLimits(SettingId::ImageCacheSize).Lowest, 1);
  EXPECT_EQ(SettingLimits(SettingId::ImageCacheSize).Highest, 999);
}

TEST_F(SettingsTest, StoreFileIsReadableByItsOwnerOnly) {
  ASSERT_TRUE(SaveSetting(SettingId::DatabasePassword, QStringLiteral("secret")));
  // Qt may also report the rights of the current user beside those of the owner. Those two bits
  // are masked out, and what remains must be the owner's read and write rights alone, because the
  // file holds the password as text.
  EXPECT_EQ(QFile::permissions(storePath_) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The rows for 149 and 150 pixels pin a step in the result, from 2 to 5. A screen of size zero
// still gives 2, which is within the allowed range of 1 to 999.
TEST(DefaultImageCacheSize, FollowsTheScreenSize) {
  const struct {
    int width;
    int height;
    std::int32_t expected;
  } cases[] = {
      {1024, 768, 36}, {1920, 1080, 97}, {800, 600, 5 * 4 + 1}, {0, 0, 2}, {150, 150, 5}, {149, 149, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefaultImageCacheSize(c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
  // The form without arguments asks the installed source, so a fixed size makes its result
  // predictable: 1920 by 1080 gives 97, as in the table above.
  InstallScreenSizeSource([] { return QSize(1920, 1080); });
  EXPECT_EQ(DefaultImageCacheSize(), 97);
  EXPECT_EQ(DefaultSettings().ImageCacheSize, 97);
  // The source outlives this test, so it is taken out again; after that the real screen answers.
  InstallScreenSizeSource(nullptr);
  EXPECT_FALSE(PrimaryScreenSize().isEmpty());  // the offscreen platform has a screen
}

TEST(DefaultSettings, FollowTheTableAndTheSessionFolders) {
  // No fixture runs here, and the default password comes from the constant table, so the table
  // must be loaded first.
  ASSERT_TRUE(LoadConstTable());
  const SettingsData defaults = DefaultSettings();
  // The expected paths are built from the environment, so the test follows whatever folders the
  // session sets.
  EXPECT_EQ(defaults.DatabaseFile, qEnvironmentVariable("XDG_DATA_HOME") + "/Lumenstack/Lumenstack.mdb");
  EXPECT_EQ(defaults.ImportFolder, qEnvironmentVariable("HOME") + "/Desktop");
  EXPECT_EQ(defaults.DatabasePassword, GetConst(ConstId::DefaultDatabasePassword));
  EXPECT_FALSE(defaults.DatabasePassword.isEmpty());
  EXPECT_EQ(defaults.Language, 1);
  EXPECT_EQ(defaults.MaxThreads, 1);
  EXPECT_EQ(defaults.ConnectAtStartup, 1);
  EXPECT_EQ(defaults.DebugMode, 0);
}

}  // namespace
