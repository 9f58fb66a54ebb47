#pragma once

// Opening and closing the about, readme and splash windows.

// The splash window, shown centred and painted at once; closed at the end of start-up.
void ShowSplashWindow();
void CloseSplashWindow();

// The readme window, modal, when the readme file of the active language is
// there; otherwise error message text 510 and no window.
void ShowReadmeWindow();
void CloseReadmeWindow();

// The about window, modal.
void ShowAboutWindow();
