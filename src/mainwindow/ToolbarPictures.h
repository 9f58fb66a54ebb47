#pragma once

#include <QIcon>
#include <QImage>

// The pictures of the main toolbar and of the library panel of the status bar,
// drawn at run time so that they stay sharp at any screen density. Numbers are
// the image numbers the toolbar buttons refer to.
enum class ToolbarPicture { Settings = 1, Connect = 2, Disconnect = 3, Refresh = 4 };

// The three forms each toolbar picture is shown in.
enum class PictureForm { Normal, Disabled, Hot };

// Logical size of every picture, in device-independent pixels.
inline constexpr int kPictureSize = 16;

// One picture at kPictureSize x scale pixels, transparent background, with the
// device pixel ratio set to scale.
QImage DrawToolbarPicture(ToolbarPicture picture, PictureForm form, int scale);

// The picture in its three forms (normal, disabled, hot as the icon's Active
// mode) at 1x and 2x.
QIcon ToolbarIcon(ToolbarPicture picture);

// The open-library picture shown beside the library name in the status bar.
QIcon DatabaseOpenIcon();
