/*
 * Finds the properties window by searching the visible top-level widgets rather than keeping a
 * pointer, so a hidden or destroyed one counts as not open.
 */
#include "browse/PropertiesWindow.h"

#include <QApplication>
#include <QPointer>

#include "browse/frmProperties.h"
#include "mainwindow/frmMainMDI.h"

frmProperties* FindPropertiesWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* properties = qobject_cast<frmProperties*>(window); properties != nullptr && properties->isVisible()) {
      return properties;
    }
  }
  return nullptr;
}

void ShowPropertiesWindow(const QObject* sourceWindow) {
  frmProperties* properties = FindPropertiesWindow();
  if (properties == nullptr) properties = new frmProperties(MainWindow());
  // Shown before Display, which also makes the window visible to later searches.
  properties->show();
  properties->raise();
  properties->activateWindow();
  properties->Display(sourceWindow);
}

void RefreshPropertiesFor(const QObject* window) {
  if (frmProperties* properties = FindPropertiesWindow()) properties->Display(window);
}

void ClosePropertiesWindow() {
  // The pointer turns null if close() destroys the window, and deleting null does nothing.
  const QPointer<frmProperties> properties = FindPropertiesWindow();
  if (properties.isNull()) return;
  properties->close();
  // Gone at once, so that nothing reaches it between now and the next turn
  // of the event loop.
  delete properties.data();
}
