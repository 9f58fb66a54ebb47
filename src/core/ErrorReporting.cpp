#include "core/ErrorReporting.h"

#include "core/ApplicationState.h"
#include "core/ErrorLog.h"
#include "core/TextTables.h"
#include "platform/Dialogs.h"

namespace {

constexpr int kErrorTitleText = 100;
constexpr int kWarningTitleText = 101;
constexpr int kInfoTitleText = 102;

void ShowTextMessage(MessageIcon icon, int titleText, int textNumber) {
  try {
    CurrentDialogs().ShowMessage(icon, GetText(titleText), ExpandText(GetText(textNumber)),
                                 MessageButtons::Ok);
  } catch (...) {
    // Showing a message is the last thing a failing routine does; nothing to add.
  }
}

}  // namespace

void ReportError(int reportNumber) { ReportError(reportNumber, CurrentError()); }

void ReportError(int reportNumber, const ErrorRecord& error) {
  try {
    AppendErrorLog(reportNumber, error);
    if (Settings.DebugMode != 1) {
      return;
    }
    const QString title =
        GetConst(reportNumber) + QStringLiteral(" [") + QString::number(error.Number) + QLatin1Char(']');
    CurrentDialogs().ShowMessage(MessageIcon::Critical, title, error.Description, MessageButtons::Ok);
  } catch (...) {
    // A report that cannot be shown is dropped; the caller still returns its failure value.
  }
}

void ShowErrorMessage(int textNumber) {
  ShowTextMessage(MessageIcon::Critical, kErrorTitleText, textNumber);
}

void ShowWarningMessage(int textNumber) {
  ShowTextMessage(MessageIcon::Warning, kWarningTitleText, textNumber);
}

void ShowInfoMessage(int textNumber) {
  ShowTextMessage(MessageIcon::Information, kInfoTitleText, textNumber);
}
