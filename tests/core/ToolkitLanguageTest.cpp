#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include "core/TextTables.h"
#include "core/ToolkitLanguage.h"

namespace {

// One of the toolkit's own texts, from the folder and file dialogs.
QString LookInLabel() { return QCoreApplication::translate("QFileDialog", "Look in:"); }

// Loading a language's text table brings the toolkit's own catalogue with it,
// so that its dialogs speak French, and switching back to English removes it
// again (more than once, as the settings window may switch back and forth).
TEST(ToolkitLanguage, FollowsTheTextTableBothWays) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(LoadTextTable(2));
    EXPECT_NE(LookInLabel(), QStringLiteral("Look in:"));
    EXPECT_TRUE(LookInLabel().startsWith(QStringLiteral("Voir"))) << LookInLabel().toStdString();
    ASSERT_TRUE(LoadTextTable(1));
    EXPECT_EQ(LookInLabel(), QStringLiteral("Look in:"));
  }
}

TEST(ToolkitLanguage, TheFrenchCatalogueIsInstalled) {
  EXPECT_TRUE(UseToolkitLanguage(2)) << "the package qt6-translations-l10n is missing";
  EXPECT_TRUE(UseToolkitLanguage(1));
}

}  // namespace
