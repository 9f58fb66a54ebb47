#pragma once

#include <QImage>

// The product logo (300 x 72): the application icon beside the program's name
// and a line that says what it is.
QImage DrawProductLogo();

// The maker's logo (280 x 76): a lens aperture beside the makers' name.
QImage DrawMakerLogo();
