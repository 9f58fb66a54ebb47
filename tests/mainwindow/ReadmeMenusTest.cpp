#include <map>
#include <set>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "MainWindowFixture.h"
#include "TestEnvironment.h"
#include "core/TextTables.h"

namespace {

QString WithoutAccessKey(QString caption) { return caption.remove(QLatin1Char('&')); }

// Every menu of the main window by its caption, with the captions of its
// entries, as the user sees them in the language loaded.
std::map<QString, std::set<QString>> MenuCaptions(const QList<QAction*>& actions) {
  std::map<QString, std::set<QString>> menus;
  for (const QAction* action : actions) {
    const QMenu* menu = action->menu();
    if (menu == nullptr) continue;
    std::set<QString>& entries = menus[WithoutAccessKey(action->text())];
    for (const QAction* entry : menu->actions()) {
      if (!entry->isSeparator() && !entry->text().isEmpty()) entries.insert(WithoutAccessKey(entry->text()));
    }
    for (auto& [caption, inner] : MenuCaptions(menu->actions())) menus[caption].insert(inner.begin(), inner.end());
  }
  return menus;
}

// The readme of a language with every run of blanks and line breaks as one space.
QString ReadmeText(const QString& code) {
  QFile file(testenv::SourceDir() + QStringLiteral("/resources/readme_") + code + QStringLiteral(".txt"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The menu named just before position at in the text, or empty.
QString MenuBefore(const QString& text, qsizetype at, const std::map<QString, std::set<QString>>& menus) {
  for (const auto& [caption, entries] : menus) {
    const qsizetype start = at - caption.size();
    if (start >= 0 && text.mid(start, caption.size()) == caption && (start == 0 || !text.at(start - 1).isLetter())) {
      return caption;
    }
  }
  return {};
}

// Whether the text at position at begins with one of the entries, as a whole
// caption (not followed by more letters of a longer name).
bool StartsWithEntry(const QString& text, qsizetype at, const std::set<QString>& entries) {
  for (const QString& entry : entries) {
    const qsizetype end = at + entry.size();
    if (text.mid(at, entry.size()) == entry && (end >= text.size() || !text.at(end).isLetterOrNumber())) return true;
  }
  return false;
}

// Each readme names menu commands as "Menu > Entry"; every such path must be
// one the main window shows in that language, word for word.
TEST_F(MainWindowTest, TheReadmesNameTheMenusAsTheWindowShowsThem) {
  const QString separator = QStringLiteral(" > ");
  for (const int language : {1, 2}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(LoadTextTable(language));
    window_->RefreshText();
    const std::map<QString, std::set<QString>> menus = MenuCaptions(window_->menuBar()->actions());
    const QString text = ReadmeText(LanguageCode(language));
    ASSERT_FALSE(text.isEmpty());
    int paths = 0;
    for (qsizetype at = text.indexOf(separator); at >= 0; at = text.indexOf(separator, at + 1)) {
      const QString context = text.mid(std::max<qsizetype>(at - 30, 0), 70);
      const QString menu = MenuBefore(text, at, menus);
      ASSERT_FALSE(menu.isEmpty()) << "no menu before: " << context.toStdString();
      EXPECT_TRUE(StartsWithEntry(text, at + separator.size(), menus.at(menu)))
          << "no entry of " << menu.toStdString() << " after: " << context.toStdString();
      ++paths;
    }
    EXPECT_GE(paths, 10);
  }
  ASSERT_TRUE(LoadTextTable(1));
}

}  // namespace
