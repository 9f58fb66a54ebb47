#pragma once

#include <QString>
#include <QStringList>

// Queues one file that exists, waiting, skipping one already in the library
// or queued. False (reported) when the file is missing, no library is
// connected or the queue refuses it.
bool QueueFile(const QString& path);

// Queues many files behind the progress window, with the main window disabled
// and the processing scheduler starting no new Helper meanwhile. Processing
// and the main window are restored whatever happens. False (reported) when
// no library is connected or the queue failed part-way; batches committed
// before a failure stay queued.
bool QueueFiles(const QStringList& paths);

// Asks text 202 with the number of files; true for Yes.
bool ConfirmQueueing(qsizetype count);
