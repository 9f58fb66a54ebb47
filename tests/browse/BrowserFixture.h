#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QPoint>
#include <QString>

#include "mainwindow/frmMainMDI.h"
#include "platform/ScriptedDialogs.h"

class frmFiles;

// A shown main window over a connected library of its own, with the browser
// and main window routines installed and an image cache of 20 rows; the
// library opens its all-files browser when it connects.
class BrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Adds files named "image000.jpg" ... with dates one day apart in the given
  // order of days (0: no date) and a thumbnail of its own colour each; their ids.
  std::vector<std::int32_t> AddFiles(const std::vector<int>& days);
  std::vector<std::int32_t> AddFiles(int count);
  std::int32_t AddAlbum(const QString& name);
  // The open browser of the album, refreshed.
  frmFiles* Browser(std::int32_t albumId);
  // Centre of an item in the browser's grid.
  QPoint ItemCentre(frmFiles* browser, std::int32_t item) const;
  void Click(frmFiles* browser, std::int32_t item, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  ScriptedDialogs* dialogs_ = nullptr;
  std::unique_ptr<frmMainMDI> window_;
};

// Colour of the thumbnail of the file added in position index.
QRgb ThumbnailColour(int index);

// Writes the bytes as the image file folder + name and records it in the
// library as a JPEG taken on dateTaken (an OLE date); its id.
std::int32_t AddJpegFile(const QString& folder, const QString& name, const QByteArray& bytes, double dateTaken);

class QMimeData;
class QWidget;

// Enters the target with the data, as the pointer of a drag would, and drops
// it there (a drop reaches only the window that a drag entered); then deletes
// the data. False when the target refused the drag.
bool Drop(QWidget* target, QMimeData* data);
