/*
 * Checks that wiping a secret empties only the string it is given, and that the process-wide store
 * refuses everything until one is installed.
 */
#include <gtest/gtest.h>

#include "platform/MemorySecretStore.h"
#include "platform/SecretStore.h"

namespace {

TEST(SecretStoreTest, WipingAPasswordLeavesTheCopiesOfOthersAlone) {
  QString typed = QStringLiteral("typed password");
  // Literal text is static data; detaching gives it a heap buffer, which kept then shares.
  typed.detach();
  const QString kept = typed;  // shares the text
  WipeSecret(typed);
  EXPECT_TRUE(typed.isEmpty());
  EXPECT_EQ(kept, QStringLiteral("typed password"));
  // A literal has nothing to overwrite.
  QString literal = QStringLiteral("literal");
  WipeSecret(literal);
  EXPECT_TRUE(literal.isEmpty());
}

TEST(SecretStoreTest, UntilOneIsInstalledNoStoreAnswers) {
  InstallSecretStore(nullptr);
  SecretStore& store = CurrentSecretStore();
  EXPECT_FALSE(store.Available());
  EXPECT_FALSE(store.Store(QStringLiteral("/a.mdb"), QStringLiteral("p")));
  EXPECT_FALSE(store.Lookup(QStringLiteral("/a.mdb")).has_value());
  MemorySecretStore& memory = MemorySecretStore::Install();
  EXPECT_EQ(&CurrentSecretStore(), &memory);
  // The installed store outlives the test body, so it is taken out again here.
  InstallSecretStore(nullptr);
}

}  // namespace
