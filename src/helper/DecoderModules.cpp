/*
 * Maps an image format to a shared library in the program folder, opens it on demand and hands out
 * its function table. A table is accepted only after its entry point, version and decode routine
 * have been checked, and its library then stays loaded because the table's pointers lead into it.
 */
#include "helper/DecoderModules.h"

#include <dlfcn.h>

#include <QFile>

#include "helper/HelperCommand.h"

namespace {

const char* ModuleFileName(AddedFormat format) {
  switch (format) {
    case AddedFormat::Heif:
    case AddedFormat::Avif:
      return "Helper-heif.so";
    case AddedFormat::Webp:
      return "Helper-webp.so";
    case AddedFormat::Raw:
      return "Helper-raw.so";
    case AddedFormat::None:
      break;
  }
  return nullptr;
}

const DecoderModuleApi* OpenModule(const char* fileName) {
  const QByteArray path = QFile::encodeName(ProgramFolder() + QLatin1Char('/') + QLatin1String(fileName));
  // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a decode.
  void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  const auto entry = reinterpret_cast<DecoderModuleEntry>(dlsym(library, kDecoderModuleEntry));
  const DecoderModuleApi* api = entry != nullptr ? entry() : nullptr;
  if (api == nullptr || api->Version != kDecoderModuleVersion || api->Decode == nullptr) {
    dlclose(library);
    return nullptr;
  }
  return api;
}

}  // namespace

const DecoderModuleApi* DecoderModuleFor(AddedFormat format) {
  const char* fileName = ModuleFileName(format);
  if (fileName == nullptr) return nullptr;
  // The modules lie in the running program's folder, where they are installed with
  // it. One Helper decodes one image: a module stays open once opened.
  static const DecoderModuleApi* heif = nullptr;
  static const DecoderModuleApi* webp = nullptr;
  static const DecoderModuleApi* raw = nullptr;
  // Heif and Avif share one slot because they share one module file.
  const DecoderModuleApi*& slot = format == AddedFormat::Webp ? webp : (format == AddedFormat::Raw ? raw : heif);
  // A failed open leaves the slot null, so the next call tries again.
  if (slot == nullptr) slot = OpenModule(fileName);
  return slot;
}
