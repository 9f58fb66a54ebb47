#pragma once

#include <QString>

struct UpdateOffer;

// Starts a downloaded installer in its silent mode ("/S") once it proves
// trusted (InstallerIsTrusted): the file is made runnable by its owner, the
// library is closed and the installer started without waiting for it. An
// installer that is not trusted is deleted and never started. False when
// nothing was started.
bool StartInstaller(const UpdateOffer& offer, bool installerSecure, const QString& path);
