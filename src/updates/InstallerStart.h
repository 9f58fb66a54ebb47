#pragma once

class InstallerFile;
struct UpdateOffer;

// True when a downloaded installer may be started: the answer that announced
// it and the installer itself both came over verified secure connections, and
// the SHA-256 digest of the file's bytes is the one the answer gave.
bool InstallerIsTrusted(const UpdateOffer& offer, bool installerSecure, InstallerFile& installer);

// Starts a downloaded installer in its silent mode ("/S") once it proves
// trusted (InstallerIsTrusted): the file is made read-only and runnable by its
// owner, the library is closed and the installer started (never through a
// shell) without waiting for it. An installer that is not trusted, cannot be
// made read-only or cannot be started is deleted with its folder. False when
// nothing was started.
bool StartInstaller(const UpdateOffer& offer, bool installerSecure, InstallerFile& installer);
