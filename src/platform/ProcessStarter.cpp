#include "platform/ProcessStarter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include <QSocketNotifier>

extern char** environ;

namespace {

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

class SpawnedProcesses : public ProcessStarter {
 public:
  std::int64_t Start(const QString& program, const QStringList& arguments) override {
    std::vector<std::string> texts;
    texts.push_back(program.toStdString());
    for (const QString& argument : arguments) texts.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
  }

  // A process id belongs to the process only until it has been collected; after
  // that the system may hand it to a new process. So nothing about a collected
  // process is kept: its end is handed over once.
  std::optional<int> HasEnded(std::int64_t handle) override {
    int status = 0;
    pid_t result = 0;
    do {
      result = ::waitpid(static_cast<pid_t>(handle), &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return std::nullopt;
    ForgetWatch(handle);
    return result == static_cast<pid_t>(handle) ? ExitCodeOf(status) : -1;
  }

  // Never waits: the process is collected by a later HasEnded. Until then its
  // id stays its own, so the signal cannot reach another process.
  void End(std::int64_t handle) override { ::kill(static_cast<pid_t>(handle), SIGKILL); }

  // A process descriptor (pidfd) becomes readable when its process ends; it
  // names that one process even after the id is given to another.
  void NotifyOnEnd(std::int64_t handle, std::function<void()> ended) override {
    ForgetWatch(handle);
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(handle), 0));
    if (descriptor < 0) return;
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read);
    QObject::connect(notifier, &QObject::destroyed, [descriptor] { ::close(descriptor); });
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, ended = std::move(ended)] {
      notifier->setEnabled(false);
      ended();
    });
    watches_[handle] = notifier;
  }

  ~SpawnedProcesses() override {
    for (const auto& [handle, notifier] : watches_) delete notifier;
  }

 private:
  // The notifier goes once the event that may be running it is done; its
  // descriptor closes with it.
  void ForgetWatch(std::int64_t handle) {
    const auto watch = watches_.find(handle);
    if (watch == watches_.end()) return;
    watch->second->setEnabled(false);
    watch->second->deleteLater();
    watches_.erase(watch);
  }

  std::map<std::int64_t, QSocketNotifier*> watches_;
};

std::unique_ptr<ProcessStarter>& Installed() {
  static std::unique_ptr<ProcessStarter> starter = std::make_unique<SpawnedProcesses>();
  return starter;
}

}  // namespace

std::int64_t ScriptedProcesses::Start(const QString& program, const QStringList& arguments) {
  if (FailStarts) return 0;
  const std::int64_t handle = static_cast<std::int64_t>(Processes.size()) + 1;
  Processes[handle] = Started{program, arguments, std::nullopt, false, nullptr};
  return handle;
}

std::optional<int> ScriptedProcesses::HasEnded(std::int64_t handle) {
  const auto process = Processes.find(handle);
  if (process == Processes.end()) return -1;
  return process->second.ExitCode;
}

void ScriptedProcesses::End(std::int64_t handle) {
  const auto process = Processes.find(handle);
  if (process == Processes.end() || process->second.ExitCode) return;
  process->second.Ended = true;
  process->second.ExitCode = -1;
}

void ScriptedProcesses::NotifyOnEnd(std::int64_t handle, std::function<void()> ended) {
  const auto process = Processes.find(handle);
  if (process != Processes.end()) process->second.OnEnd = std::move(ended);
}

void ScriptedProcesses::Finish(std::int64_t handle, int exitCode) {
  Started& process = Processes.at(handle);
  process.ExitCode = exitCode;
  if (const std::function<void()> ended = std::exchange(process.OnEnd, nullptr)) ended();
}

ScriptedProcesses& ScriptedProcesses::Install() {
  auto starter = std::make_unique<ScriptedProcesses>();
  ScriptedProcesses& installed = *starter;
  InstallProcessStarter(std::move(starter));
  return installed;
}

ProcessStarter& CurrentProcessStarter() { return *Installed(); }

std::unique_ptr<ProcessStarter> InstallProcessStarter(std::unique_ptr<ProcessStarter> starter) {
  if (!starter) {
    starter = std::make_unique<SpawnedProcesses>();
  }
  return std::exchange(Installed(), std::move(starter));
}
