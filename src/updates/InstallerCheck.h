#pragma once

#include <QByteArray>
#include <QString>

struct UpdateOffer;

// True when a downloaded installer may be started: the answer that announced
// it and the installer itself both came over verified secure connections, and
// the file's SHA-256 digest is the one the answer gave.
bool InstallerIsTrusted(const UpdateOffer& offer, bool installerSecure, const QString& path);

// The SHA-256 digest of a file; empty when it cannot be read.
QByteArray FileSha256(const QString& path);
