/*
 * Defines the process-wide settings and run-time state, starting from their in-class defaults.
 */
#include "core/ApplicationState.h"

SettingsData Settings;
AppStateData AppState;
