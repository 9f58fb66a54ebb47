#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

// Starts a program with an argument list (never through a shell) without
// waiting for it; its process handle, or 0 when it could not be started.
std::int64_t RunProgram(const QString& file, const QStringList& arguments);
