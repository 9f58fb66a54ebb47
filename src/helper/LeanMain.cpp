/*
 * Runs one Helper command, giving it one callback for images and one for renders. The image
 * callback tries Helper's own decoder first and starts the picture program only on
 * NeedsPictureToolkit; the render callback hands over at once. A hand-over that cannot start
 * raises an exception.
 */
#include "helper/LeanMain.h"

#include "helper/CompanionPrograms.h"
#include "helper/HelperCommand.h"
#include "helper/HelperState.h"
#include "helper/LeanProcessFile.h"
#include "shared/Exceptions.h"

namespace {

void ProcessImage(const QString& image, const QString& thumbnail, const QString& info) {
  // Failed ends here as well as Done: ProcessFileLean has already reported the error, so the
  // picture program gets no second try.
  if (ProcessFileLean(image, thumbnail, info) != LeanOutcome::NeedsPictureToolkit) {
    return;
  }
  if (!HandOverToPictureProgram(ProgramFolder())) {
    RaiseException(QStringLiteral("Unable to start ") + QString::fromLatin1(kPictureProgramName));
  }
}

// The render mode decodes with the picture program's decoders only.
void HandOverRender(QString&) {
  if (!HandOverToPictureProgram(ProgramFolder())) {
    RaiseException(QStringLiteral("Unable to start ") + QString::fromLatin1(kPictureProgramName));
  }
}

}  // namespace

int LeanMain(int argc, char** argv) {
  KeepArgumentsForHandOver(argc, argv);
  const QString text = PrepareHelperProcess(argc, argv);
  RunState().ShowMessage = PresentThroughMessageProgram;
  RunCommandWith(text, ProgramFolder(), ProcessImage, HandOverRender);
  return 0;
}
