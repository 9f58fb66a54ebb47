#pragma once

// The update check: asks the update server for the latest version and, when it
// differs from this program's, offers it; on Yes the download window fetches
// and starts its installer. True when the user accepted and the download window
// has run, whatever its outcome. Interactive checks report a current program
// (text 208) and every failure (text 508); the quiet check at start-up shows
// only the offer.
bool CheckForUpdate(bool interactive);
