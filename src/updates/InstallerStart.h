#pragma once

class InstallerFile;
struct UpdateOffer;

// Starts a downloaded installer in its silent mode ("/S") once it proves
// trusted (InstallerIsTrusted): the file is made read-only and runnable by its
// owner, the library is closed and the installer started without waiting for
// it. An installer that is not trusted, cannot be made read-only or cannot be
// started is deleted with its folder. False when nothing was started.
bool StartInstaller(const UpdateOffer& offer, bool installerSecure, InstallerFile& installer);
