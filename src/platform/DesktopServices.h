#pragma once

#include <memory>

#include <QString>
#include <QStringList>

// What the program asks of the desktop: showing a file in the file manager and
// opening a web address in the browser. Tests install RecordedDesktopServices,
// which only notes each request.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Shows the file with the file manager's "show items" request over the
  // session bus or, where no file manager answers it, opens the file's folder.
  // A blank path does nothing; failures are ignored.
  virtual void ShowInFileManager(const QString& path) = 0;
  // Opens a full web address (with its scheme) in the desktop's browser; false
  // when no browser took the request.
  virtual bool OpenWebAddress(const QString& address) = 0;
};

class RecordedDesktopServices : public DesktopServices {
 public:
  void ShowInFileManager(const QString& path) override { Requests << QStringLiteral("show ") + path; }
  bool OpenWebAddress(const QString& address) override {
    Requests << QStringLiteral("open ") + address;
    return !BrowserFails;
  }

  // "show <path>" and "open <address>", in order.
  QStringList Requests;
  // When set, every web address is refused, as by a desktop without a browser.
  bool BrowserFails = false;

  // Installs a new RecordedDesktopServices and returns it (owned by the seam).
  static RecordedDesktopServices& Install();
};

// The desktop services in use: the real desktop's until others are installed.
DesktopServices& CurrentDesktop();

// Installs an implementation and returns the previous one; null brings back the real one.
std::unique_ptr<DesktopServices> InstallDesktopServices(std::unique_ptr<DesktopServices> services);
