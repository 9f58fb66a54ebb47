#pragma once

class InstallerFile;
struct UpdateOffer;

// True when a downloaded installer may be started: the answer that announced
// it and the installer itself both came over verified secure connections, and
// the SHA-256 digest of the file's bytes is the one the answer gave.
bool InstallerIsTrusted(const UpdateOffer& offer, bool installerSecure, InstallerFile& installer);
