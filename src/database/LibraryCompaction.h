#pragma once

#include <functional>

#include <QString>

// Compacts a closed library file: copies it with the same key into a new file
// and puts that back under the library's own name. The library is held
// exclusively from before the copy until the compacted file has replaced it,
// so no other connection can open or change it meanwhile, and one held open
// elsewhere is refused before anything changes. The library's name never goes
// missing: the compacted file is renamed over it in one step. Raises on any
// failure.
//
// whileHeld runs once the compacted copy is on the disk beside the library,
// just before it replaces the library.
void CompactLibraryFile(const QString& library, const QString& key, const std::function<void()>& whileHeld = {});

// Re-keys a closed library file in the same way: the library is copied with
// newKey into a new file, which replaces it in one rename once it is complete
// on the disk. Until that rename the file opens with the old key only, after it
// with the new key only; a process ended at any moment leaves one or the other.
// A wrong key raises 30026 and changes nothing; a library open elsewhere raises
// 3260 and changes nothing.
void RekeyLibraryFile(const QString& library, const QString& key, const QString& newKey,
                      const std::function<void()>& whileHeld = {});
