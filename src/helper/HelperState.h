#pragma once

#include <functional>

#include <QString>

// Run state of one Helper process: the debug flag and where its message boxes
// go. In normal operation Helper shows nothing; boxes appear only for the
// version query, a start without arguments and, with -debug, for failures.

enum class BoxIcon { None, Critical, Information };

using MessagePresenter = std::function<void(BoxIcon icon, const QString& title, const QString& text)>;

struct HelperRunState {
  // 1 when the command began with -debug, else 0.
  int DebugFlag = 0;
  // Shows one message box; without a presenter messages are dropped.
  MessagePresenter ShowMessage;
};

// The state of this process.
HelperRunState& RunState();

// Shows a message box through the installed presenter.
void ShowHelperMessage(BoxIcon icon, const QString& title, const QString& text);

// In debug mode: the current error's description in a critical box titled
// routine + " [" + error number + "]". Call it inside a catch block.
void DebugReportError(const QString& routine);

// In debug mode: an information box titled "Success" with the text.
void DebugShowSuccess(const QString& text);
