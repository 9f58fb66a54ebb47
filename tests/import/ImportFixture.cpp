/*
 * Gives import tests a running application with a library of their own. The hooks between window,
 * library and scheduler are wired once per suite; after that SetUp builds settings, database file
 * and window for each test in an order that matters: InitGlobals comes before the settings are
 * changed, and the database file is created before it is connected. TearDown ends the Helpers
 * while the library is still connected.
 */
#include "ImportFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "TestEnvironment.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "core/ApplicationState.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/TextTables.h"
#include "database/QueueRecords.h"
#include "database/SqlEngine.h"
#include "import/HelperProcess.h"
#include "import/ImportWiring.h"
#include "mainwindow/MainWindowWiring.h"
#include "platform/ProcessStarter.h"
#include "platform/RegistryStore.h"

namespace {

QStringList Column(SqlDatabase& db, const QString& sql, int status = 0) {
  SqlStatement rows = db.Prepare(sql);
  // A status of 0 means that the query has no parameter, so a query with a placeholder needs a
  // status other than 0.
  if (status != 0) {
    rows.BindInt(1, status);
  }
  QStringList values;
  while (rows.Step()) {
    values << rows.ColumnText(0);
  }
  values.sort();
  return values;
}

}  // namespace

void ImportTest::SetUpTestSuite() {
  WireMainWindow(Library());
  scheduler_ = &WireImport(Library());
  ASSERT_TRUE(InitApplication());
}

void ImportTest::SetUp() {
  dialogs_ = &ScriptedDialogs::Install();
  // A settings store of the test's own: what one test saves, the next never reads.
  InstallRegistry(
      std::make_unique<RegistryStore>(testenv::MakeDir(QStringLiteral("store")) + QStringLiteral("/registry")));
  InitGlobals();
  ASSERT_TRUE(EnsureKey(SettingsKeyPath()));
  Library().OpenWorkspace();
  ASSERT_TRUE(LoadTextTable(Settings.Language));
  Settings.DatabaseFile = testenv::MakeDir(QStringLiteral("library")) + QStringLiteral("/Lumenstack.mdb");
  window_ = std::make_unique<frmMainMDI>(Library());
  window_->resize(900, 700);
  window_->show();
  CreateDatabaseAt(Settings.DatabaseFile);
  ASSERT_TRUE(ConnectDatabase());
  // Off by default, so that the timer starts no Helper until a test turns it on.
  Windows().MainWindow.EnableTimer(MainTimer::ProcessFile, false);
  dialogs_->Clear();
}

void ImportTest::TearDown() {
  Scheduler().EndAll();
  // Ended processes are collected before the next test, never left behind.
  QElapsedTimer waited;
  waited.start();
  // Gives up after 10 seconds, so that a process that will not end cannot hang the suite.
  while (CollectEndedProcesses() > 0 && waited.elapsed() < 10'000) {
    QThread::msleep(10);
  }
  AppState.Processing = false;
  if (Library().IsConnected()) {
    DisconnectDatabase();
  }
  window_.reset();
  InstallProcessStarter(nullptr);
  QCoreApplication::processEvents();
}

QStringList ImportTest::QueuedPaths(int status) const {
  return Column(*Library().Database(),
                QStringLiteral("SELECT Paths.Folder || Queue.File FROM Queue JOIN Paths ON Paths.ID = Queue.PathID "
                               "WHERE Queue.Status = ?"),
                status);
}

QStringList ImportTest::LibraryPaths() const {
  return Column(*Library().Database(),
                QStringLiteral("SELECT Paths.Folder || Files.Name FROM Files JOIN Paths ON Paths.ID = Files.PathID"));
}

std::int64_t ImportTest::CountRows(const QString& table) const {
  // A table name cannot be bound as a parameter, so it goes into the text itself; -1 tells a
  // failed count from an empty table.
  SqlStatement count = Library().Database()->Prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
  return count.Step() ? count.ColumnInt64(0) : -1;
}

void ImportTest::Queue(const QStringList& paths) const {
  ASSERT_TRUE(QueueAddFiles(*Library().Database(), paths, kQueueWaiting, true));
}
