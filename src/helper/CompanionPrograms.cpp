/*
 * Passes work from the running Helper process to the programs beside it. The argument vector is
 * stored early as a bare pointer, not copied, so the later hand-over can give exec exactly what
 * this process received. A message box instead runs as a child that is waited for, with standard
 * error as the fallback.
 */
#include "helper/CompanionPrograms.h"

#include <unistd.h>

#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "helper/HelperCommand.h"

namespace {

struct KeptArguments {
  char** Values = nullptr;
};

KeptArguments& Kept() {
  static KeptArguments kept;
  return kept;
}

QString Companion(const QString& programFolder, const char* name) {
  return programFolder + QLatin1Char('/') + QString::fromLatin1(name);
}

}  // namespace

void KeepArgumentsForHandOver(int, char** argv) { Kept().Values = argv; }

bool HandOverToPictureProgram(const QString& programFolder) {
  char** argv = Kept().Values;
  if (argv == nullptr || argv[0] == nullptr) {
    return false;
  }
  const QByteArray program = QFile::encodeName(Companion(programFolder, kPictureProgramName));
  ::execv(program.constData(), argv);
  // Reached only when execv failed, since a successful call never returns.
  return false;
}

bool DisplayAvailable() {
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QStringList MessageProgramArguments(BoxIcon icon, const QString& title, const QString& text) {
  return {QString::number(static_cast<int>(icon)), title, text};
}

void PresentThroughMessageProgram(BoxIcon icon, const QString& title, const QString& text) {
  const QString program = Companion(ProgramFolder(), kMessageProgramName);
  // A child that cannot start, crashes or exits non-zero, as it does for arguments it rejects,
  // also ends in the line below.
  if (DisplayAvailable() && QFileInfo(program).isExecutable() &&
      QProcess::execute(program, MessageProgramArguments(icon, title, text)) == 0) {
    return;
  }
  std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
}
