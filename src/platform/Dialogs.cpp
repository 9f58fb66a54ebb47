/*
 * Holds the one dialogs object of the process, starting with an implementation that shows nothing,
 * so code that asks a question still gets an answer before any real dialogs are installed.
 * Installing swaps the owning pointer and returns the old object.
 */
#include "platform/Dialogs.h"

#include <utility>

namespace {

class SilentDialogs final : public Dialogs {
 public:
  MessageAnswer ShowMessage(MessageIcon, const QString&, const QString&, MessageButtons buttons) override {
    return DefaultAnswer(buttons);
  }
  QStringList ChooseFiles(const QString&, const QString&, const QString&) override { return {}; }
  QString ChooseFolder(const QString&, const QString&) override { return {}; }
};

std::unique_ptr<Dialogs>& Installed() {
  static std::unique_ptr<Dialogs> dialogs = std::make_unique<SilentDialogs>();
  return dialogs;
}

}  // namespace

MessageAnswer DefaultAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
      return MessageAnswer::No;
    case MessageButtons::OkCancel:
      break;
  }
  // Shared by OkCancel and by a value outside the enumeration, so every path returns an answer.
  return MessageAnswer::Cancel;
}

Dialogs& CurrentDialogs() { return *Installed(); }

std::unique_ptr<Dialogs> InstallDialogs(std::unique_ptr<Dialogs> dialogs) {
  if (!dialogs) {
    dialogs = std::make_unique<SilentDialogs>();
  }
  return std::exchange(Installed(), std::move(dialogs));
}
