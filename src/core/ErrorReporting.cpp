#include "core/ErrorReporting.h"

#include "core/ApplicationState.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/Dialogs.h"

namespace {

QString WithoutPassword(QString text) {
  if (!Settings.DatabasePassword.isEmpty()) {
    text.replace(Settings.DatabasePassword, QStringLiteral("********"));
  }
  return text;
}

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
  if (Settings.DebugMode != 1) {
    return;
  }
  try {
    const QString title =
        GetConst(reportNumber) + QStringLiteral(" [") + QString::number(error.Number) + QLatin1Char(']');
    CurrentDialogs().ShowMessage(MessageIcon::Critical, WithoutPassword(title),
                                 WithoutPassword(error.Description), MessageButtons::Ok);
  } catch (...) {
    // A report that cannot be shown is dropped; the caller still returns its failure value.
  }
}

void ShowErrorMessage(int textNumber) {
  ShowTextMessage(MessageIcon::Critical, TextId::ErrorTitle, textNumber);
}

void ShowWarningMessage(int textNumber) {
  ShowTextMessage(MessageIcon::Warning, TextId::ProgramTitle, textNumber);
}

void ShowInfoMessage(int textNumber) {
  ShowTextMessage(MessageIcon::Information, TextId::InformationTitle, textNumber);
}
