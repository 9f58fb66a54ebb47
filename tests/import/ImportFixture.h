#pragma once

#include <cstdint>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "import/Scheduler.h"
#include "mainwindow/frmMainMDI.h"
#include "platform/ScriptedDialogs.h"

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// A shown main window over a connected library of its own, with the main
// window and import routines installed and scripted dialogs. The processing
// timer is stopped: tests run the scheduler's ticks themselves unless they
// start it. Helper processes still running when a test ends are ended.
class ImportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  // The processing scheduler WireImport made.
  static ProcessingScheduler& Scheduler() { return *scheduler_; }
  void SetUp() override;
  void TearDown() override;

  // The queued paths of a status, sorted.
  QStringList QueuedPaths(int status) const;
  // Folder and name of every library file, sorted.
  QStringList LibraryPaths() const;
  std::int64_t CountRows(const QString& table) const;
  // Queues the paths directly, waiting.
  void Queue(const QStringList& paths) const;

  static inline ProcessingScheduler* scheduler_ = nullptr;
  ScriptedDialogs* dialogs_ = nullptr;
  std::unique_ptr<frmMainMDI> window_;
};
