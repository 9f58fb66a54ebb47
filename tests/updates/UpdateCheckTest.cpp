/*
 * Drives CheckForUpdate from the server's answer to the started installer, against local web
 * servers, with scripted dialogs and a recorded process starter. A test first serves an answer and
 * an installer and plans the user's reply, then runs the check, and then reads what was shown,
 * started and left on disk. The servers run on the test's own thread, so their callbacks act on
 * the download window while CheckForUpdate is still running. The check returns true once the offer
 * is accepted, even if the download then fails or is cancelled.
 */
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <gtest/gtest.h>

#include "UpdatesFixture.h"
#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/ProcessStarter.h"
#include "shared/FileUtilities.h"
#include "shared/ProgramVersion.h"
#include "updates/UpdateCheck.h"
#include "updates/WebClientSettings.h"

namespace {

const QString kNewVersion = QStringLiteral("99.0.0");

// Gives the 32 raw bytes, not hex text; an answer written by hand needs toHex().
QByteArray Sha256(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

// The text followed by lines of keys of their own up to at least that size.
QByteArray PaddedTo(QByteArray text, int size) {
  // Each line is a well-formed pair with a new key (pad0=x, pad1=x), so the size is the one thing
  // wrong with the padded answer. The result may pass size by part of a line.
  for (int line = 0; text.size() < size; ++line) text += "pad" + QByteArray::number(line) + "=x\r\n";
  return text;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Looks the window up by object name, since the check creates it and hands out no pointer. Null
// when no visible one exists.
QWidget* OpenDownloadWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QStringLiteral("frmDownload") && widget->isVisible()) return widget;
  }
  return nullptr;
}

// The open download window closes itself as the user would close it.
void CloseDownloadWindow() {
  if (QWidget* window = OpenDownloadWindow()) window->close();
}

// The user clicks the download window's Cancel button.
void ClickCancel() {
  QWidget* window = OpenDownloadWindow();
  // A failed ASSERT leaves just this function; the calling test runs on and fails at its end.
  ASSERT_NE(window, nullptr);
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
}

// Adds to the shared fixture the steps that nearly every test here begins with: serving the
// answer, serving the installer and planning the Yes.
class UpdateCheckTest : public UpdatesTest {
 protected:
  // The braces fill Body, SendLength, StallAfter and Stalled; -1 means the body is sent without
  // stalling.
  void ServeAnswer(const QByteArray& text) { ServeEverywhere(kAnswerPath, {text, true, -1, {}}); }

  // An update to kNewVersion whose installer the servers hold, announced with
  // the given digest; the user answers Yes.
  void OfferInstaller(const QByteArray& installer, const QByteArray& digest) {
    ServeAnswer(UpdateAnswerText(kNewVersion, digest));
    ServeEverywhere(kInstallerPath, {installer, true, -1, {}});
    // Must be planned before the check runs, as an offer without a planned answer is taken as No.
    dialogs_->PlanAnswer(MessageAnswer::Yes);
  }

  // Null while no box has been shown, so tests assert on the pointer before they read through it.
  const ScriptedDialogs::Message* LastBox() const {
    return dialogs_->Shown().empty() ? nullptr : &dialogs_->Shown().back();
  }

  // A valid script that does nothing, though with the scripted starter it is recorded rather than
  // run.
  const QByteArray installer_ = QByteArray("#!/bin/sh\nexit 0\n");
};

struct AnswerCase {
  const char* label;
  QByteArray answer;
  // What each mode shows: none, the offer, "current" or "failure".
  const char* interactive;
  // Quiet mode differs from interactive in that "current" and "failure" become "none"; an offer is
  // shown in both.
  const char* quiet;
};

TEST_F(UpdateCheckTest, AnswersInInteractiveAndQuietMode) {
  const QByteArray digest = Sha256("installer");
  const AnswerCase cases[] = {
      {"current version", UpdateAnswerText(GetProgramVersion(), digest), "current", "none"},
      {"newer version", UpdateAnswerText(kNewVersion, digest), "offer", "offer"},
      {"older version", UpdateAnswerText(QStringLiteral("0.0.1"), digest), "offer", "offer"},
      {"one piece only", "version", "failure", "none"},
      {"not key=value lines", "<html>\r\n<body>moved</body>\r\n</html>", "failure", "none"},
      {"no version line", "channel=stable\r\nsha256=" + digest.toHex(), "failure", "none"},
      {"empty version", "channel=stable\r\nversion= \r\n", "failure", "none"},
      {"version that is a path", UpdateAnswerText(QStringLiteral("../../evil"), digest), "failure", "none"},
      {"answer beyond the size limit", PaddedTo(UpdateAnswerText(kNewVersion, digest), 20000), "failure", "none"},
  };
  for (const AnswerCase& c : cases) {
    for (const bool interactive : {true, false}) {
      SCOPED_TRACE(std::string(c.label) + (interactive ? ", interactive" : ", quiet"));
      // Shown boxes pile up across rounds, and the count of exactly one below holds only from an
      // empty list.
      dialogs_->Clear();
      ServeAnswer(c.answer);
      EXPECT_FALSE(CheckForUpdate(interactive));  // an offer is answered No
      // Held as std::string so that the comparisons below compare text and not pointers.
      const std::string shows = interactive ? c.interactive : c.quiet;
      if (shows == "none") {
        EXPECT_TRUE(dialogs_->Shown().empty());
        continue;
      }
      ASSERT_EQ(dialogs_->Shown().size(), 1u);
      const ScriptedDialogs::Message& box = dialogs_->Shown().front();
      if (shows == "offer") {
        EXPECT_EQ(box.Buttons, MessageButtons::YesNo);
        EXPECT_EQ(box.Title, GetText(TextId::UpdateAvailableTitle));
        // Cuts the expected version out of the served text: from "version=0.0.1\r\n" the first
        // section leaves what follows "version=", the second stops at the line end, giving
        // "0.0.1".
        EXPECT_EQ(box.Prompt,
                  ExpandText(GetText(TextId::UpdateAvailablePrompt), {QString::fromUtf8(c.answer)
                                                                          .section(QStringLiteral("version="), 1)
                                                                          .section(QStringLiteral("\r\n"), 0, 0)}));
      } else if (shows == "current") {
        EXPECT_EQ(box.Icon, MessageIcon::Information);
        EXPECT_EQ(box.Prompt, GetText(TextId::ProgramIsCurrent));
      } else {
        EXPECT_EQ(box.Icon, MessageIcon::Critical);
        EXPECT_EQ(box.Prompt, GetText(TextId::UpdateCheckFailed));
      }
    }
  }
  EXPECT_TRUE(processes_->Processes.empty());
}

TEST_F(UpdateCheckTest, UnreachableServerFailsLoudlyOnlyWhenAsked) {
  // Both ports are closed, so falling back from secure to plain cannot succeed either.
  CurrentWebClientSettings().SecurePort = ClosedPort();
  CurrentWebClientSettings().PlainPort = ClosedPort();
  // The quiet check goes first, while the list of boxes is still empty.
  EXPECT_FALSE(CheckForUpdate(false));
  EXPECT_TRUE(dialogs_->Shown().empty());
  EXPECT_FALSE(CheckForUpdate(true));
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->Prompt, GetText(TextId::UpdateCheckFailed));
}

TEST_F(UpdateCheckTest, VerifiedInstallerIsStartedSilentlyAndTheProgramEnds) {
  OfferInstaller(installer_, Sha256(installer_));
  // The download window's version line, read while the installer comes in.
  QString versionLine;
  ServedAnswer served{installer_, true, -1, {}};
  served.TrickleMs = 1;
  // One piece holds the whole installer, so nothing is really slowed; trickling is used for its
  // callback, which runs while the download window is open.
  served.TricklePiece = installer_.size();
  served.Trickling = [&versionLine] {
    if (QWidget* window = OpenDownloadWindow()) {
      versionLine = window->findChild<QLabel*>(QStringLiteral("lblVersion"))->text();
    }
  };
  // Replaces the answer that OfferInstaller set for the same path.
  ServeEverywhere(kInstallerPath, served);

  EXPECT_TRUE(CheckForUpdate(false));

  ASSERT_EQ(processes_->Processes.size(), 1u);
  const ScriptedProcesses::Started& started = processes_->Processes.begin()->second;
  EXPECT_EQ(QFileInfo(started.Program).fileName(), InstallerNameFor(kNewVersion));
  EXPECT_EQ(started.Arguments, QStringList{QStringLiteral("/S")});
  EXPECT_TRUE(QFile::permissions(started.Program).testFlag(QFileDevice::ExeOwner));
  EXPECT_TRUE(AppState.ShuttingDown);
  EXPECT_EQ(versionLine, GetText(TextId::VersionLabel) + QLatin1Char(' ') + kNewVersion);
  EXPECT_EQ(secure_->Requests.last(), kInstallerPath + QStringLiteral("?v=") + kNewVersion);
  // With the secure server reachable, neither the answer nor the installer may be asked for in
  // plain.
  EXPECT_TRUE(plain_->Requests.isEmpty());
  EXPECT_EQ(dialogs_->Shown().size(), 1u);  // the offer only
}

TEST_F(UpdateCheckTest, InstallerIsWrittenAndStartedOnlyInsideAFolderOfItsOwn) {
  // A stranger's link, at the name the installer would have in the shared
  // temporary folder, to a file that does not exist yet.
  const QString target = testenv::MakeDir(QStringLiteral("stranger")) + QStringLiteral("/planted");
  const QString sharedName = GetTempFolder() + InstallerNameFor(kNewVersion);
  // The link dangles: writing through it would create target, which is what the check on target
  // below would notice.
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(sharedName).constData()), 0);
  OfferInstaller(installer_, Sha256(installer_));

  EXPECT_TRUE(CheckForUpdate(false));

  EXPECT_FALSE(QFileInfo::exists(target)) << "the installer was written through the link";
  EXPECT_EQ(QFileInfo(sharedName).symLinkTarget(), target);
  ASSERT_EQ(processes_->Processes.size(), 1u);
  const QFileInfo started(processes_->Processes.begin()->second.Program);
  EXPECT_FALSE(started.isSymLink());
  EXPECT_EQ(started.fileName(), InstallerNameFor(kNewVersion));
  // Exactly one installer folder exists, and it is the one the program was started from.
  EXPECT_EQ(InstallerFolders(), QStringList{started.dir().dirName()});
  EXPECT_EQ(testenv::PermissionBits(started.absolutePath()), 0700);
  // 0500 lets the owner read and run the file but not write it; the folder's 0700 keeps other
  // users out.
  EXPECT_EQ(testenv::PermissionBits(started.filePath()), 0500);
  EXPECT_EQ(FileBytes(started.filePath()), installer_);
}

TEST_F(UpdateCheckTest, StartedInstallerRunsWithItsSilentSwitch) {
  // Takes the scripted starter out, so the installer runs as a real process.
  InstallProcessStarter(nullptr);
  const QString marker = testenv::MakeDir(QStringLiteral("installer")) + QStringLiteral("/arguments");
  // The script writes its arguments, joined by blanks and without a line end, so the marker must
  // hold exactly "/S".
  const QByteArray script = "#!/bin/sh\nprintf '%s' \"$*\" > '" + marker.toUtf8() + "'\n";
  OfferInstaller(script, Sha256(script));

  EXPECT_TRUE(CheckForUpdate(true));

  // The installer runs on its own after the check returns, so its marker is awaited for up to 200
  // x 50 ms, or 10 seconds.
  for (int round = 0; round < 200 && !QFile::exists(marker); ++round) QTest::qWait(50);
  QFile written(marker);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the installer did not run";
  EXPECT_EQ(written.readAll(), QByteArray("/S"));
  EXPECT_TRUE(AppState.ShuttingDown);
}

// Each row breaks one condition for starting an installer. When digestGiven is false,
// digestMatches has no effect.
struct UntrustedCase {
  const char* label;
  bool digestMatches;
  bool digestGiven;
  bool secureAvailable;
};

TEST_F(UpdateCheckTest, UntrustedInstallersAreDeletedAndNeverStarted) {
  const UntrustedCase cases[] = {
      {"digest mismatch", false, true, true},
      {"no digest in the answer", true, false, true},
      {"answer and installer in plain", true, true, false},
  };
  for (const UntrustedCase& c : cases) {
    SCOPED_TRACE(c.label);
    dialogs_->Clear();
    // Set anew for each row, as the setting would otherwise carry over from the row before.
    CurrentWebClientSettings().SecureTransportAvailable = c.secureAvailable;
    const QByteArray digest = c.digestMatches ? Sha256(installer_) : Sha256("another installer");
    OfferInstaller(installer_, c.digestGiven ? digest : QByteArray());

    // True because the offer was accepted; the refusal shows in the box and in the absence of a
    // started process.
    EXPECT_TRUE(CheckForUpdate(true));

    EXPECT_TRUE(processes_->Processes.empty());
    EXPECT_FALSE(AppState.ShuttingDown);
    EXPECT_TRUE(InstallerFolders().isEmpty());
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->Icon, MessageIcon::Critical);
    EXPECT_EQ(LastBox()->Prompt, GetText(TextId::DownloadFailed));
  }
}

TEST_F(UpdateCheckTest, CancelledDownloadLeavesNoFileAndTheProgramRuns) {
  ServeAnswer(UpdateAnswerText(kNewVersion, Sha256(installer_)));
  // Sends 2048 of 300000 bytes and then holds the connection open, so the download cannot finish
  // by itself and closing the window is what ends it. The digest does not match this body, which
  // is of no matter as the body never completes.
  ServeEverywhere(kInstallerPath, {QByteArray(300000, 'x'), true, 2048, CloseDownloadWindow});
  dialogs_->PlanAnswer(MessageAnswer::Yes);

  EXPECT_TRUE(CheckForUpdate(true));

  EXPECT_TRUE(InstallerFolders().isEmpty());
  EXPECT_TRUE(processes_->Processes.empty());
  EXPECT_FALSE(AppState.ShuttingDown);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->Prompt, GetText(TextId::DownloadCancelled));
}

TEST_F(UpdateCheckTest, CancelButtonWorksWhileTheInstallerTrickles) {
  const QByteArray installer(256 * 1024, 'x');
  ServeAnswer(UpdateAnswerText(kNewVersion, Sha256(installer)));
  // 1 KiB every 20 ms: about five seconds for the whole installer.
  ServedAnswer trickled{installer, true, -1, {}};
  trickled.TrickleMs = 20;
  trickled.TricklePiece = 1024;
  // The click comes 300 ms after the first piece, when about 15 of the 256 pieces are out, and
  // from the event loop rather than from inside the server's callback.
  trickled.Trickling = [] { QTimer::singleShot(300, ClickCancel); };
  ServeEverywhere(kInstallerPath, trickled);
  dialogs_->PlanAnswer(MessageAnswer::Yes);

  EXPECT_TRUE(CheckForUpdate(true));

  // BytesSent includes the update answer too, and still stays below the installer's size when the
  // transfer was cut short.
  EXPECT_LT(secure_->BytesSent, installer.size());
  EXPECT_TRUE(InstallerFolders().isEmpty());
  EXPECT_TRUE(processes_->Processes.empty());
  EXPECT_FALSE(AppState.ShuttingDown);
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->Prompt, GetText(TextId::DownloadCancelled));
}

TEST_F(UpdateCheckTest, FailedDownloadIsNotTakenForACancel) {
  ServeAnswer(UpdateAnswerText(kNewVersion, Sha256(installer_)));  // the installer path is not served
  dialogs_->PlanAnswer(MessageAnswer::Yes);

  // Although the check is quiet, the failure is shown, because the user has accepted the offer by
  // then. The server answers 404 for the installer.
  EXPECT_TRUE(CheckForUpdate(false));

  EXPECT_TRUE(processes_->Processes.empty());
  ASSERT_NE(LastBox(), nullptr);
  EXPECT_EQ(LastBox()->Prompt, GetText(TextId::DownloadFailed));
}

}  // namespace
