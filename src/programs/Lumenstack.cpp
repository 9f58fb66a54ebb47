#include <memory>

#include <QApplication>

#include "app/Startup.h"
#include "browse/BrowseRoutines.h"
#include "mainwindow/MainWindowRoutines.h"
#include "platform/Dialogs.h"
#include "platform/widgets/MessageBoxDialogs.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  InstallDialogs(std::make_unique<MessageBoxDialogs>());
  InstallMainWindowRoutines();
  InstallBrowseRoutines();
  if (!Main()) {
    return 0;
  }
  return QApplication::exec();
}
