/*
 * Entry point of the picture program: it prepares the process, installs the in-process message
 * boxes, runs one command and releases the Qt application. The presenter must be set before the
 * command runs, or its messages would be dropped.
 */
#include "helper/HelperMain.h"

#include "helper/CommandLine.h"
#include "helper/HelperApplication.h"
#include "helper/HelperState.h"
#include "helper/ProcessFile.h"
#include "helper/RenderPicture.h"
#include "shared/Exceptions.h"

namespace {

void RunRender(QString& text) {
  const QString image = RequiredParameter(text);
  ExpectOption(text, "SIZE", "Expecting -size command.");
  const QSize area = ParseRenderArea(NextWord(text));
  ExpectOption(text, "OUTPUT", "Expecting -output command.");
  const QString output = RequiredParameter(text);
  // RenderPicture reports failure by its result; raising here brings it to the dispatcher's debug
  // report.
  if (!RenderPicture(image, area, output)) {
    RaiseException(QStringLiteral("Unable to render image: ") + image);
  }
}

}  // namespace

void RunCommand(const QString& commandText, const QString& programFolder) {
  RunCommandWith(
      commandText, programFolder,
      [](const QString& image, const QString& thumbnail, const QString& info) { ProcessFile(image, thumbnail, info); },
      RunRender);
}

int Main(int argc, char** argv) {
  const QString text = PrepareHelperProcess(argc, argv);
  RunState().ShowMessage = PresentMessageBox;
  // Debug mode shows boxes; make their application object before anything else
  // can make the lighter one the placeholder needs.
  QString probe = text;
  // NextOption consumes what it reads, so a copy is probed and the command text stays whole.
  if (NextOption(probe) == QStringLiteral("DEBUG")) {
    EnsureWidgetsApplication();
  }
  RunCommand(text, ProgramFolder());
  ReleaseApplication();
  return 0;
}
