/*
 * Keeps a non-owning pointer to one open library; UseImportLibrary must run before ImportLibrary,
 * which dereferences it unchecked.
 */
#include "import/ImportLibrary.h"

namespace {

OpenLibrary* importLibrary = nullptr;

}  // namespace

OpenLibrary& ImportLibrary() { return *importLibrary; }

void UseImportLibrary(OpenLibrary& library) { importLibrary = &library; }
