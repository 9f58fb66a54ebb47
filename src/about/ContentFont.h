#pragma once

#include <QFont>

// The fixed-width font of the about and readme texts: Courier, 9.75 points.
QFont ContentFont();
