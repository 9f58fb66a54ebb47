/*
 * Holds one unowned library pointer, which must be set before it is read.
 */
#include "browse/BrowseLibrary.h"

namespace {

OpenLibrary* browseLibrary = nullptr;

}  // namespace

OpenLibrary& BrowseLibrary() { return *browseLibrary; }

void UseBrowseLibrary(OpenLibrary& library) { browseLibrary = &library; }
