#include <utility>

#include <QChar>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/TextTables.h"
#include "core/colDynArray.h"

namespace {

constexpr QChar kNoBreakSpace(0x00A0);

class TextWordingTest : public ::testing::Test {
 protected:
  void TearDown() override { LoadTextTable(1); }
};

// Every id of one language table, read from its resource.
QStringList TableIds(const QString& resourceName) {
  const auto table = ParseKeyedLines(LoadTableResource(resourceName), QStringLiteral("|"));
  return table ? table->Keys() : QStringList();
}

// English captions whose wording is fixed: the message-box buttons and the
// captions the windows are designed with.
TEST_F(TextWordingTest, EnglishCaptionsKeepTheirFixedWording) {
  const std::pair<int, const char*> captions[] = {
      {2, "&Yes"},     {3, "&No"},      {4, "&OK"},     {5, "&Cancel"},  {112, "Cancel"},
      {114, "Close"},  {127, "Filter"}, {128, "Clear"}, {129, "Albums"}, {130, "View"},
      {131, "Add"},    {132, "Edit"},   {133, "Stats"}, {134, "Delete"}, {176, "Cannot display image"},
      {312, "Albums"},
  };
  ASSERT_TRUE(LoadTextTable(1));
  for (const auto& [id, caption] : captions) {
    EXPECT_EQ(GetText(id), QString::fromUtf8(caption)) << "text " << id;
  }
}

// The letter after the one "&" of a caption, upper-cased; none when the
// caption has no access key or more than one.
QChar AccessKey(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  if (at < 0 || at + 1 >= caption.size() || caption.indexOf(QLatin1Char('&'), at + 1) >= 0) return QChar();
  return caption.at(at + 1).toUpper();
}

// The message-box buttons answer from the keyboard with Alt and their letter:
// Yes and No by their initials in each language, OK and Cancel as well.
TEST_F(TextWordingTest, MessageBoxButtonsCarryTheirAccessKeys) {
  const struct {
    int language;
    const char* keys;  // Yes, No, OK, Cancel (texts 2 to 5)
  } cases[] = {{1, "YNOC"}, {2, "ONOA"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(LoadTextTable(c.language));
    for (int id = 2; id <= 5; ++id) {
      EXPECT_EQ(AccessKey(GetText(id)), QLatin1Char(c.keys[id - 2]))
          << "language " << c.language << ", text " << id << ": " << GetText(id).toStdString();
    }
  }
}

// A colon that belongs to a time ("12:30") or an address ("https://") is not
// punctuation and keeps its neighbours.
bool IsPunctuationColon(const QString& text, qsizetype at) {
  const QChar before = at > 0 ? text.at(at - 1) : QChar();
  const QChar after = at + 1 < text.size() ? text.at(at + 1) : QChar();
  const bool inTime = before.isDigit() && after.isDigit();
  const bool inAddress = text.mid(at + 1, 2) == QLatin1String("//");
  return !inTime && !inAddress;
}

// French sets "?", "!", ":" and "»" after a no-break space and "«" before one,
// so that a line never breaks between a word and its sign.
TEST_F(TextWordingTest, FrenchPunctuationIsHeldByNoBreakSpaces) {
  const QStringList ids = TableIds(QStringLiteral("FR"));
  ASSERT_FALSE(ids.isEmpty());
  ASSERT_TRUE(LoadTextTable(2));
  for (const QString& id : ids) {
    const QString text = GetText(id.toInt());
    for (qsizetype at = 0; at < text.size(); ++at) {
      const QChar sign = text.at(at);
      if (sign == QLatin1Char('?') || sign == QLatin1Char('!') || sign == QChar(0x00BB) ||
          (sign == QLatin1Char(':') && IsPunctuationColon(text, at))) {
        EXPECT_TRUE(at > 0 && text.at(at - 1) == kNoBreakSpace)
            << "text " << id.toStdString() << ": no no-break space before sign " << at;
      } else if (sign == QChar(0x00AB)) {
        EXPECT_TRUE(at + 1 < text.size() && text.at(at + 1) == kNoBreakSpace)
            << "text " << id.toStdString() << ": no no-break space after sign " << at;
      }
    }
  }
}

// A label placed after its control reads on from it: lower-case, no colon.
TEST_F(TextWordingTest, LabelsAfterTheirControlReadOnFromIt) {
  for (const int language : {1, 2}) {
    ASSERT_TRUE(LoadTextTable(language));
    for (const int id : {458, 461}) {
      const QString label = GetText(id);
      ASSERT_FALSE(label.isEmpty()) << "language " << language << ", text " << id;
      EXPECT_TRUE(label.at(0).isLower()) << "language " << language << ", text " << id;
      EXPECT_FALSE(label.contains(QLatin1Char(':'))) << "language " << language << ", text " << id;
    }
  }
}

// The popup menu's command is Delete, and its question and its failure
// speak of deleting too, never of removing (which an album does).
TEST_F(TextWordingTest, EnglishDeletesAFileFromTheLibrary) {
  ASSERT_TRUE(LoadTextTable(1));
  for (const int id : {402, 225, 516}) {
    EXPECT_TRUE(GetText(id).contains(QStringLiteral("delete"), Qt::CaseInsensitive)) << "text " << id;
    EXPECT_FALSE(GetText(id).contains(QStringLiteral("remove"), Qt::CaseInsensitive)) << "text " << id;
  }
}

// French names each thing with one word: the queue is the "file d'attente", a
// file leaves the library "supprimé" (an album "retiré"), thumbnails are
// "vignettes" and the splash is the "écran de démarrage".
TEST_F(TextWordingTest, FrenchNamesEachThingWithOneWord) {
  const std::pair<int, const char*> uses[] = {
      {113, "file d'attente"}, {135, "file d'attente"}, {202, "file d'attente"},
      {206, "file d'attente"}, {225, "supprimer"},      {516, "supprimé"},
      {226, "retirer"},        {520, "vignettes"},      {463, "écran de démarrage"},
  };
  const char* const avoided[] = {"file de traitement", "miniature", "écran d'accueil"};
  ASSERT_TRUE(LoadTextTable(2));
  for (const auto& [id, word] : uses) {
    EXPECT_TRUE(GetText(id).contains(QString::fromUtf8(word), Qt::CaseInsensitive))
        << "text " << id << " should say " << word;
  }
  for (const QString& id : TableIds(QStringLiteral("FR"))) {
    for (const char* word : avoided) {
      EXPECT_FALSE(GetText(id.toInt()).contains(QString::fromUtf8(word), Qt::CaseInsensitive))
          << "text " << id.toStdString() << " says " << word;
    }
  }
}

}  // namespace
