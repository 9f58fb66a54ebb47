/*
 * Builds the setting shared by the main window tests. SetUp renews the global state and shows a
 * new window, the helpers add a library, queued files or child windows, and TearDown drops the
 * connection and the window. ConnectLibrary builds on CreateLibrary, and QueueFiles needs a
 * connected library because it writes through Library().Database(). A failed ASSERT in a helper
 * leaves just that helper, and the calling test goes on.
 */
#include "MainWindowFixture.h"

#include "FakeChildWindows.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "TestEnvironment.h"
#include "app/LibraryConnection.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "core/ApplicationState.h"
#include "core/TextTables.h"
#include "database/QueueRecords.h"
#include "mainwindow/MainWindowWiring.h"
#include "mainwindow/StatusBar.h"

void MainWindowTest::SetUpTestSuite() {
  WireMainWindow(Library());
  ASSERT_TRUE(InitApplication());
}

void MainWindowTest::SetUp() {
  dialogs_ = &ScriptedDialogs::Install();
  InitGlobals();
  Library().OpenWorkspace();
  // The texts have to be loaded before the window is built, since tests compare its captions with
  // this table.
  ASSERT_TRUE(LoadTextTable(Settings.Language));
  folder_ = testenv::MakeDir(QStringLiteral("library"));
  Settings.DatabaseFile = folder_ + QStringLiteral("/Lumenstack.mdb");
  window_ = std::make_unique<frmMainMDI>(Library());
  window_->show();
}

void MainWindowTest::TearDown() {
  // Disconnecting comes before the window goes, because it also stops the window's process timer.
  if (Library().IsConnected()) DisconnectDatabase();
  window_.reset();
}

QAction* MainWindowTest::Action(const char* name) const {
  QAction* action = window_->findChild<QAction*>(QLatin1String(name));
  // EXPECT, because ASSERT cannot be used in a function that returns a value; a wrong name yields
  // null.
  EXPECT_NE(action, nullptr) << name;
  return action;
}

StatusPanel* MainWindowTest::Panel(const char* key) const {
  StatusPanel* panel = window_->findChild<StatusPanel*>(QLatin1String(key));
  EXPECT_NE(panel, nullptr) << key;
  return panel;
}

void MainWindowTest::TouchLibraryFile() {
  QFile file(Settings.DatabaseFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

void MainWindowTest::CreateLibrary() {
  CreateDatabaseAt(Settings.DatabaseFile);
  ASSERT_TRUE(DatabaseFileExists());
  dialogs_->Clear();
}

void MainWindowTest::ConnectLibrary() {
  CreateLibrary();
  ASSERT_TRUE(ConnectDatabase());
  dialogs_->Clear();
}

void MainWindowTest::QueueFiles(int count, int failed) {
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(
        QueueAddFile(*Library().Database(), folder_ + QStringLiteral("/image%1.jpg").arg(i), kQueueWaiting, false));
  }
  // With count 3 and failed 1, three files are queued, one is taken and marked failed, and two
  // stay waiting.
  for (int i = 0; i < failed; ++i) {
    QString path;
    std::int32_t queueId = 0;
    ASSERT_TRUE(QueueTakeNext(*Library().Database(), QStringLiteral("run"), path, queueId));
    ASSERT_TRUE(QueueSetStatus(*Library().Database(), queueId, kQueueFailed));
  }
  RefreshQueueCounts(Library());
}

FakeChildWindow* MainWindowTest::OpenChild(int kind, int totalImages) {
  FakeChildWindow* form = kind == 1   ? new FakeBrowser(totalImages)
                          : kind == 2 ? static_cast<FakeChildWindow*>(new FakeViewer)
                                      : new FakeChildWindow(totalImages);
  // The area wraps the form in a frame that owns it, so tests must not delete the form.
  QMdiSubWindow* child = window_->ClientArea()->addSubWindow(form);
  child->show();
  window_->ClientArea()->setActiveSubWindow(child);
  return form;
}

QMdiSubWindow* MainWindowTest::ChildFrame(const FakeChildWindow* form) const {
  return qobject_cast<QMdiSubWindow*>(form->parentWidget());
}
