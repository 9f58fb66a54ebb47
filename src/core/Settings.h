#pragma once

#include <cstdint>
#include <functional>

#include <QSize>
#include <QString>

#include "core/ApplicationState.h"
#include "core/ImportFormats.h"
#include "core/SettingsTable.h"

// Loading the whole settings store and the defaults it starts from. Each
// setting is a row of the table in SettingsTable.h (read and written with
// LoadSetting and SaveSetting); the import formats have their own list
// (ImportFormats.h).

// Every setting's default: the values of SettingsData, the database file in the
// first special folder of kinds 2, 3, 1, 4 that exists (the home folder when none
// does), the import folder on the desktop, the image cache sized for the primary
// screen and the database password of constant 71.
SettingsData DefaultSettings();
// <base>/Lumenstack/Lumenstack.mdb with the base folder chosen as above.
QString DefaultDatabaseFile();

// Loads every setting of the table in its order, then the import formats.
void LoadSettings();

// The default cache size for a screen: columns (width + 20) / 170 + 1 times rows
// (height + 5) / 155 + 1, plus one.
std::int32_t DefaultImageCacheSize(int width, int height);
// The same for the primary screen.
std::int32_t DefaultImageCacheSize();
// The primary screen's size in pixels; an empty size without a screen.
QSize PrimaryScreenSize();
// Replaces where PrimaryScreenSize gets its answer (tests); null restores the screen.
void InstallScreenSizeSource(std::function<QSize()> source);
