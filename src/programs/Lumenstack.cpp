#include <memory>

#include <QApplication>

#include "about/AboutWiring.h"
#include "albums/AlbumWiring.h"
#include "app/OpenLibrary.h"
#include "app/Startup.h"
#include "app/WindowHooks.h"
#include "browse/BrowseWiring.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "import/ImportWiring.h"
#include "mainwindow/MainWindowWiring.h"
#include "platform/Dialogs.h"
#include "platform/LibsecretStore.h"
#include "platform/widgets/MessageBoxDialogs.h"
#include "updates/UpdateWiring.h"

namespace {

// Texts 2 to 5 of the table in use, read again for every box.
MessageButtonCaptions ActiveButtonCaptions() {
  return {GetText(TextId::YesButton), GetText(TextId::NoButton), GetText(TextId::OkButton),
          GetText(TextId::CancelButton)};
}

}  // namespace

int main(int argc, char** argv) {
  // The open library, handed to app and to each window folder that works on it;
  // made first so that it outlives every window.
  OpenLibrary library;
  QApplication application(argc, argv);
  // Lets the desktop match the windows with the program's menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("lumenstack"));
  InstallDialogs(std::make_unique<MessageBoxDialogs>(ActiveButtonCaptions));
  InstallSecretStore(std::make_unique<LibsecretStore>());
  UseLibrary(library);
  WireMainWindow(library);
  WireBrowse(library);
  WireImport(library);
  WireAlbums(library);
  WireAbout();
  QApplication::setWindowIcon(Windows().About.AppIcon());
  WireUpdates();
  if (!Main()) {
    return 0;
  }
  return QApplication::exec();
}
