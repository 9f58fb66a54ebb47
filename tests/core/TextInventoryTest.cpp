/*
 * Compares the embedded text tables with the ids, markers and forms that the program's code relies
 * on. The lists at the top state what must exist; ResourceIds reads a table straight from its
 * resource, while the other tests load a table and ask GetText or GetConst. The loaded language is
 * shared state, so tests load the one they need and TearDown goes back to language 1. Whoever adds
 * or drops a text has to change the id lists here as well, and the marker, line break or menu
 * lists where they apply.
 */
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QChar>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/TextTables.h"
#include "core/colDynArray.h"

namespace {

using IdRange = std::pair<int, int>;

// Both ends of a range belong to it: {1, 12} gives twelve ids and {620, 620} gives one. Ranges
// that overlap would simply merge in the set.
std::set<int> IdsOf(std::initializer_list<IdRange> ranges) {
  std::set<int> ids;
  for (const auto& [first, last] : ranges) {
    for (int id = first; id <= last; ++id) ids.insert(id);
  }
  return ids;
}

// The ids every language table holds, and those of the constant table.
const std::set<int> kTextIds = IdsOf({{1, 12},
                                      {100, 116},
                                      {118, 136},
                                      {150, 192},
                                      {200, 226},
                                      {240, 241},
                                      {300, 323},
                                      {350, 380},
                                      {400, 402},
                                      {450, 463},
                                      {500, 523},
                                      {620, 620},
                                      {1000, 1001},
                                      {1100, 1103},
                                      {1200, 1209},
                                      {1320, 1328},
                                      {1330, 1338},
                                      {1340, 1342},
                                      {1400, 1419}});
// ConstantsFitTheirUse loops over 101 to 122, 200 to 204 and 250 to 299, so those ids must stay
// covered by the ranges here.
const std::set<int> kConstIds = IdsOf({{0, 6},
                                       {50, 51},
                                       {71, 71},
                                       {100, 122},
                                       {200, 204},
                                       {250, 300},
                                       {400, 436},
                                       {600, 600},
                                       {610, 610},
                                       {630, 630},
                                       {1000, 1001},
                                       {1100, 1100},
                                       {1300, 1303},
                                       {1310, 1311},
                                       {1450, 1451}});

// The ids found in one table resource, read the way the program reads it.
std::set<int> ResourceIds(const QString& resourceName) {
  const QString text = LoadTableResource(resourceName);
  // EXPECT is used throughout because ASSERT works only in functions that return nothing, and this
  // one returns the ids.
  EXPECT_FALSE(text.isEmpty()) << resourceName.toStdString();
  const auto table = ParseKeyedLines(text, QStringLiteral("|"));
  EXPECT_NE(table, nullptr) << resourceName.toStdString();
  std::set<int> ids;
  // A table that cannot be parsed gives an empty set, so the caller goes on and lists every wanted
  // id as missing.
  if (!table) return ids;
  for (const QString& key : table->Keys()) {
    bool numeric = false;
    const int id = key.toInt(&numeric);
    EXPECT_TRUE(numeric) << "key " << key.toStdString() << " in " << resourceName.toStdString();
    if (numeric) ids.insert(id);
  }
  // The set is smaller than the table when a key is no number, or when two keys are written
  // differently but mean the same number, such as "7" and "07".
  EXPECT_EQ(static_cast<std::size_t>(table->Count()), ids.size()) << resourceName.toStdString();
  return ids;
}

// One row stands for one marker, so a text with several markers has several rows, such as 175 with
// [0] and [1]. The use appears only in the failure message, to tell a translator what the marker
// stands for.
struct Placeholder {
  int id;
  const char* marker;
  const char* use;
};

// Texts whose caller replaces a marker before showing them.
const Placeholder kTextPlaceholders[] = {
    {164, "[0]", "copyright line: the year range after the first year"},
    {174, "[0]", "album list total"},
    {175, "[0]", "album list: number of albums matching the filter"},
    {175, "[1]", "album list: total number of albums"},
    {201, "[0]", "library panel click: library file path"},
    {201, "[1]", "library panel click: schema version"},
    {202, "[0]", "add files question: number of files"},
    {203, "[0]", "add folder question with subfolders: the folder"},
    {204, "[0]", "add folder question without subfolders: the folder"},
    {209, "[0]", "update offer: the new version"},
    {219, "[0]", "delete album question: album name"},
    {220, "[0]", "image cache size warning: lowest value (1)"},
    {220, "[1]", "image cache size warning: highest value (999)"},
    {225, "[0]", "delete file question: file name"},
    {226, "[0]", "remove from album question: file name"},
    {240, "[0]", "album statistics: album name"},
    {240, "[1]", "album statistics: number of images"},
    {240, "[2]", "album statistics: first date taken"},
    {240, "[3]", "album statistics: last date taken"},
    {241, "[0]", "album statistics without dates: album name"},
    {241, "[1]", "album statistics without dates: number of images"},
    {1200, "[0]", "viewer caption: file name"},
    {1200, "[1]", "viewer caption: the picture's place in the order"},
    {1200, "[2]", "viewer caption: the number of pictures in the order"},
    {1340, "[0]", "shown of total: the number of images shown"},
    {1340, "[1]", "shown of total: the number of images of the album"},
    {1407, "[0]", "library password prompt: library file name"},
};

// Constants whose caller replaces a marker.
const Placeholder kConstPlaceholders[] = {
    {2, "[0]", "installer file name: the version"},
    {3, "[0]", "readme file name: the language code"},
};

// The only texts whose callers turn the two characters backslash and n into a
// line break; anywhere else they would show as they stand.
const std::set<int> kLineBreakTexts = {6, 7, 201, 203, 204, 225, 226, 240, 241};

// Exception descriptions that the raising routine follows with a path, a name or
// a number, so they must end in a blank to keep the two apart.
const std::set<int> kDescriptionsFollowedByValue = {400, 401, 402, 403, 404, 405, 406, 407, 409, 415, 417,
                                                    418, 419, 422, 424, 425, 427, 433, 434, 436, 600, 630};

class TextInventoryTest : public ::testing::Test {
 protected:
  // Constants do not depend on the language, so one load serves the whole test. Text tables are
  // left to the tests, which switch between them.
  void SetUp() override { ASSERT_TRUE(LoadConstTable()); }
  // Tests may end with French loaded, or stop early at a failed ASSERT. Loading language 1 here
  // keeps that from reaching the next test.
  void TearDown() override { LoadTextTable(1); }
};

// The ids of the first set that the second lacks, as readable text.
std::string Missing(const std::set<int>& wanted, const std::set<int>& present) {
  // Builds a list rather than a yes or no, so that a failed comparison with "" prints the ids. For
  // example, {1, 2, 3} against {2} gives "1 3 ".
  std::string list;
  for (int id : wanted) {
    if (present.count(id) == 0) list += std::to_string(id) + " ";
  }
  return list;
}

TEST_F(TextInventoryTest, TablesHoldExactlyTheirIds) {
  // English and French are held to the same set, so an id added to one language must be added to
  // the other.
  const std::pair<const char*, const std::set<int>*> tables[] = {
      {"EN", &kTextIds}, {"FR", &kTextIds}, {"CONST", &kConstIds}};
  for (const auto& [name, expected] : tables) {
    // The two sets are compared in both directions: the first check finds ids that were dropped,
    // the second finds ids nobody has listed.
    const std::set<int> found = ResourceIds(QString::fromLatin1(name));
    EXPECT_EQ(Missing(*expected, found), "") << "ids missing from " << name;
    EXPECT_EQ(Missing(found, *expected), "") << "unexpected ids in " << name;
  }
}

TEST_F(TextInventoryTest, NoEntryIsEmptyOrHoldsStrayLineBreaks) {
  for (int language : {1, 2}) {
    ASSERT_TRUE(LoadTextTable(language));
    for (int id : kTextIds) {
      const QString text = GetText(id);
      EXPECT_FALSE(text.trimmed().isEmpty()) << "language " << language << ", text " << id;
      // The search is for the two characters backslash and n, not for a real line break. Only
      // callers of the listed texts convert them; elsewhere the user would see them.
      if (kLineBreakTexts.count(id) == 0) {
        EXPECT_FALSE(text.contains(QStringLiteral("\\n"))) << "language " << language << ", text " << id;
      }
    }
  }
  // The constants are checked outside the language loop, since there is just one table of them.
  for (int id : kConstIds) EXPECT_FALSE(GetConst(id).trimmed().isEmpty()) << "constant " << id;
}

TEST_F(TextInventoryTest, EntriesHoldTheMarkersTheirCallersReplace) {
  for (int language : {1, 2}) {
    ASSERT_TRUE(LoadTextTable(language));
    for (const auto& p : kTextPlaceholders) {
      // Only the presence of the marker matters, not its place, because a translation may need the
      // values in another order.
      EXPECT_TRUE(GetText(p.id).contains(QLatin1String(p.marker)))
          << "language " << language << ", text " << p.id << " needs " << p.marker << " for the " << p.use;
    }
  }
  for (const auto& p : kConstPlaceholders) {
    EXPECT_TRUE(GetConst(p.id).contains(QLatin1String(p.marker)))
        << "constant " << p.id << " needs " << p.marker << " for the " << p.use;
  }
}

TEST_F(TextInventoryTest, FrenchIsTranslatedWithItsAccents) {
  ASSERT_TRUE(LoadTextTable(1));
  // GetText answers from the table loaded last, so the English texts must be collected before
  // French is loaded. Both lists name the same ids in the same order, which the loop below depends
  // on.
  const QStringList english = {GetText(100), GetText(112), GetText(114), GetText(300), GetText(301), GetText(350)};
  ASSERT_TRUE(LoadTextTable(2));
  const QStringList french = {GetText(100), GetText(112), GetText(114), GetText(300), GetText(301), GetText(350)};
  for (int i = 0; i < english.size(); ++i) {
    // Equal texts would mean that an English entry was left untranslated in the French table.
    EXPECT_NE(english[i], french[i]) << english[i].toStdString();
  }

  EXPECT_EQ(GetText(1), QStringLiteral("Français"));
  const std::pair<int, const char*> accented[] = {
      {116, "Général"}, {301, "Paramètres"}, {303, "À propos"}, {113, "à la file"}, {6, "Noël"}};
  for (const auto& [id, word] : accented) {
    // The words are stored as UTF-8, where an accented letter takes two bytes; reading them as
    // Latin-1 would turn it into two wrong characters and nothing would match.
    EXPECT_TRUE(GetText(id).contains(QString::fromUtf8(word))) << "text " << id;
  }
}

// Each menu's captions, so that no two entries of one menu share an accelerator.
const std::vector<std::vector<int>> kMenus = {
    {350, 354, 358, 372, 374, 364},            // menu bar
    {351, 352, 379, 353},                      // File
    {355, 356},                                // View
    {359, 360, 361, 362, 363},                 // Data
    {375, 376, 377, 378},                      // Window
    {365, 366, 367, 368, 369, 370, 371, 380},  // Help
    {400, 401, 402},                           // file popup
};

TEST_F(TextInventoryTest, MenuAcceleratorsAreUniqueWithinEachMenu) {
  for (int language : {1, 2}) {
    ASSERT_TRUE(LoadTextTable(language));
    for (const auto& menu : kMenus) {
      // A new set for each menu and language, because the same letter may serve in different menus
      // and in the other language.
      std::set<QChar> keys;
      for (int id : menu) {
        const QString caption = GetText(id);
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        // The position is used to fetch the letter further down, so the test has to stop when
        // there is no "&" or when nothing follows it.
        ASSERT_GE(amp, 0) << "language " << language << ", text " << id << " has no accelerator";
        ASSERT_LT(amp + 1, caption.size());
        // A second "&" would leave it unclear which letter is the accelerator.
        EXPECT_EQ(caption.count(QLatin1Char('&')), 1) << "language " << language << ", text " << id;
        // Letters are compared in lower case, so "&File" and "&find" would clash. The insert
        // reports false when the letter is already in the set.
        EXPECT_TRUE(keys.insert(caption.at(amp + 1).toLower()).second)
            << "language " << language << ", text " << id << " repeats an accelerator";
      }
    }
  }
}

TEST_F(TextInventoryTest, ConstantsFitTheirUse) {
  std::set<QString> valueNames;
  // These are the names under which settings are stored, and SettingsTest uses several of the same
  // numbers. Names that differ only in case count as repeats here.
  for (int id = 101; id <= 122; ++id) {
    const QString name = GetConst(id);
    EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) << id;
    EXPECT_TRUE(valueNames.insert(name.toLower()).second) << "value name " << id << " repeats";
  }
  std::set<QString> titles;
  // The loop stops at 299, although the table goes on to 300; only the fifty entries from 250 on
  // must differ from one another.
  for (int id = 250; id <= 299; ++id) {
    EXPECT_TRUE(titles.insert(GetConst(id)).second) << "report title " << id << " repeats";
  }
  for (int id : kDescriptionsFollowedByValue) {
    // Without the blank at the end, the value that follows would run into the last word of the
    // description.
    EXPECT_TRUE(GetConst(id).endsWith(QLatin1Char(' '))) << "description " << id;
  }
  // The web client chooses the scheme for every request itself.
  for (int id = 200; id <= 204; ++id) {
    EXPECT_FALSE(GetConst(id).contains(QStringLiteral("://"))) << "address " << id;
  }
  EXPECT_TRUE(GetConst(50).endsWith(QLatin1Char('/')));
}

}  // namespace
