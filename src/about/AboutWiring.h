#pragma once

// Fills in the splash, readme and about groups of the window hooks
// (app/WindowHooks.h), with the application icon every window carries.
void WireAbout();
