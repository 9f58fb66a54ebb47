#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The pictures and texts built into the program for the about, readme and
// splash windows.

// The application icon ("APP"): 16, 24, 32 and 48 pixel pictures, and a large
// one for desktops that show big window icons.
QIcon LoadAppIcon();

// The picture "logo" (the product logo) or "quarnel" (the maker's logo),
// decoded; none for any other name.
QImage LoadAboutPicture(const QString& name);

// The about text: "FR" for language 2, "EN" otherwise; empty when it cannot be read.
QString LoadAboutText(int language);
