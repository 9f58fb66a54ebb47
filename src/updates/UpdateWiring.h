#pragma once

// Fills in the update hooks: the update check, the probe for secure requests
// and the opening of web pages.
void WireUpdates();
