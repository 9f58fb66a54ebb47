#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QPixmap>
#include <QString>

class QWidget;

// A browser's thumbnail list: one picture per slot; slot 0 always holds the
// empty thumbnail, the others the thumbnails their slot manager handed out.
using ImageList = std::vector<QPixmap>;

// count slots, each the given picture; false (and nothing added) for a null
// picture or a count of 0 or less.
bool FillImageList(ImageList& images, const QImage& picture, std::int32_t count);

// Puts the picture into an existing slot; false for a slot outside the list or
// a null picture.
bool ReplaceImageListImage(ImageList& images, std::int32_t slot, const QImage& picture);

// HIMETRIC units (0.01 mm) as whole pixels at 96 dots per inch.
std::int32_t HimetricToPixels(std::int32_t length);

// The program's picture of that name ("thumb_empty": the white empty
// thumbnail), decoded; none when there is no such picture.
QImage LoadResourcePicture(const QString& name);

// Hides a child window of the main window without the client area flashing:
// the main window stops painting until the pending events have run.
void HideChildWindowQuietly(QWidget* form);
