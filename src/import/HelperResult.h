#pragma once

#include <cstdint>
#include <optional>

#include <QByteArray>
#include <QLocale>
#include <QString>

class OpenLibrary;
class clsThread;

// Reads the thumbnail and info files a Helper run wrote (each up to a size no
// real output reaches) and stores the image as a file of the connected
// library; the queue row is then deleted, and so it is when the library holds
// the file already. Any missing, unreadable or oversized piece marks the row
// failed instead; a sound result that the library cannot take puts the row
// back to waiting. The temporary files (and a link to the image) are deleted
// either way. True when the file was stored.
bool ImportHelperResult(OpenLibrary& library, const clsThread& entry);

// Marks the entry's queue row failed (while the library is connected) and
// deletes its temporary files.
void FailHelperResult(OpenLibrary& library, const clsThread& entry);

// While one is alive, the results stored or failed refresh the status bar's
// queue counts once, when the last one ends (while the given library, which
// outlives it, is connected), instead of each on its own.
class QueueCountsDeferral {
 public:
  explicit QueueCountsDeferral(OpenLibrary& library);
  ~QueueCountsDeferral();
  QueueCountsDeferral(const QueueCountsDeferral&) = delete;
  QueueCountsDeferral& operator=(const QueueCountsDeferral&) = delete;

 private:
  OpenLibrary& library_;
};

// The format code of a path's extension: jpg/jpeg 1, png 2, gif 3, bmp 4,
// tif/tiff 5, in any letter case; none for any other.
std::optional<std::int32_t> FormatCodeOf(const QString& path);

// Landscape 2 when wider than high, portrait 1 when higher, square 3.
std::int32_t OrientationCodeOf(std::int32_t width, std::int32_t height);

// A decimal number written with "." or "," as its separator, read in the
// locale's way; none for an empty or non-numeric text.
std::optional<double> ParseCoordinate(const QString& text, const QLocale& locale = QLocale());

// True when the array holds no byte.
bool IsArrayEmpty(const QByteArray& bytes);
