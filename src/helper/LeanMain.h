#pragma once

// The Helper program's entry point: runs the command of the process's
// arguments with Helper's own decoders, handing a file they cannot read to the
// picture program and its boxes to the message program (CompanionPrograms.h).
int LeanMain(int argc, char** argv);
