/*
 * Drives the import commands, from chosen files, dropped files and scanned folders, and checks
 * what reaches the queue, the settings and the main window. Dialogs are scripted: a test plans the
 * choices and answers first, runs the command, then reads the dialogs that were shown and the rows
 * that were queued. Tests that must act in the middle of a scan or of queueing post a timer or
 * queued call beforehand, which runs once the command lets events through. The fixture supplies
 * the library, the window and the dialog script that these steps share.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "ImportFixture.h"
#include "TestEnvironment.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/Settings.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/QueueRecords.h"
#include "database/SqlEngine.h"
#include "import/AddFiles.h"
#include "import/AddFolder.h"
#include "import/ImportPatterns.h"
#include "import/QueueFiles.h"
#include "import/frmScanDir.h"

namespace {

// Empty files of these names in a new folder; their full paths.
QStringList MakeFiles(const QStringList& names) {
  const QString folder = testenv::MakeDir(QStringLiteral("images"));
  QStringList paths;
  for (const QString& name : names) {
    QFile file(folder + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // These bytes are no picture, so tests built on these files depend on names and paths and not
    // on decoding.
    file.write("image");
    paths << file.fileName();
  }
  return paths;
}

using AddingFiles = ImportTest;

TEST_F(AddingFiles, PatternsAndTheFileDialogFilterFollowTheEnabledFormats) {
  // With the second flag alone set, the filter still has two entries: the combined one, whose
  // pattern keeps its closing semicolon, and the PNG one, whose pattern has none.
  Settings.ImportFormats = {false, true, false, false, false};
  EXPECT_EQ(BuildImportPatterns(), QStringLiteral("*.png;"));
  const std::vector<FilterPair> filter = BuildOpenDialogFilter();
  ASSERT_EQ(filter.size(), 2U);
  EXPECT_EQ(filter[0].Description, GetText(TextId::AllSupportedImages));
  EXPECT_EQ(filter[0].Pattern, QStringLiteral("*.png;"));
  EXPECT_EQ(filter[1].Description, GetText(TextId::PngImages) + QStringLiteral(" (*.png)"));
  EXPECT_EQ(filter[1].Pattern, QStringLiteral("*.png"));

  Settings.ImportFormats.fill(true);
  const QString raw = QStringLiteral("*.dng;*.cr2;*.cr3;*.nef;*.nrw;*.arw;*.orf;*.rw2;*.raf;*.pef;*.srw");
  EXPECT_EQ(BuildImportPatterns(), QStringLiteral("*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.tif;*.tiff;"
                                                  "*.heic;*.heif;*.hif;*.avif;*.webp;") +
                                       raw + u';');
  // In the dialog text the patterns are separated by spaces and the entries by ";;", unlike the
  // semicolon list checked above.
  const QString text = DialogFilterText(BuildOpenDialogFilter());
  EXPECT_TRUE(text.startsWith(GetText(TextId::AllSupportedImages) +
                              QStringLiteral(" (*.jpg *.jpeg *.png *.gif *.bmp *.tif *.tiff *.heic *.heif *.hif "
                                             "*.avif *.webp *.dng ")))
      << text.toStdString();
  // Searching with the ";;" included also shows that another entry follows each of these; the raw
  // formats come last, as the endsWith check below confirms.
  for (const auto& [name, patterns] : {std::pair{TextId::TiffImages, "*.tif *.tiff"},
                                       {TextId::HeifImages, "*.heic *.heif *.hif"},
                                       {TextId::AvifImages, "*.avif"},
                                       {TextId::WebpImages, "*.webp"}}) {
    EXPECT_TRUE(text.contains(GetText(name) + QStringLiteral(" (") + QLatin1String(patterns) + QStringLiteral(");;")))
        << patterns;
  }
  EXPECT_TRUE(text.endsWith(GetText(TextId::RawImages) + QStringLiteral(" (") +
                            QString(raw).replace(QLatin1Char(';'), QLatin1Char(' ')) + u')'));

  // Dropped files of the added formats pass by their extension in any case.
  EXPECT_EQ(FilterDroppedFiles({QStringLiteral("/p/a.HEIC"), QStringLiteral("/p/b.Cr3"), QStringLiteral("/p/c.webp"),
                                QStringLiteral("/p/d.raw")},
                               BuildImportPatterns()),
            (QStringList{QStringLiteral("/p/a.HEIC"), QStringLiteral("/p/b.Cr3"), QStringLiteral("/p/c.webp")}));
}

TEST_F(AddingFiles, DroppedFilesAreKeptByWholeExtension) {
  const QString patterns = QStringLiteral("*.jpg;*.jpeg;*.png;");
  // The near misses matter here: .jp is a mere beginning of .jpg, and in /p.jpg/readme the
  // matching text belongs to the folder, not to the file name.
  const QStringList dropped{QStringLiteral("/p/a.JPG"),      QStringLiteral("/p/notes.txt"),
                            QStringLiteral("/p/picture.jp"), QStringLiteral("/p/noextension"),
                            QStringLiteral("/p.jpg/readme"), QStringLiteral("/p/b.png")};
  EXPECT_EQ(FilterDroppedFiles(dropped, patterns),
            (QStringList{QStringLiteral("/p/a.JPG"), QStringLiteral("/p/b.png")}));
  EXPECT_TRUE(FilterDroppedFiles({}, patterns).isEmpty());
}

TEST_F(AddingFiles, AddFilesQueuesEveryChosenFileAfterTheQuestion) {
  // More than a fixed-size name buffer would hold: every file still arrives.
  QStringList names;
  for (int i = 0; i < 40; ++i) names << QStringLiteral("a_rather_long_file_name_for_a_holiday_photo_%1.jpg").arg(i);
  const QStringList paths = MakeFiles(names);
  dialogs_->PlanFiles(paths);
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  AddFilesCommand(Library());
  ASSERT_EQ(dialogs_->Choosers().size(), 1U);
  EXPECT_EQ(dialogs_->Choosers()[0].Title, GetText(TextId::AddFilesTitle));
  ASSERT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_TRUE(dialogs_->Shown()[0].Prompt.contains(QLatin1String("40")));
  EXPECT_EQ(QueuedPaths(kQueueWaiting).size(), 40);
  // Dropping the last path section removes the file name. The remembered folder ends in a slash
  // here, whereas AddFolderCommand is expected to remember it without one.
  EXPECT_EQ(Settings.ImportFolder, paths[0].section(QLatin1Char('/'), 0, -2) + QLatin1Char('/'));
  // The library's own count has to follow the new rows, in addition to the rows being in the
  // table.
  EXPECT_EQ(Library().Counts().PendingCount, 40);
}

TEST_F(AddingFiles, AnsweringNoQueuesNothingAndAMissingFileIsSkipped) {
  const QStringList paths = MakeFiles({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  dialogs_->PlanFiles(paths);
  dialogs_->PlanAnswer(MessageAnswer::No);
  AddFilesCommand(Library());
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 0);

  // The file disappears before the command runs but is still among the chosen paths, so the
  // command has to pass over it and queue the other.
  QFile::remove(paths[0]);
  dialogs_->PlanFiles(paths);
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  AddFilesCommand(Library());
  EXPECT_EQ(QueuedPaths(kQueueWaiting), QStringList{paths[1]});
}

TEST_F(AddingFiles, DroppedFilesOfEnabledFormatsAreQueuedAfterConfirmingTheirNumber) {
  const QStringList paths = MakeFiles({QStringLiteral("a.JPG"), QStringLiteral("b.txt")});
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  Windows().Import.ImportDroppedFiles(paths);
  ASSERT_EQ(dialogs_->Shown().size(), 1U);
  // The question gives the number of accepted files: two were dropped, but b.txt does not match an
  // enabled format.
  EXPECT_TRUE(dialogs_->Shown()[0].Prompt.contains(QLatin1String("1")));
  EXPECT_EQ(QueuedPaths(kQueueWaiting), QStringList{paths[0]});
  EXPECT_EQ(Settings.ProcessFiles, 1);
  EXPECT_TRUE(window_->isEnabled());

  // Clearing the script makes the next check count dialogs from the second drop alone, where
  // nothing is accepted and so nothing is asked.
  dialogs_->Clear();
  Windows().Import.ImportDroppedFiles({paths[1]});
  EXPECT_TRUE(dialogs_->Shown().empty());
}

TEST_F(AddingFiles, AddFolderScansConfirmsAndQueues) {
  const QStringList paths = MakeFiles({QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral("c.txt")});
  const QString folder = paths[0].section(QLatin1Char('/'), 0, -2);
  dialogs_->PlanFolder(folder);
  // Two answers are needed: the first agrees to scan the folder, the second to queue the two
  // images found.
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  AddFolderCommand(Library());
  ASSERT_EQ(dialogs_->Shown().size(), 2U);
  EXPECT_TRUE(dialogs_->Shown()[0].Prompt.contains(folder));
  EXPECT_TRUE(dialogs_->Shown()[1].Prompt.contains(QLatin1String("2")));
  EXPECT_EQ(QueuedPaths(kQueueWaiting), (QStringList{paths[0], paths[1]}));
  EXPECT_EQ(Settings.ImportFolder, folder);
}

TEST_F(AddingFiles, AFolderWithoutImagesSaysSoAndACancelledScanSaysNothing) {
  const QStringList paths = MakeFiles({QStringLiteral("c.txt")});
  const QString folder = paths[0].section(QLatin1Char('/'), 0, -2);
  dialogs_->PlanFolder(folder);
  // One answer is enough, since the second message is a warning that nothing was found.
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  AddFolderCommand(Library());
  ASSERT_EQ(dialogs_->Shown().size(), 2U);
  EXPECT_EQ(dialogs_->Shown()[1].Icon, MessageIcon::Warning);
  EXPECT_EQ(dialogs_->Shown()[1].Prompt, GetText(TextId::NoImagesInFolder));

  dialogs_->Clear();
  dialogs_->PlanFolder(MakeFiles({QStringLiteral("d.jpg")})[0].section(QLatin1Char('/'), 0, -2));
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  // The timer has to be set before the command, which does not return until the scan is over. It
  // fires when the scan lets events run and closes the window from inside.
  QTimer::singleShot(0, [] { CloseScanWindow(); });
  AddFolderCommand(Library());
  EXPECT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 0);
}

TEST_F(AddingFiles, BulkQueueingRestoresProcessingAndTheWindowWhateverHappens) {
  Settings.ProcessFiles = 1;
  const QStringList paths = MakeFiles({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
  EXPECT_TRUE(QueueFiles(Library(), paths));
  EXPECT_EQ(Settings.ProcessFiles, 1);
  EXPECT_TRUE(window_->isEnabled());
  // The stored value is set to 0 and the one in memory back to 1, so that the two differ. The 0
  // expected after the failure is therefore the saved setting, not the value held before the call.
  ASSERT_TRUE(SaveSetting(SettingId::ProcessFiles, 0));
  Settings.ProcessFiles = 1;
  // Without its table the queueing must fail, which exercises the restoring steps on the error
  // path.
  Library().Database()->Execute(QStringLiteral("DROP TABLE Queue"));
  EXPECT_FALSE(QueueFiles(Library(), paths));
  EXPECT_EQ(Settings.ProcessFiles, 0);
  EXPECT_TRUE(window_->isEnabled());
}

// The scan window as the user sees it, while it is open.
frmScanDir* OpenScanWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // The top-level list also holds hidden windows and windows of other types, so both the cast
    // and the visibility are checked. A null result makes the callers' timers do nothing.
    if (auto* scan = qobject_cast<frmScanDir*>(window); scan != nullptr && scan->isVisible()) return scan;
  }
  return nullptr;
}

TEST_F(AddingFiles, EscapeCancelsTheScanAsTheCloseBoxDoes) {
  dialogs_->PlanFolder(MakeFiles({QStringLiteral("a.jpg")})[0].section(QLatin1Char('/'), 0, -2));
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  // This second Yes is expected to go unused. If a cancelled scan still offered its file, the
  // answer would let it into the queue and both checks below would fail.
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  QTimer::singleShot(0, [] {
    if (frmScanDir* scan = OpenScanWindow()) QTest::keyClick(scan, Qt::Key_Escape);
  });
  AddFolderCommand(Library());
  // The folder question only: nothing found is offered for queueing.
  EXPECT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_EQ(CountRows(QStringLiteral("Queue")), 0);
}

// Exiting while the scan runs unloads every window; the main window's end
// takes its children, the scan window among them.
TEST_F(AddingFiles, AnExitDuringTheScanEndsItsWindowOnce) {
  dialogs_->PlanFolder(MakeFiles({QStringLiteral("a.jpg")})[0].section(QLatin1Char('/'), 0, -2));
  dialogs_->PlanAnswer(MessageAnswer::Yes);
  // The fixture's pointer gives up the window because WA_DeleteOnClose lets Qt delete it; keeping
  // ownership would delete it twice. QPointer turns null when the window is destroyed, which the
  // test checks later.
  const QPointer<frmMainMDI> main = window_.release();
  main->setAttribute(Qt::WA_DeleteOnClose);
  QTimer::singleShot(0, [main] {
    main->close();
    // Deletion on close is deferred, so it is forced here to make the window and its children go
    // while AddFolderCommand is still on the stack.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  AddFolderCommand(Library());
  // A second sweep carries out deletions still pending after the command returned, before the
  // pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(main.isNull());
  // Cancelled: the folder question only, nothing found is offered for queueing.
  EXPECT_EQ(dialogs_->Shown().size(), 1U);
  EXPECT_FALSE(Library().IsConnected());
}

// The scan window tells its outcome on the scan it was given: what it found
// when the walk completes; cancelled, with the results left as they were,
// when the user closes it first.
TEST_F(AddingFiles, TheScanWindowTellsItsOutcomeOnItsScan) {
  const QStringList paths = MakeFiles({QStringLiteral("a.jpg"), QStringLiteral("b.txt")});
  const QString folder = paths[0].section(QLatin1Char('/'), 0, -2);
  ScanState scan{folder, true, {}};
  RunScanWindow(scan);
  EXPECT_FALSE(scan.Cancelled);
  EXPECT_EQ(scan.Results, QStringList{paths[0]});

  // The entry "kept" is a marker: a cancelled scan that cleared or replaced the results would lose
  // it.
  ScanState cancelled{folder, false, {QStringLiteral("kept")}};
  QTimer::singleShot(0, [] {
    if (frmScanDir* window = OpenScanWindow()) QTest::keyClick(window, Qt::Key_Escape);
  });
  RunScanWindow(cancelled);
  EXPECT_TRUE(cancelled.Cancelled);
  EXPECT_EQ(cancelled.Results, QStringList{QStringLiteral("kept")});
  EXPECT_TRUE(dialogs_->Shown().empty());
}

// The window manager's close request reaches the disabled main window while
// the queue lets events run between its batches of 1000 files.
TEST_F(AddingFiles, ACloseRequestBetweenQueueBatchesStopsTheQueueing) {
  QStringList paths;
  // At 1000 files a batch, 2500 leave work after the first one, so a close request at that point
  // has something to stop.
  for (int i = 0; i < 2500; ++i) paths << QStringLiteral("/photos/%1.jpg").arg(i);
  // One posted call per round of events, which posts the next: round 1 is the
  // progress window coming up, round 2 the events after the first batch.
  int rounds = 0;
  // A std::function is used because the call has to post itself again by name. Posted copies still
  // refer to the local round and rounds, so both must outlive them; round 2 returns without
  // posting, which ends the chain.
  std::function<void()> round = [&rounds, &round, this] {
    if (++rounds == 2) {
      window_->close();
      return;
    }
    QMetaObject::invokeMethod(qApp, round, Qt::QueuedConnection);
  };
  // The first call is posted before QueueFiles starts, so it waits until the queueing lets events
  // run.
  QMetaObject::invokeMethod(qApp, round, Qt::QueuedConnection);
  // Closing the window midway makes QueueFiles report failure. Exactly two rounds show that the
  // request came between batches, and afterwards the library has no database to hand out.
  EXPECT_FALSE(QueueFiles(Library(), paths));
  EXPECT_EQ(rounds, 2);
  EXPECT_FALSE(Library().IsConnected());
  EXPECT_EQ(Library().Database(), nullptr);
}

}  // namespace
