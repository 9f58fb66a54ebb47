#pragma once

#include <QString>

// Version text of the form major.minor.build, or major.minor.revision when the
// build number is 0 (1.0.2.0 reads 1.0.2, 1.0.0.7 reads 1.0.7).
QString FormatProgramVersion(int major, int minor, int build, int revision);

// The program's version text, from the version compiled into both programs.
QString GetProgramVersion();
