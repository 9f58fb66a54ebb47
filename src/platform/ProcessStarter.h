#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

// Starting other programs: an argument list, never a shell, and a check that
// never waits. The real starter spawns processes; tests install
// ScriptedProcesses, which records each start and ends a process when told.
class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts the program with these arguments, each passed on as it stands; a
  // handle above 0, or 0 when the program could not be started.
  virtual std::int64_t Start(const QString& program, const QStringList& arguments) = 0;
  // Without waiting: the exit code once the process has ended (-1 when a
  // signal ended it), none while it runs. The end is handed over once: the
  // process is then collected and its handle forgotten (the system may give
  // the number to a new process), so asking again counts as ended (-1), like
  // any unknown handle.
  virtual std::optional<int> HasEnded(std::int64_t handle) = 0;
  // Tells a process whose end has not been handed over yet to end at once,
  // without waiting for it; a later HasEnded collects it.
  virtual void End(std::int64_t handle) = 0;
  // Calls ended once, from this thread's event loop, soon after the process
  // ends (or at once when it has ended already), so that its end can be
  // collected without polling for it. Nothing is called once HasEnded has
  // handed the end over, nor where the system cannot tell; HasEnded works
  // the same either way.
  virtual void NotifyOnEnd(std::int64_t handle, std::function<void()> ended) = 0;
};

class ScriptedProcesses : public ProcessStarter {
 public:
  struct Started {
    QString Program;
    QStringList Arguments;
    std::optional<int> ExitCode;
    bool Ended = false;
    std::function<void()> OnEnd;
  };

  std::int64_t Start(const QString& program, const QStringList& arguments) override;
  std::optional<int> HasEnded(std::int64_t handle) override;
  void End(std::int64_t handle) override;
  void NotifyOnEnd(std::int64_t handle, std::function<void()> ended) override;

  // Lets a started process end with the given code, and calls its end
  // notification (NotifyOnEnd) if it has one, as the event loop would.
  void Finish(std::int64_t handle, int exitCode);
  // When set, every start fails.
  bool FailStarts = false;
  // Every start, by handle (1, 2, ...).
  std::map<std::int64_t, Started> Processes;

  // Installs a new ScriptedProcesses and returns it (owned by the seam).
  static ScriptedProcesses& Install();
};

// The starter in use: the real one until another is installed.
ProcessStarter& CurrentProcessStarter();

// Installs a starter and returns the previous one; null brings back the real one.
std::unique_ptr<ProcessStarter> InstallProcessStarter(std::unique_ptr<ProcessStarter> starter);
