#pragma once

#include <QString>
#include <QStringList>

class OpenLibrary;

// Queues one file that exists, waiting, in the library's queue, skipping one
// already in the library or queued. False (reported) when the file is
// missing, the library is not connected or the queue refuses it.
bool QueueFile(const OpenLibrary& library, const QString& path);

// Queues many files in the library's queue behind the progress window, with
// the main window disabled and the processing scheduler starting no new Helper
// meanwhile. Processing and the main window are restored whatever happens.
// False (reported) when the library is not connected or the queue failed
// part-way; batches committed before a failure stay queued. The library
// outlives the call.
bool QueueFiles(const OpenLibrary& library, const QStringList& paths);

// Asks text 202 with the number of files; true for Yes.
bool ConfirmQueueing(qsizetype count);
