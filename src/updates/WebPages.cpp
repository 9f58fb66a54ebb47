#include "updates/WebPages.h"

#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/DesktopServices.h"
#include "shared/Exceptions.h"
#include "updates/WebClientSettings.h"

void OpenWebPage(const QString& address) {
  try {
    const QString page =
        (CurrentWebClientSettings().SecureTransportAvailable ? QStringLiteral("https://") : QStringLiteral("http://")) +
        address;
    if (!CurrentDesktop().OpenWebAddress(page)) RaiseException(GetConst(ConstId::WebPageNotOpenedError) + page);
  } catch (...) {
    ReportError(ConstId::ReportOpenWebPage);
    ShowErrorMessage(TextId::WebPageNotOpened);
  }
}
