#include "core/ErrorReporting.h"

#include <utility>
#include <vector>

#include "core/ApplicationState.h"
#include "core/ErrorLog.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/Dialogs.h"

namespace {

struct HeldReport {
  QString Title;
  QString Prompt;
};

int& HoldCount() {
  static int count = 0;
  return count;
}

std::vector<HeldReport>& HeldReports() {
  static std::vector<HeldReport> reports;
  return reports;
}

void ShowReport(const QString& title, const QString& prompt) {
  if (HoldCount() > 0) {
    HeldReports().push_back({title, prompt});
    return;
  }
  CurrentDialogs().ShowMessage(MessageIcon::Critical, title, prompt, MessageButtons::Ok);
}

void ShowTextMessage(MessageIcon icon, int titleText, int textNumber) {
  try {
    CurrentDialogs().ShowMessage(icon, GetText(titleText), ExpandText(GetText(textNumber)), MessageButtons::Ok);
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
    ShowReport(title, error.Description);
  } catch (...) {
    // A report that cannot be shown is dropped; the caller still returns its failure value.
  }
}

void ShowErrorMessage(int textNumber) { ShowTextMessage(MessageIcon::Critical, TextId::ErrorTitle, textNumber); }

void ShowWarningMessage(int textNumber) { ShowTextMessage(MessageIcon::Warning, TextId::ProgramTitle, textNumber); }

void ShowInfoMessage(int textNumber) {
  ShowTextMessage(MessageIcon::Information, TextId::InformationTitle, textNumber);
}

void HoldReports() { ++HoldCount(); }

void ReleaseReports() {
  if (HoldCount() == 0 || --HoldCount() > 0) {
    return;
  }
  const std::vector<HeldReport> reports = std::exchange(HeldReports(), {});
  for (const HeldReport& report : reports) {
    try {
      ShowReport(report.Title, report.Prompt);
    } catch (...) {
      // As in ReportError: a report that cannot be shown is dropped.
    }
  }
}
