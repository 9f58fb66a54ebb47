#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

#include <QString>
#include <QStringList>

// What the Helper benchmarks share: one program run to its end and what
// their command lines give.
namespace helperruns {

struct Finished {
  bool started = false;
  int status = 0;  // as waitpid gives it
  double milliseconds = 0;
  rusage usage{};  // of the program and of what it waited for
};

// Starts command (its first word a path) and waits for its end.
Finished RunToEnd(const std::vector<std::string>& command);

// The number of runs the benchmark's first argument asks for: 15 unless told,
// at least 10.
int RunsAsked(const QStringList& arguments);

// The Helper program beside the benchmark's own.
QString HelperProgram();

// A path as a word of Helper's command line, quotes included.
std::string Quoted(const QString& path);

}  // namespace helperruns
