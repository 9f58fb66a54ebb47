/*
 * Reads the memory figures of the running process from /proc/self/status and its page faults from
 * getrusage. Refresh passes the file's text to ReadStatusText, which takes the figures through
 * StatusField and limits them to 32 bits with Clamp.
 */
#include "mainwindow/clsMemUsage.h"

#include <sys/resource.h>

#include <algorithm>
#include <limits>
#include <optional>

#include <QFile>
#include <QStringList>

namespace {

constexpr std::int64_t kMaxFigure = std::numeric_limits<std::int32_t>::max();

// Larger figures stop at 2147483647 instead of wrapping to negative ones, so a process using 3 GiB
// reports just under 2 GiB.
std::int32_t Clamp(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMaxFigure));
}

// The byte count of one "Name:   value kB" line of a status text.
std::optional<std::int64_t> StatusField(const QStringList& lines, const QString& name) {
  for (const QString& line : lines) {
    // Including the colon keeps a name from matching a longer one that begins the same way.
    if (!line.startsWith(name + QLatin1Char(':'))) continue;
    // Runs of blanks and tabs shrink to one space, so "VmRSS:   1234 kB" splits into "1234" and
    // "kB" and gives 1263616 bytes.
    const QStringList parts = line.mid(name.size() + 1).simplified().split(QLatin1Char(' '));
    bool ok = false;
    const qint64 value = parts.value(0).toLongLong(&ok);
    if (!ok) return std::nullopt;
    const bool kilobytes = parts.value(1).compare(QLatin1String("kB"), Qt::CaseInsensitive) == 0;
    return kilobytes ? value * 1024 : value;
  }
  return std::nullopt;
}

}  // namespace

clsMemUsage::clsMemUsage() { Refresh(); }

clsMemUsage& clsMemUsage::Instance() {
  static clsMemUsage instance;
  return instance;
}

bool clsMemUsage::ReadStatusText(const QString& statusText) {
  const QStringList lines = statusText.split(QLatin1Char('\n'));
  const auto resident = StatusField(lines, QStringLiteral("VmRSS"));
  // Checked before any member is written, so a failure leaves the earlier figures whole.
  if (!resident) return false;
  workingSet_ = Clamp(*resident);
  peakWorkingSet_ = Clamp(StatusField(lines, QStringLiteral("VmHWM")).value_or(*resident));
  pagefileUsage_ = Clamp(StatusField(lines, QStringLiteral("VmData")).value_or(0));
  return true;
}

bool clsMemUsage::Refresh() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  if (!ReadStatusText(QString::fromLatin1(status.readAll()))) return false;
  rusage usage{};
  // If this call fails, the old fault count stays and Refresh still reports success.
  if (getrusage(RUSAGE_SELF, &usage) == 0) {
    pageFaults_ = Clamp(static_cast<std::int64_t>(usage.ru_minflt) + usage.ru_majflt);
  }
  return true;
}
