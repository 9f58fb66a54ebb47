/*
 * Runs a program to its end, taking its wall time and resource usage, and reads what the
 * benchmarks' command lines ask for.
 */
#include "HelperRuns.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include <QCoreApplication>

#include "BenchFigures.h"

extern char** environ;

namespace helperruns {

using namespace benchfigures;

Finished RunToEnd(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  Finished finished;
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  // If the spawn fails, the result goes back with started false and its figures zero.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return finished;
  finished.started = true;
  // wait4 rather than waitpid, because it also fills in this one child's usage.
  wait4(pid, &finished.status, 0, &finished.usage);
  finished.milliseconds = Milliseconds(Clock::now() - start);
  return finished;
}

int RunsAsked(const QStringList& arguments) {
  // An argument of 3 gives 10, and so does text that is no number, as toInt then yields 0.
  return arguments.size() > 1 ? std::max(10, arguments.at(1).toInt()) : 15;
}

QString HelperProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Helper"); }

std::string Quoted(const QString& path) { return ('"' + path + '"').toStdString(); }

}  // namespace helperruns
