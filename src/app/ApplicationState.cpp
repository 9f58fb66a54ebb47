/*
 * Defines the two global objects that hold the settings and the running state.
 */
#include "app/ApplicationState.h"

SettingsData Settings;
AppStateData AppState;
