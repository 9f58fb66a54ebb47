/*
 * Filters dropped paths by the enabled import patterns, asks about the number left and queues them
 * together. The count shown therefore leaves out files of other formats.
 */
#include "import/DroppedFiles.h"

#include "app/WindowHooks.h"
#include "import/ImportPatterns.h"
#include "import/QueueFiles.h"
#include "shared/PathParts.h"

void ImportDroppedFiles(const QStringList& files) {
  const QStringList filtered = FilterDroppedFiles(files, BuildImportPatterns());
  if (filtered.isEmpty() || !ConfirmQueueing(filtered.size())) {
    return;
  }
  QueueFiles(filtered);
  Windows().MainWindow.RefreshQueueCounts();
}

QStringList FilterDroppedFiles(const QStringList& files, const QString& patterns) {
  const QStringList accepted = SplitPatterns(patterns.toLower());
  QStringList filtered;
  for (const QString& file : files) {
    // The extension comes without its ".", so "/a/B.JPG" is looked up as "*.jpg".
    const QString extension = ExtensionPart(file);
    // A whole pattern must match: "picture.jp" is no JPEG.
    if (!extension.isEmpty() && accepted.contains(QStringLiteral("*.") + extension.toLower())) {
      filtered << file;
    }
  }
  return filtered;
}
