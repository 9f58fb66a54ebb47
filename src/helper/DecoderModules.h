#pragma once

#include "helper/decoders/DecoderModuleApi.h"
#include "shared/AddedFormats.h"

// Helper's decoder modules (decoders/DecoderModuleApi.h), opened on first use
// from the folder of the running program and kept open until it ends.

// The module that decodes files of the format; null when the format has none,
// or its module is missing, cannot be opened or comes from another build.
const DecoderModuleApi* DecoderModuleFor(AddedFormat format);
