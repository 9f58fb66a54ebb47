/*
 * Independent helpers for browser windows: they fill and replace thumbnail slots, convert lengths,
 * decode built-in pictures and hide a child window.
 */
#include "browse/PictureHelpers.h"

#include <cmath>

#include <QCoreApplication>
#include <QFile>
#include <QWidget>

#include "mainwindow/frmMainMDI.h"
#include "shared/Pictures.h"

namespace {

// An inch is 2540 HIMETRIC units, and 2540 / 96 is about 26.458.
constexpr double kHimetricPerPixel = 26.458;

}  // namespace

// Registers the pictures compiled into the browse library (outside any
// namespace, as the resource registration requires).
static void InitBrowseResources() { Q_INIT_RESOURCE(BrowseResources); }

bool FillImageList(ImageList& images, const QImage& picture, std::int32_t count) {
  if (picture.isNull() || count <= 0) return false;
  // Converted once; the slots share the pixel data, as copies of a QPixmap do.
  images.insert(images.end(), count, QPixmap::fromImage(picture));
  return true;
}

bool ReplaceImageListImage(ImageList& images, std::int32_t slot, const QImage& picture) {
  if (slot < 0 || slot >= static_cast<std::int32_t>(images.size()) || picture.isNull()) return false;
  images[slot] = QPixmap::fromImage(picture);
  return true;
}

std::int32_t HimetricToPixels(std::int32_t length) {
  return static_cast<std::int32_t>(std::lround(length / kHimetricPerPixel));
}

QImage LoadResourcePicture(const QString& name) {
  InitBrowseResources();
  // Resource paths are case sensitive, so the upper-case name must match: "thumb_empty" opens
  // ":/image/THUMB_EMPTY".
  QFile resource(QStringLiteral(":/image/") + name.toUpper());
  if (!resource.open(QIODevice::ReadOnly)) return QImage();
  return PictureFromBytes(resource.readAll());
}

void HideChildWindowQuietly(QWidget* form) {
  frmMainMDI* main = MainWindow();
  if (main != nullptr) main->setUpdatesEnabled(false);
  // Hiding only the form would leave its parent frame on screen.
  QWidget* frame = form->parentWidget() != nullptr ? form->parentWidget() : form;
  frame->hide();
  // Event handlers run inside this call while the main window still has painting off, so callers
  // must expect re-entry.
  QCoreApplication::processEvents();
  if (main != nullptr) main->setUpdatesEnabled(true);
}
