#pragma once

#include <cstdint>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The interface between Helper and its decoder modules: shared libraries
// beside the program (Helper-heif.so, Helper-webp.so, Helper-raw.so) that it
// opens only when a file of their formats comes, so that the libraries behind
// them never cost a run on any other file. Helper and the modules are built
// together; the version below guards against a module left from another build.
inline constexpr int kDecoderModuleVersion = 1;

// What a decode is asked for.
struct DecodeRequest {
  // The image file, UTF-8.
  const char* Path = nullptr;
  // The size, in the stored picture's own directions, that the picture must
  // still cover in both directions; a decoder that can decode at a reduced size
  // uses it, the others ignore it. Invalid: the full size.
  QSize Cover;
  // A picture promising more pixels than this is refused before any pixel
  // memory is taken.
  std::int64_t MaxPixels = 0;
  // Decode the picture itself, passing over any preview the file carries.
  bool SkipPreview = false;
};

// What a decode gives: either a picture or, for a camera's embedded preview,
// the JPEG bytes as they stand in the file (Helper decodes those at the reduced
// size it needs). Pixels are as stored: no orientation is applied.
struct DecodeResult {
  QImage Picture;
  QByteArray Jpeg;
  // The whole stored picture's size, when the decoder knows it.
  QSize StoredSize;
};

// Fields a decoder's own parser read from the file, for what the metadata
// reader found no value for. Zero, empty or false when unknown.
struct DecoderFields {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  QString Make;
  QString Model;
  // Seconds since 1970 of the date taken, as the camera's local time read as local time.
  std::int64_t Taken = 0;
  bool HasPosition = false;
  double Latitude = 0.0;
  double Longitude = 0.0;
  double Altitude = 0.0;
};

struct DecoderModuleApi {
  int Version = kDecoderModuleVersion;
  // Decodes the file; false when it cannot. Never throws.
  bool (*Decode)(const DecodeRequest& request, DecodeResult& result) = nullptr;
  // Reads the parsed fields; null for a module without a parser of its own.
  bool (*ReadFields)(const char* path, DecoderFields& fields) = nullptr;
};

// Every module exports this C function, which returns its interface.
inline constexpr char kDecoderModuleEntry[] = "LumenstackDecoderModule";
extern "C" {
using DecoderModuleEntry = const DecoderModuleApi* (*)();
}
