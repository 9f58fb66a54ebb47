/*
 * Drops made-up drag data on an album's browser and checks what the album holds afterwards.
 * DragData builds the payload with or without a library path, and the fixture's Drop delivers it
 * and reports whether it was accepted. One test traces the SQL of a large drop to count its
 * transactions, the other varies the library path.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include <QMimeData>
#include <QStringList>

#include "BrowserFixture.h"
#include "TestEnvironment.h"
#include "app/OpenLibrary.h"
#include "browse/DragText.h"
#include "browse/frmFiles.h"
#include "core/ApplicationState.h"
#include "database/SqlEngine.h"

namespace {

using BrowserDropTest = BrowserTest;

// Drag text of another browser over the ids, with the library identity given
// (none: plain text, as any other program may drop).
QMimeData* DragData(const std::vector<std::int32_t>& ids, const QString& libraryPath) {
  // Allocated without a parent and returned as it is, so ownership goes to the caller.
  auto* data = new QMimeData;
  const QString text = MakeDragText(1, ids);
  if (libraryPath.isEmpty()) {
    data->setText(text);
  } else {
    SetLibraryDragData(*data, text, libraryPath);
  }
  return data;
}

TEST_F(BrowserDropTest, ADropOfManyFilesIsOneTransaction) {
  const std::vector<std::int32_t> ids = AddFiles(120);
  const std::int32_t albumId = AddAlbum(QStringLiteral("Trips"));
  frmFiles* album = Browser(albumId);
  ASSERT_NE(album, nullptr);
  QStringList statements;
  Library().Database()->SetStatementTrace([&statements](const QString& sql) { statements << sql; });
  EXPECT_TRUE(Drop(album, DragData(ids, Library().Database()->Path())));
  // The trace writes into a local list by reference, so it must come off before that list goes out
  // of scope.
  Library().Database()->SetStatementTrace({});
  EXPECT_EQ(album->TotalImages(), 120);
  EXPECT_EQ(statements.filter(QStringLiteral("BEGIN")).size(), 1);
  EXPECT_EQ(statements.filter(QStringLiteral("COMMIT")).size(), 1);
}

TEST_F(BrowserDropTest, OnlyDragsOfThisLibraryAddFiles) {
  const std::vector<std::int32_t> ids = AddFiles(3);
  const std::int32_t albumId = AddAlbum(QStringLiteral("Trips"));
  frmFiles* album = Browser(albumId);
  ASSERT_NE(album, nullptr);
  const QString here = Library().Database()->Path();
  // Another program with another library; the same library reached by
  // another path names the same file.
  const QString elsewhere = testenv::MakeDir(QStringLiteral("other")) + QStringLiteral("/Lumenstack.mdb");
  // Cutting the last section leaves the folder, so /a/Lumenstack.mdb becomes /a/./Lumenstack.mdb,
  // another string for the same file.
  const QString sameFile = here.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/./Lumenstack.mdb");
  struct Case {
    const char* what;
    QString library;
    bool accepted;
  };
  // The accepted case comes last, because the refused ones expect a count of 0.
  for (const Case& drop : {Case{"another library", elsewhere, false}, Case{"plain text", QString(), false},
                           Case{"this library", sameFile, true}}) {
    EXPECT_EQ(Drop(album, DragData({ids[1]}, drop.library)), drop.accepted) << drop.what;
    EXPECT_EQ(album->TotalImages(), drop.accepted ? 1 : 0) << drop.what;
  }
}

}  // namespace
