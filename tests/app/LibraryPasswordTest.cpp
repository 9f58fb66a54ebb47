#include <deque>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "EngineLibraryFixture.h"
#include "app/LibraryConnection.h"
#include "app/LibraryPasswordChange.h"
#include "app/WindowHooks.h"
#include "core/ErrorLog.h"
#include "core/TextIds.h"
#include "database/Schema.h"
#include "platform/MemorySecretStore.h"
#include "shared/FileUtilities.h"

namespace {

const QString kFirst = QStringLiteral("first password");
const QString kSecond = QStringLiteral("second, longer pass phrase");

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The password prompt as a user answers it: planned answers, first planned
// first given; a prompt without a plan is cancelled. Every request is kept.
class PasswordTest : public EngineLibraryTest {
 protected:
  void SetUp() override {
    EngineLibraryTest::SetUp();
    Windows().Passwords.AskLibraryPassword = [this](const PasswordRequest& request) {
      asked_.push_back(request);
      std::optional<PasswordAnswer> answer;
      if (!planned_.empty()) {
        answer = planned_.front();
        planned_.pop_front();
      }
      return answer;
    };
    secrets_ = &MemorySecretStore::Install(false);
    ASSERT_TRUE(CreateLibraryDatabase(path_, key_));
    OpenDirect()->Execute(QStringLiteral("INSERT INTO Paths (Folder) VALUES ('/photos/')"));
  }

  void TearDown() override {
    DisconnectDatabase();
    Windows().Passwords = PasswordHooks{};
    InstallSecretStore(nullptr);
    EngineLibraryTest::TearDown();
  }

  void Plan(const QString& password, bool remember = false) { planned_.push_back(PasswordAnswer{password, remember}); }
  void PlanCancel() { planned_.push_back(std::nullopt); }

  // Runs the change on the connected library as the dialog hands it over.
  PasswordChange Change(const QString& current, const QString& next, bool remember = false) {
    QString currentCopy = current;
    QString nextCopy = next;
    return ChangeLibraryPassword(currentCopy, nextCopy, remember);
  }

  // The texts of the message boxes shown since the last call.
  QStringList TakePrompts() {
    QStringList prompts;
    for (const auto& message : dialogs_->Shown()) {
      prompts << message.Prompt;
    }
    prompts = prompts.mid(promptsSeen_);
    promptsSeen_ += prompts.size();
    return prompts;
  }

  // The library opens with this key and is sound.
  void ExpectKey(const QString& key) const {
    auto db = OpenDirect(key);
    EXPECT_EQ(QueryValue(*db, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(CountRows(*db, QStringLiteral("Paths")), 1);
  }

  // A reconnect answered first with a wrong password, then with the right one.
  void ExpectReconnectAsking(const QString& password) {
    ASSERT_TRUE(DisconnectDatabase());
    asked_.clear();
    Plan(QStringLiteral("wrong"));
    Plan(password);
    ASSERT_TRUE(ConnectDatabase());
    EXPECT_TRUE(LibraryHasOwnPassword());
    ASSERT_EQ(asked_.size(), 2u);
    EXPECT_EQ(asked_[0].Library, path_);
    EXPECT_FALSE(asked_[0].Retry);
    EXPECT_TRUE(asked_[1].Retry);
    // A wrong password is told in the prompt, not as a damaged file.
    EXPECT_EQ(TakePrompts(), QStringList());
  }

  std::deque<std::optional<PasswordAnswer>> planned_;
  std::vector<PasswordRequest> asked_;
  MemorySecretStore* secrets_ = nullptr;
  qsizetype promptsSeen_ = 0;
};

TEST_F(PasswordTest, SetChangeAndRemoveEachReconnectWithTheRightPasswordOnly) {
  ASSERT_TRUE(ConnectDatabase());
  EXPECT_FALSE(LibraryHasOwnPassword());
  EXPECT_TRUE(asked_.empty());

  // Set: the built-in key needs no current password.
  EXPECT_EQ(Change(QString(), kFirst), PasswordChange::Changed);
  EXPECT_TRUE(IsConnected());
  EXPECT_TRUE(LibraryHasOwnPassword());
  EXPECT_EQ(TakePrompts(), QStringList{GetText(TextId::LibraryPasswordSet)});
  EXPECT_EQ(ErrorNumberOf([&] { OpenDirect(key_); }), kSqlErrNotADatabase);
  ExpectKey(kFirst);
  ExpectReconnectAsking(kFirst);

  // Change.
  EXPECT_EQ(Change(kFirst, kSecond), PasswordChange::Changed);
  EXPECT_EQ(TakePrompts(), QStringList{GetText(TextId::LibraryPasswordSet)});
  EXPECT_EQ(ErrorNumberOf([&] { OpenDirect(kFirst); }), kSqlErrNotADatabase);
  ExpectKey(kSecond);
  ExpectReconnectAsking(kSecond);

  // Remove: back to the built-in key, opened without asking.
  EXPECT_EQ(Change(kSecond, QString()), PasswordChange::Changed);
  EXPECT_EQ(TakePrompts(), QStringList{GetText(TextId::LibraryPasswordRemoved)});
  EXPECT_FALSE(LibraryHasOwnPassword());
  EXPECT_EQ(ErrorNumberOf([&] { OpenDirect(kSecond); }), kSqlErrNotADatabase);
  ExpectKey(key_);
  ASSERT_TRUE(DisconnectDatabase());
  asked_.clear();
  ASSERT_TRUE(ConnectDatabase());
  EXPECT_TRUE(asked_.empty());
  EXPECT_FALSE(LibraryHasOwnPassword());
}

TEST_F(PasswordTest, ThreeWrongPasswordsFailAsALibraryThatCannotBeOpened) {
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(Change(QString(), kFirst), PasswordChange::Changed);
  ASSERT_TRUE(DisconnectDatabase());
  TakePrompts();
  Settings.DebugMode = 1;
  for (const char* wrong : {"one", "", "three", "never asked"}) {
    Plan(QString::fromLatin1(wrong));
  }
  asked_.clear();
  EXPECT_FALSE(ConnectDatabase());
  EXPECT_FALSE(IsConnected());
  EXPECT_FALSE(Library().IsConnecting());
  EXPECT_FALSE(LastConnectDeclined());
  EXPECT_EQ(asked_.size(), 3u);
  // Told as a wrong password; the debug report names it the same way.
  const QStringList prompts = TakePrompts();
  ASSERT_EQ(prompts.size(), 2);
  EXPECT_EQ(prompts[0], GetText(TextId::WrongPasswordNotOpened));
  EXPECT_EQ(prompts[1], GetConst(ConstId::WrongLibraryPassword));
  // The log records the failure, never a password.
  const QByteArray log = ReadFileBytes(ErrorLogPath());
  EXPECT_TRUE(log.contains(GetConst(ConstId::WrongLibraryPassword).toUtf8()));
  for (const QString& typed : {QStringLiteral("three"), kFirst}) {
    EXPECT_FALSE(log.contains(typed.toUtf8()));
  }
  ExpectKey(kFirst);
}

TEST_F(PasswordTest, CancelGoesOnWithoutALibraryAndReportsNothing) {
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(Change(QString(), kFirst), PasswordChange::Changed);
  ASSERT_TRUE(DisconnectDatabase());
  TakePrompts();
  Settings.DebugMode = 1;
  Plan(QStringLiteral("wrong"));
  PlanCancel();
  EXPECT_FALSE(ConnectDatabase());
  EXPECT_TRUE(LastConnectDeclined());
  EXPECT_FALSE(IsConnected());
  EXPECT_EQ(asked_.size(), 2u);
  EXPECT_EQ(TakePrompts(), QStringList());
  // The next connect that opens resets it.
  Plan(kFirst);
  EXPECT_TRUE(ConnectDatabase());
  EXPECT_FALSE(LastConnectDeclined());
}

TEST_F(PasswordTest, DamagedFilesAreNotTakenForAPassword) {
  // Neither whole pages nor an unencrypted database's header: no password makes
  // these a library, so none is asked for.
  const QByteArray plain = QByteArray("SQLite format 3", 16) + QByteArray(4096 - 16, '\0');
  for (const QByteArray& bytes : {QByteArray(), QByteArray(5000, 'x'), plain}) {
    ASSERT_TRUE(WriteBytes(path_, bytes));
    asked_.clear();
    EXPECT_FALSE(ConnectDatabase());
    EXPECT_TRUE(asked_.empty()) << bytes.size();
    EXPECT_FALSE(LastConnectDeclined());
  }
}

TEST_F(PasswordTest, ChangeIsRefusedWithItsReasonAndChangesNothing) {
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(Change(QString(), kFirst), PasswordChange::Changed);
  TakePrompts();

  EXPECT_EQ(Change(QStringLiteral("not it"), kSecond), PasswordChange::CurrentWrong);
  EXPECT_EQ(TakePrompts(), QStringList{GetText(TextId::CurrentPasswordWrong)});
  EXPECT_TRUE(IsConnected());
  ExpectKey(kFirst);

  AppState.Processing = true;
  EXPECT_EQ(Change(kFirst, kSecond), PasswordChange::Refused);
  EXPECT_EQ(TakePrompts(), QStringList{GetText(TextId::PasswordRefusedWhileProcessing)});
  AppState.Processing = false;
  EXPECT_TRUE(IsConnected());
  ExpectKey(kFirst);

  {
    // Another program's connection to the same file.
    auto elsewhere = OpenDirect(kFirst);
    EXPECT_EQ(Change(kFirst, kSecond), PasswordChange::Refused);
    EXPECT_EQ(TakePrompts(), QStringList{GetText(TextId::PasswordRefusedLibraryInUse)});
    // Opened again with the key it still has, without asking.
    EXPECT_TRUE(IsConnected());
    EXPECT_TRUE(LibraryHasOwnPassword());
    elsewhere->Execute(QStringLiteral("INSERT INTO Albums (Name) VALUES ('Still writable')"));
  }
  EXPECT_EQ(asked_.size(), 0u);
  ExpectKey(kFirst);

  ASSERT_TRUE(DisconnectDatabase());
  EXPECT_EQ(Change(kFirst, kSecond), PasswordChange::Refused);
  EXPECT_EQ(TakePrompts(), QStringList{GetText(TextId::PasswordNeedsOpenLibrary)});
  ExpectKey(kFirst);
}

TEST_F(PasswordTest, CompactionKeepsTheUserPassword) {
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(Change(QString(), kFirst), PasswordChange::Changed);
  // Compacting opens the library again, so it asks for the password.
  Plan(kFirst);
  EXPECT_TRUE(CompressDatabase());
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_FALSE(IsConnected());
  ExpectKey(kFirst);
  EXPECT_EQ(ErrorNumberOf([&] { OpenDirect(key_); }), kSqlErrNotADatabase);
  // Cancelled, it compacts nothing and reports nothing.
  TakePrompts();
  const QByteArray bytes = ReadFileBytes(path_);
  PlanCancel();
  EXPECT_FALSE(CompressDatabase());
  EXPECT_EQ(ReadFileBytes(path_), bytes);
  EXPECT_EQ(TakePrompts(), QStringList());
}

TEST_F(PasswordTest, RememberedPasswordOpensWithoutAskingUntilItIsForgotten) {
  secrets_->SetAvailable(true);
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(Change(QString(), kFirst, true), PasswordChange::Changed);
  EXPECT_EQ(secrets_->Kept().at(path_), kFirst);
  ASSERT_TRUE(DisconnectDatabase());
  ASSERT_TRUE(ConnectDatabase());
  EXPECT_TRUE(asked_.empty());
  EXPECT_TRUE(LibraryHasOwnPassword());
  // A change without remembering forgets the password kept before.
  ASSERT_EQ(Change(kFirst, kSecond, false), PasswordChange::Changed);
  EXPECT_TRUE(secrets_->Kept().empty());
  // Remembered from the prompt.
  ASSERT_TRUE(DisconnectDatabase());
  Plan(kSecond, true);
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_TRUE(asked_[0].OfferRemember);
  EXPECT_EQ(secrets_->Kept().at(path_), kSecond);
  // Removing the password forgets it.
  ASSERT_EQ(Change(kSecond, QString(), true), PasswordChange::Changed);
  EXPECT_TRUE(secrets_->Kept().empty());
}

TEST_F(PasswordTest, ARememberedPasswordThatNoLongerOpensIsForgottenAndAskedFor) {
  secrets_->SetAvailable(true);
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(Change(QString(), kFirst), PasswordChange::Changed);
  ASSERT_TRUE(DisconnectDatabase());
  // As if another computer had changed the password since.
  secrets_->Store(path_, QStringLiteral("kept before the change"));
  Plan(kFirst);
  ASSERT_TRUE(ConnectDatabase());
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_TRUE(secrets_->Kept().empty());
}

TEST_F(PasswordTest, NoRememberingIsOfferedWithoutASecretService) {
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(Change(QString(), kFirst, true), PasswordChange::Changed);
  EXPECT_TRUE(secrets_->Kept().empty());
  ASSERT_TRUE(DisconnectDatabase());
  Plan(kFirst, true);
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_FALSE(asked_[0].OfferRemember);
  EXPECT_TRUE(secrets_->Kept().empty());
}

// What the sqlcipher shell prints for a count of the library's folders, with
// the key given on its standard input (never on its command line).
QString ShellCount(const QString& path, const QString& key) {
  QProcess shell;
  shell.start(QStringLiteral("sqlcipher"), {QStringLiteral("-batch"), path});
  if (!shell.waitForStarted()) {
    return QStringLiteral("no sqlcipher");
  }
  QString quoted = key;
  quoted.replace(QLatin1Char('\''), QLatin1String("''"));
  shell.write(QStringLiteral("PRAGMA key = '%1';\nPRAGMA cipher_page_size = 4096;\nSELECT count(*) FROM Paths;\n")
                  .arg(quoted)
                  .toUtf8());
  shell.closeWriteChannel();
  shell.waitForFinished();
  return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

TEST_F(PasswordTest, SqlcipherShellReadsTheLibraryWithTheUserPasswordOnly) {
  if (QStandardPaths::findExecutable(QStringLiteral("sqlcipher")).isEmpty()) {
    GTEST_SKIP() << "the sqlcipher shell is not installed (scripts/install-deps installs it)";
  }
  ASSERT_EQ(ShellCount(path_, key_), QStringLiteral("1"));
  ASSERT_TRUE(ConnectDatabase());
  ASSERT_EQ(Change(QString(), kSecond), PasswordChange::Changed);
  ASSERT_TRUE(DisconnectDatabase());
  EXPECT_NE(ShellCount(path_, key_), QStringLiteral("1"));
  EXPECT_EQ(ShellCount(path_, kSecond), QStringLiteral("1"));
}

}  // namespace
