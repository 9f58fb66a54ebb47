#pragma once

#include <functional>

#include <QString>

#include "platform/Dialogs.h"

// The texts of the four standard buttons, in the language the program shows.
struct MessageButtonCaptions {
  QString yes;
  QString no;
  QString ok;
  QString cancel;
};

// The dialogs the program shows: application-modal message boxes and the
// desktop's open-file and folder dialogs. Needs a running QApplication.
class MessageBoxDialogs final : public Dialogs {
 public:
  using CaptionSource = std::function<MessageButtonCaptions()>;

  // The captions are asked for each time a box is built, so a change of
  // language shows in the next box. A button whose caption is empty (or every
  // button, without a source) keeps the toolkit's own text.
  explicit MessageBoxDialogs(CaptionSource captions = {});

  MessageAnswer ShowMessage(MessageIcon icon, const QString& title, const QString& prompt,
                            MessageButtons buttons) override;
  QStringList ChooseFiles(const QString& title, const QString& folder, const QString& filter) override;
  QString ChooseFolder(const QString& title, const QString& folder) override;

 private:
  CaptionSource captions_;
};
