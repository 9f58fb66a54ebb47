#pragma once

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "LibraryFixture.h"
#include "database/FileRecords.h"
#include "database/Schema.h"
#include "database/SqlEngine.h"

// A new library for each test, open through a connection of the test's own.
class RecordsTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    ASSERT_TRUE(CreateLibraryDatabase(path_, key_));
    library_ = std::make_unique<SqlDatabase>(path_, key_, SqlOpenMode::OpenExisting);
  }

  SqlDatabase& Library() { return *library_; }

  qint64 Rows(const QString& table) { return CountRows(Library(), table); }

  qint64 Count(const QString& sqlWhere) {
    return QueryValue(Library(), QStringLiteral("SELECT count(*) FROM ") + sqlWhere).toLongLong();
  }

  // A processed image as the scheduler hands it over.
  static FileRecord Image(const QString& folder, const QString& name) {
    FileRecord record;
    record.Name = name;
    record.Folder = folder;
    record.Thumbnail = QByteArray(4096, '\x5a');
    record.DateTaken = 45000.5;
    record.Width = 4000;
    record.Height = 3000;
    record.Orientation = kOrientationLandscape;
    record.Size = 123456;
    record.Format = kFormatJpeg;
    record.Make = QStringLiteral("Canon");
    record.Model = QStringLiteral("EOS 5D");
    return record;
  }

  // Turns the debug reports on and forgets the boxes shown so far.
  void WatchReports() {
    Settings.DebugMode = 1;
    dialogs_->Clear();
  }

  // Title and prompt of the only report shown since WatchReports.
  std::pair<QString, QString> OnlyReport() const {
    EXPECT_EQ(dialogs_->Shown().size(), 1u);
    if (dialogs_->Shown().empty()) {
      return {};
    }
    return {dialogs_->Shown().front().Title, dialogs_->Shown().front().Prompt};
  }

  static QString ReportTitle(int report, long number) {
    return GetConst(report) + QStringLiteral(" [") + QString::number(number) + QLatin1Char(']');
  }

 private:
  std::unique_ptr<SqlDatabase> library_;
};

// Names that would change a statement if they were ever pasted into its text.
inline const QString kQuoteName = QStringLiteral("x' OR '1'='1");
inline const QString kDropName = QStringLiteral("\"; DROP TABLE Files; --");
