#pragma once

#include <cstdint>

#include <QString>

class QLabel;

// The seasonal greeting animation; one runs at a time in the whole program.
// Every 16 ms a new frame is stretched over the whole target, with the text
// centred on top in white over a black shadow.

// Starts the animation in the target (stopping a running one first). A step
// of 0 or less counts as 1.
void StartPlasma(QLabel* target, const QString& text, const QString& fontName, std::int16_t fontSize,
                 std::int16_t step);

// Stops the animation; nothing happens when none runs.
void StopPlasma();

// One frame: advances the phase by the step and draws. Does nothing when the
// target is gone.
void DrawPlasmaFrame();

// Whether the animation's timer runs, and its current phase (0..511).
bool PlasmaRunning();
int PlasmaPhase();
