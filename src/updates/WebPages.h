#pragma once

#include <QString>

// Opens a web address (kept without its scheme) in the desktop's browser, with
// "https://" when secure requests are available, else "http://". Shows error
// text 509 when no browser takes it.
void OpenWebPage(const QString& address);
