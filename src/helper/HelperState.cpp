/*
 * Holds the run state of the process and sends messages through the presenter stored in it; the
 * two debug functions stay silent unless DebugFlag is 1.
 */
#include "helper/HelperState.h"

#include "shared/Exceptions.h"

HelperRunState& RunState() {
  static HelperRunState state;
  return state;
}

void ShowHelperMessage(BoxIcon icon, const QString& title, const QString& text) {
  // Calling an empty std::function would throw, so its presence is checked first.
  if (RunState().ShowMessage) {
    RunState().ShowMessage(icon, title, text);
  }
}

void DebugReportError(const QString& routine) {
  if (RunState().DebugFlag != 1) {
    return;
  }
  const ErrorRecord error = CurrentError();
  ShowHelperMessage(BoxIcon::Critical,
                    routine + QStringLiteral(" [") + QString::number(error.Number) + QLatin1Char(']'),
                    error.Description);
}

void DebugShowSuccess(const QString& text) {
  if (RunState().DebugFlag == 1) {
    ShowHelperMessage(BoxIcon::Information, QStringLiteral("Success"), text);
  }
}
