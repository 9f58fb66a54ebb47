#pragma once

#include <QString>

// Compacts a closed library file: copies it with the same key into a new file
// and puts that back under the library's own name. Refuses (and leaves the
// file as it was) when another connection holds the library open. Raises on
// any failure.
void CompactLibraryFile(const QString& library, const QString& key);
