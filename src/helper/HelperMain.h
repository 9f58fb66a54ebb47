#pragma once

#include <QString>

#include "helper/HelperCommand.h"

// The picture program: Helper's commands with every decoder, the picture
// toolkit's included, and the debug boxes shown in this process. The lean
// Helper hands it the files it cannot decode itself (CompanionPrograms.h).

// Carries out one Helper command (see RunCommandWith), each image handled by
// ProcessFile.
void RunCommand(const QString& commandText, const QString& programFolder);

// The picture program's entry point: runs the command of the process's arguments.
int Main(int argc, char** argv);
