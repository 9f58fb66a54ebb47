/*
 * Holds a non-owning pointer to one open library, which must be set before it is read.
 */
#include "mainwindow/MainWindowLibrary.h"

namespace {

OpenLibrary* mainWindowLibrary = nullptr;

}  // namespace

OpenLibrary& MainWindowLibrary() { return *mainWindowLibrary; }

void UseMainWindowLibrary(OpenLibrary& library) { mainWindowLibrary = &library; }
