#pragma once

#include <QString>

// Steps the viewer through copies of the picture with the Right key, as a
// user does, and prints the time from each key press until the next picture
// is painted: stepping once a second (the picture ahead has had time to
// decode) and stepping as soon as each picture is on screen. Then times Z
// until the picture is painted at 100 %, and until its full-size pixels are.
// The library must be open and the main window shown; false when the viewer
// does not show the pictures.
bool BenchViewerSteps(const QString& imagePath, int steps, int intervalMs);
