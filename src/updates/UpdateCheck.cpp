#include "updates/UpdateCheck.h"

#include <QGuiApplication>

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/Dialogs.h"
#include "shared/Exceptions.h"
#include "shared/ProgramVersion.h"
#include "updates/Downloads.h"
#include "updates/UpdateAnswer.h"
#include "updates/WebClientSettings.h"
#include "updates/frmDownload.h"

namespace {

// The hourglass pointer for as long as it lives.
class WaitPointer {
 public:
  WaitPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitPointer() { QGuiApplication::restoreOverrideCursor(); }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;
};

UpdateOffer AskServer() {
  DownloadedText answer;
  {
    // The block restores the pointer before the answer is read, also when the download throws.
    WaitPointer wait;
    answer = DownloadText(UpdateCheckAddress());
  }
  return ReadUpdateAnswer(answer);
}

bool AcceptsUpdate(const QString& version) {
  return CurrentDialogs().ShowMessage(MessageIcon::None, GetText(TextId::UpdateAvailableTitle),
                                      ExpandText(GetText(TextId::UpdateAvailablePrompt), {version}),
                                      MessageButtons::YesNo) == MessageAnswer::Yes;
}

QString InstallerFileName(const QString& version) {
  const QString name = ExpandText(GetConst(ConstId::InstallerFileName), {version});
  if (name.isEmpty()) RaiseException(GetConst(ConstId::InstallerNameEmpty));
  return name;
}

}  // namespace

bool CheckForUpdate(bool interactive) {
  try {
    const UpdateOffer offer = AskServer();
    if (offer.Version == GetProgramVersion()) {
      if (interactive) ShowInfoMessage(TextId::ProgramIsCurrent);
      return false;
    }
    if (!AcceptsUpdate(offer.Version)) return false;
    frmDownload window(offer, InstallerFileName(offer.Version));
    window.exec();
    return true;
  } catch (...) {
    ReportError(ConstId::ReportCheckForUpdate);
    if (interactive) ShowErrorMessage(TextId::UpdateCheckFailed);
    return false;
  }
}
