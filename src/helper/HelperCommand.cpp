/*
 * Parses and dispatches Helper's command text, with the image and render routines supplied by the
 * calling program. Readers consume the text from its front, so each handler must ask for options
 * and parameters in the order they are written. A malformed command raises, and the dispatcher
 * catches everything, so a failure shows only in debug mode.
 */
#include "helper/HelperCommand.h"

#include <chrono>
#include <thread>

#include <QFileInfo>
#include <QProcess>

#include "helper/AddressSpace.h"
#include "helper/CommandLine.h"
#include "helper/HelperState.h"
#include "helper/ProcessPriority.h"
#include "shared/Exceptions.h"
#include "shared/FileUtilities.h"
#include "shared/PathParts.h"
#include "shared/ProgramVersion.h"
#include "shared/SharedErrors.h"

namespace {

constexpr long kConversionErrorNumber = 13;

// All three paths are read before processImage runs, so an incomplete command touches no file.
void RunProcess(QString& text, const ImageCommand& processImage) {
  const QString image = RequiredParameter(text);
  ExpectOption(text, "OUTPUT", "Expecting -output command.");
  const QString thumbnail = RequiredParameter(text);
  ExpectOption(text, "OUTINFO", "Expecting -outinfo command.");
  const QString info = RequiredParameter(text);
  processImage(image, thumbnail, info);
}

void RunSleep(QString& text) {
  bool ok = false;
  const int milliseconds = NextWord(text).toInt(&ok);
  // An empty or non-numeric word fails the conversion, and a negative wait is refused the same
  // way.
  if (!ok || milliseconds < 0) {
    RaiseError(kConversionErrorNumber, QString::fromLatin1(kHelperTitle), QStringLiteral("Type mismatch"));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  DebugShowSuccess(QStringLiteral("Sleep is done!"));
}

void RunWithoutArguments(const QString& programFolder) {
  if (!StartMainProgram(programFolder)) {
    ShowHelperMessage(BoxIcon::None, QString::fromLatin1(kHelperTitle),
                      QStringLiteral("This is part of the Lumenstack application. Run Lumenstack.exe to start."));
  }
}

// Matches the callback signature the shared routines expect; the number is ignored because
// DebugReportError reads the current error itself.
void ReportSharedErrorInDebugMode(const char* routine, int) { DebugReportError(QString::fromLatin1(routine)); }

}  // namespace

QString RequiredParameter(QString& text) {
  QString value = NextQuotedParameter(text);
  if (value.isEmpty()) {
    RaiseException(QStringLiteral("Parameter is required."));
  }
  return value;
}

void ExpectOption(QString& text, const char* option, const char* message) {
  // A missing option reads as an empty name and so raises like a wrong one.
  if (NextOption(text) != QLatin1String(option)) {
    RaiseException(QString::fromLatin1(message));
  }
}

void RunCommandWith(const QString& commandText, const QString& programFolder, const ImageCommand& processImage,
                    const RenderCommand& render) {
  // Works on a copy, since the readers shorten the text they are given.
  QString text = commandText;
  // Cleared for each command, so debug mode does not carry over from an earlier call.
  RunState().DebugFlag = 0;
  if (text.trimmed().isEmpty()) {
    RunWithoutArguments(programFolder);
    return;
  }
  try {
    QString option = NextOption(text);
    // The flag is set before the next option is read, so failures from there on are reported.
    // "-debug" alone leaves an empty option that matches no branch, and nothing runs.
    if (option == QStringLiteral("DEBUG")) {
      RunState().DebugFlag = 1;
      option = NextOption(text);
    }
    if (option == QStringLiteral("VERSION")) {
      ShowHelperMessage(BoxIcon::None, QString::fromLatin1(kHelperTitle),
                        QStringLiteral("Version ") + GetProgramVersion());
    } else if (option == QStringLiteral("PROCESS")) {
      RunProcess(text, processImage);
    } else if (option == QStringLiteral("RENDER")) {
      render(text);
    } else if (option == QStringLiteral("SLEEP")) {
      RunSleep(text);
    }
  } catch (...) {
    DebugReportError(QStringLiteral("Main"));
  }
}

bool StartMainProgram(const QString& folder) {
  QString program = folder;
  AddTrailingBackslash(program);
  program += QStringLiteral("Lumenstack");
  if (!FileExists(program) || !QFileInfo(program).isExecutable()) {
    return false;
  }
  return QProcess::startDetached(program, QStringList(), folder);
}

QString ProgramFolder() {
  // Resolves the link to the real executable and drops the last path section: "/opt/app/Helper"
  // gives "/opt/app". The working directory and argv[0] play no part.
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

QString PrepareHelperProcess(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    arguments << QString::fromLocal8Bit(argv[i]);
  }
  const QString text = CommandText(arguments);
  if (!text.isEmpty()) {
    // Done before any command runs, so the limits cover all of its work.
    LimitAddressSpace();
    LowerOwnPriority();
  }
  InstallSharedErrorReporter(ReportSharedErrorInDebugMode);
  return text;
}
