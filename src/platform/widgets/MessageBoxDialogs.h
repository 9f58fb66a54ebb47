#pragma once

#include "platform/Dialogs.h"

// The dialogs the program shows: application-modal message boxes and the
// desktop's open-file and folder dialogs. Needs a running QApplication.
class MessageBoxDialogs final : public Dialogs {
 public:
  MessageAnswer ShowMessage(MessageIcon icon, const QString& title, const QString& prompt,
                            MessageButtons buttons) override;
  QStringList ChooseFiles(const QString& title, const QString& folder,
                          const QString& filter) override;
  QString ChooseFolder(const QString& title, const QString& folder) override;
};
