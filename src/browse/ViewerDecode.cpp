/*
 * Queues each decode on a pool of its own with a single thread, created on first use and deleted
 * by a routine that runs as the application object is destroyed. A shared promise links the queued
 * task to the future handed back.
 */
#include "browse/ViewerDecode.h"

#include <memory>

#include <QCoreApplication>
#include <QPromise>
#include <QThreadPool>

#include "browse/HelperRender.h"

namespace {

QThreadPool* g_decodes = nullptr;

// The program ends the decode running at its close, before the application's
// own objects go.
void EndDecodes() {
  delete g_decodes;
  g_decodes = nullptr;
}

QThreadPool& DecodeThread() {
  if (g_decodes == nullptr) {
    g_decodes = new QThreadPool;
    g_decodes->setMaxThreadCount(1);
    qAddPostRoutine(EndDecodes);
  }
  return *g_decodes;
}

}  // namespace

QFuture<UprightPicture> DecodeUprightPictureLater(const QString& path, const QSize& area) {
  auto promise = std::make_shared<QPromise<UprightPicture>>();
  QFuture<UprightPicture> future = promise->future();
  promise->start();
  DecodeThread().start([promise, decode = ViewerDecoderFor(path, area)] {
    if (!promise->isCanceled()) promise->addResult(decode());
    // Reached for a cancelled decode too, so that whoever waits on the future is released.
    promise->finish();
  });
  return future;
}

void WaitForPictureDecodes() {
  if (g_decodes != nullptr) g_decodes->waitForDone();
}
