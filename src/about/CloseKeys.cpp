/*
 * Gives the dialog one shortcut per key, each owned by the dialog and ending it as accepted.
 */
#include "about/CloseKeys.h"

#include <QDialog>
#include <QShortcut>

void AddCloseKeys(QDialog* dialog) {
  for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    auto* shortcut = new QShortcut(QKeySequence(key), dialog);
    QObject::connect(shortcut, &QShortcut::activated, dialog, &QDialog::accept);
  }
}
