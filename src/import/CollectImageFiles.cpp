/*
 * Walks a folder tree with a queue in place of recursion: the folder at the front is listed, its
 * subfolders join the back and its matching files join the results. Progress is reported from
 * inside the listing loop, and the cancel flag is tested before each entry is handled.
 */
#include "import/CollectImageFiles.h"

#include <cstdint>
#include <deque>

#include "core/ApplicationState.h"
#include "import/clsFindFile.h"
#include "platform/Clock.h"
#include "shared/PathParts.h"

namespace {

constexpr std::uint32_t kReportInterval = 100;  // ms

bool IsDotName(const QString& name) { return name.startsWith(QLatin1Char('.')); }

// Whether a file of this name and hidden state is one the walk keeps.
bool KeepsFile(const QString& name, bool hidden, const QString& extensions) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot < 0) {
    return false;
  }
  // The bars make the search match whole extensions: "a.JP" gives "|jp|", which is not found in
  // "|jpg|png|".
  const QString extension = QLatin1Char('|') + name.mid(dot + 1).toLower() + QLatin1Char('|');
  return extensions.contains(extension) && (!hidden || Settings.IncludeHiddenFiles != 0);
}

}  // namespace

QString ExtensionList(const QString& patterns) {
  QString list = patterns.toLower();
  list.remove(QStringLiteral("*."));
  list.remove(QLatin1Char(' '));
  list.replace(QLatin1Char(';'), QLatin1Char('|'));
  return QLatin1Char('|') + list + QLatin1Char('|');
}

void CollectImageFiles(QString root, const QString& patterns, bool recurse, QStringList& results,
                       const ScanReporter& report, const bool* cancelled) {
  const auto stopped = [cancelled] { return cancelled != nullptr && *cancelled; };
  Clock& clock = CurrentClock();
  std::uint32_t lastReport = clock.TickCount();
  const QString extensions = ExtensionList(patterns);
  // Names and the search pattern are joined straight onto the folder, so it must end in a
  // separator.
  AddTrailingBackslash(root);
  std::deque<QString> folders{root};
  ScanProgress progress;
  while (!folders.empty() && !stopped()) {
    const QString folder = folders.front();
    folders.pop_front();
    clsFindFile finder;
    for (QString name = finder.Find(folder + QStringLiteral("*.*"), false); !name.isEmpty() && !stopped();
         name = finder.FindNext()) {
      const std::uint32_t attributes = finder.FileAttributes();
      if ((attributes & clsFindFile::kDirectory) != 0) {
        if (!IsDotName(name)) {
          ++progress.FolderCount;
          if (recurse && (attributes & clsFindFile::kReparsePoint) == 0) {
            folders.push_back(folder + name + QLatin1Char('/'));
          }
        }
      } else if (KeepsFile(name, finder.IsHidden(), extensions)) {
        results.append(folder + name);
        ++progress.FileCount;
      }
      // Unsigned subtraction survives the tick counter's wrap: from 4294967290 to 94 is still 100.
      // A walk shorter than the interval reports nothing, and no final report follows the loop.
      if (report && clock.TickCount() - lastReport >= kReportInterval) {
        progress.Folder = folder;
        report(progress);
        lastReport = clock.TickCount();
      }
    }
  }
}
