#pragma once

#include <functional>

#include <QIODevice>
#include <QString>

// Writes one of Helper's output files. The file is created anew, never opened
// over something already there: an existing file or link at path (planted by
// another user of the shared temporary folder, say) fails the write, and no link
// is followed. It is readable and writable by its owner only (mode 0600), since
// it carries a picture and where it was taken.
//
// write fills the file; the write succeeds only when write returns true and the
// data reached the file and the file closed cleanly (a full disk fails here).
// After any failure no file is left at path.
bool WriteNewPrivateFile(const QString& path, const std::function<bool(QIODevice&)>& write);
