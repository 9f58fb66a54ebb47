#pragma once

#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include <QAction>
#include <QString>

#include "mainwindow/StatusPanel.h"
#include "mainwindow/frmMainMDI.h"
#include "platform/ScriptedDialogs.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class FakeChildWindow;
class QMdiSubWindow;

// A fresh application state with the settings store, constant and text tables of
// a real start, scripted dialogs and a shown main window; the configured library
// path lies in a folder of its own and does not exist until a test creates it.
class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  QAction* Action(const char* name) const;
  StatusPanel* Panel(const char* key) const;

  // An empty file at the configured library path (enough for the file checks).
  void TouchLibraryFile();
  // A real, empty library at the configured path.
  void CreateLibrary();
  // A real library, connected.
  void ConnectLibrary();
  // Queues files of the library folder; the first `failed` of them as failed.
  void QueueFiles(int count, int failed);

  // A child window of the given kind (1 browser, 2 viewer, 0 other), shown and
  // active.
  FakeChildWindow* OpenChild(int kind, int totalImages = 0);
  QMdiSubWindow* ChildFrame(const FakeChildWindow* form) const;

  ScriptedDialogs* dialogs_ = nullptr;
  std::unique_ptr<frmMainMDI> window_;
  QString folder_;
};
