/*
 * Plays a user at the library password dialogs, mostly by keyboard, and then checks which key
 * really opens the library file. A modal dialog blocks the call that opened it, so ModalUser is
 * set up beforehand and acts from a timer that fires inside the dialog's own event loop. Most
 * tests set a password through the settings window first, disconnect, and then let
 * ConnectInteractive meet the prompt. Settings, the secret store and the text table are shared
 * state that other tests see as well.
 */
#include <deque>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "core/ApplicationState.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/SqlEngine.h"
#include "mainwindow/MainCommands.h"
#include "mainwindow/frmLibraryPassword.h"
#include "mainwindow/frmPasswordPrompt.h"
#include "mainwindow/frmSettings.h"
#include "platform/MemorySecretStore.h"
#include "shared/Exceptions.h"

namespace {

// Plays the user at each modal window as it opens: the first planned step is
// run on the first window that opens, and so on. A window no step is left for
// is closed with Escape, and counted.
class ModalUser {
 public:
  using Step = std::function<void(QWidget* window)>;

  // Has to exist before the call that opens the modal window, since that call does not return
  // until the window closes. The timer is a member, so looking stops when the object goes.
  explicit ModalUser(std::deque<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  bool Done() const { return steps_.empty(); }
  int Unplanned() const { return unplanned_; }

 private:
  void Look() {
    QWidget* window = QApplication::activeModalWidget();
    // A window already handled is passed over on later timer ticks, so one window uses up one step
    // even if it stays open.
    if (window == nullptr || window == handled_ || !window->isVisible()) {
      return;
    }
    // Marked before the wait below, which runs the event loop: the timer can fire again during it,
    // and that nested call must find the window already handled.
    handled_ = window;
    // Keys go where a user's would: to the active window's focus.
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
    if (steps_.empty()) {
      ++unplanned_;
      QTest::keyClick(window, Qt::Key_Escape);
      return;
    }
    // Taken off the list before it runs, because a step may close its window and let the next one
    // open while events are still being processed.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step(window);
  }

  std::deque<Step> steps_;
  QTimer timer_;
  // Becomes null when the window is destroyed, so a later window that happens to get the same
  // address is not mistaken for one already handled.
  QPointer<QWidget> handled_;
  int unplanned_ = 0;
};

// Types into whatever has the keyboard focus, as a user does.
void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

// Uses EXPECT because a fatal assertion can only stand in a function that returns nothing. A
// missing child is reported by name and null is returned.
template <typename Widget>
Widget* Child(QWidget* window, const char* name) {
  Widget* widget = window->findChild<Widget*>(QLatin1String(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Tries the key on a connection of its own, which closes on return. OpenExisting keeps the attempt
// from creating a file, and any exception counts as not opening.
bool OpensWith(const QString& key) {
  try {
    SqlDatabase db(Settings.DatabaseFile, key, SqlOpenMode::OpenExisting);
    return true;
  } catch (...) {
    return false;
  }
}

class PasswordWindowsTest : public MainWindowTest {
 protected:
  void TearDown() override {
    // A store that a test put in is withdrawn here, so the next test does not find its remembered
    // passwords.
    InstallSecretStore(nullptr);
    MainWindowTest::TearDown();
  }

  // Sets the password through the settings window's button and its dialog,
  // with the keyboard alone.
  void SetPasswordFromSettings(const QString& password, bool remember) {
    frmSettings settings(Library(), window_.get());
    settings.show();
    QPushButton* button = Child<QPushButton>(&settings, "cmdPassword");
    ASSERT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), GetText(TextId::LibraryPasswordButton));
    // Capturing by reference works because the step runs during the click below, while this
    // function's locals still exist.
    ModalUser user({[&](QWidget* dialog) {
      EXPECT_EQ(dialog->objectName(), QStringLiteral("frmLibraryPassword"));
      // No current password while the library has the built-in key.
      EXPECT_FALSE(Child<QLineEdit>(dialog, "txtCurrent")->isVisible());
      for (const char* name : {"txtCurrent", "txtNew", "txtRepeat"}) {
        EXPECT_EQ(Child<QLineEdit>(dialog, name)->echoMode(), QLineEdit::Password) << name;
      }
      EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(dialog, "txtNew"));
      Type(password);
      Press(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(dialog, "txtRepeat"));
      Type(password);
      QCheckBox* remember_box = Child<QCheckBox>(dialog, "chkRemember");
      // The box shows only where a secret store answers, so remember may be true only after a test
      // has installed an available one.
      EXPECT_EQ(remember_box->isVisible(), CurrentSecretStore().Available());
      if (remember) {
        Press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), remember_box);
        Press(Qt::Key_Space);
      }
      Press(Qt::Key_Return);
    }});
    // Returns only once the dialog has closed, so the checks after it see the finished exchange.
    button->click();
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(user.Unplanned(), 0);
  }
};

TEST_F(PasswordWindowsTest, PasswordSetInTheSettingsIsAskedForByTheConnectCommand) {
  ConnectLibrary();
  SetPasswordFromSettings(QStringLiteral("typed secret"), false);
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, GetText(TextId::LibraryPasswordSet));
  EXPECT_TRUE(IsConnected());
  // The file itself has changed its key: the one in the settings no longer opens it and the typed
  // one does.
  EXPECT_FALSE(OpensWith(Settings.DatabasePassword));
  EXPECT_TRUE(OpensWith(QStringLiteral("typed secret")));
  ASSERT_TRUE(DisconnectDatabase());
  // Forgets the message about the new password, so the empty list expected at the end speaks for
  // the connect alone.
  dialogs_->Clear();

  // Two steps for two prompts: the wrong password brings the prompt up again with its warning, and
  // the right one ends the exchange.
  ModalUser user({[](QWidget* prompt) {
                    EXPECT_EQ(prompt->objectName(), QStringLiteral("frmPasswordPrompt"));
                    EXPECT_EQ(prompt->windowTitle(), GetText(TextId::LibraryPasswordTitle));
                    EXPECT_FALSE(Child<QLabel>(prompt, "lblWrong")->isVisible());
                    // No secret service answers: nothing is offered to remember.
                    EXPECT_FALSE(Child<QCheckBox>(prompt, "chkRemember")->isVisible());
                    QLineEdit* box = Child<QLineEdit>(prompt, "txtPassword");
                    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
                    EXPECT_EQ(QApplication::focusWidget(), box);
                    Type(QStringLiteral("typed wrong"));
                    Press(Qt::Key_Return);
                  },
                  [](QWidget* prompt) {
                    EXPECT_TRUE(Child<QLabel>(prompt, "lblWrong")->isVisible());
                    EXPECT_EQ(Child<QLabel>(prompt, "lblWrong")->text(), GetText(TextId::WrongPasswordTryAgain));
                    Type(QStringLiteral("typed secret"));
                    Press(Qt::Key_Return);
                  }});
  ConnectInteractive();
  EXPECT_TRUE(user.Done());
  EXPECT_EQ(user.Unplanned(), 0);
  EXPECT_TRUE(IsConnected());
  EXPECT_TRUE(dialogs_->Shown().empty());
}

TEST_F(PasswordWindowsTest, EscapeAtThePromptLeavesTheProgramWithoutALibraryAndAsksNothingMore) {
  ConnectLibrary();
  SetPasswordFromSettings(QStringLiteral("typed secret"), false);
  ASSERT_TRUE(DisconnectDatabase());
  dialogs_->Clear();
  ModalUser user({[](QWidget*) { Press(Qt::Key_Escape); }});
  ConnectInteractive();
  // Shows that the prompt did open; without this check, a connect that failed before asking would
  // pass as well.
  EXPECT_TRUE(user.Done());
  EXPECT_FALSE(IsConnected());
  // Not the question that offers debug mode for a library that failed.
  EXPECT_TRUE(dialogs_->Shown().empty());
}

TEST_F(PasswordWindowsTest, RememberIsOfferedWhereASecretServiceAnswers) {
  // Installed before the settings dialog opens, because the check box is visible only if the store
  // is available by then.
  MemorySecretStore& secrets = MemorySecretStore::Install(true);
  ConnectLibrary();
  SetPasswordFromSettings(QStringLiteral("kept secret"), true);
  // The password is kept under the path of the library file.
  EXPECT_EQ(secrets.Kept().at(Settings.DatabaseFile), QStringLiteral("kept secret"));
  ASSERT_TRUE(DisconnectDatabase());
  // No step is planned, so any prompt that opened would be closed with Escape and counted. Zero
  // unplanned windows means the remembered password was used without asking.
  ModalUser user({});
  ConnectInteractive();
  EXPECT_TRUE(IsConnected());
  EXPECT_EQ(user.Unplanned(), 0);
}

TEST_F(PasswordWindowsTest, ChangeDialogStaysOpenForAnotherTryWhenTheNewPasswordsDiffer) {
  ConnectLibrary();
  SetPasswordFromSettings(QStringLiteral("first"), false);
  dialogs_->Clear();
  // Opened again from the reconnected library: now it asks the current one.
  frmLibraryPassword dialog(window_.get());
  // Shown without blocking, so the test fills in the fields directly and needs no ModalUser.
  dialog.show();
  QLineEdit* current = Child<QLineEdit>(&dialog, "txtCurrent");
  EXPECT_TRUE(current->isVisible());
  current->setText(QStringLiteral("first"));
  Child<QLineEdit>(&dialog, "txtNew")->setText(QStringLiteral("second"));
  Child<QLineEdit>(&dialog, "txtRepeat")->setText(QStringLiteral("secnod"));
  Child<QPushButton>(&dialog, "cmdOk")->click();
  ASSERT_EQ(dialogs_->Shown().size(), 1u);
  EXPECT_EQ(dialogs_->Shown()[0].Prompt, GetText(TextId::NewPasswordsDiffer));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(Child<QLineEdit>(&dialog, "txtNew")->text().isEmpty());
  EXPECT_TRUE(Child<QLineEdit>(&dialog, "txtRepeat")->text().isEmpty());
  // The old password still opens the file: a mismatch between the new ones is caught before the
  // key is changed.
  EXPECT_TRUE(OpensWith(QStringLiteral("first")));
}

TEST_F(PasswordWindowsTest, DialogsSpeakFrench) {
  ASSERT_TRUE(LoadTextTable(2));
  frmPasswordPrompt prompt(PasswordRequest{Settings.DatabaseFile, true, true});
  EXPECT_EQ(prompt.windowTitle(), QStringLiteral("Mot de passe de la bibliothèque"));
  EXPECT_EQ(Child<QCheckBox>(&prompt, "chkRemember")->text(), QStringLiteral("Se &souvenir sur cet ordinateur"));
  // The quote directly before the name shows that the prompt gives the file name without its
  // folder.
  EXPECT_TRUE(Child<QLabel>(&prompt, "lblPrompt")->text().contains(QStringLiteral("\"Lumenstack.mdb\"")));
  frmLibraryPassword dialog;
  EXPECT_EQ(Child<QLabel>(&dialog, "lblNew")->text(), QStringLiteral("&Nouveau mot de passe\u00a0:"));
  // The text table is shared by the whole program, so the first one is loaded again for the tests
  // that follow.
  ASSERT_TRUE(LoadTextTable(1));
}

}  // namespace
