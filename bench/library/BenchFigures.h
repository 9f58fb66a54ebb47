#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Small figures the benchmarks share.
namespace benchfigures {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A memory figure of this process in MB from /proc/self/status: "VmRSS" (resident
// now) or "VmHWM" (peak resident); 0 when it cannot be read.
inline double StatusMegabytes(const QByteArray& field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return 0;
}

// Reads "--name value" pairs into the numbers and texts they name; any other
// name ends the program with status 2.
inline void ReadOptions(const QStringList& arguments, const std::map<QString, int*>& numbers,
                        const std::map<QString, QString*>& texts) {
  for (int i = 1; i + 1 < arguments.size(); i += 2) {
    const QString& name = arguments[i];
    const QString& value = arguments[i + 1];
    if (const auto number = numbers.find(name); number != numbers.end()) {
      *number->second = value.toInt();
    } else if (const auto text = texts.find(name); text != texts.end()) {
      *text->second = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", qPrintable(name));
      std::exit(2);
    }
  }
}

}  // namespace benchfigures
