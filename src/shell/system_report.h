// The start screen's system report and the two display checks.
#pragma once

#include "platform/sysinfo/system_source.h"

#include <QStringList>

#include <cstdint>

namespace shell {

// The report lines in four blocks (graphics, processor, operating system,
// memory), each ending with an empty line.  A fact that cannot be read ends
// its block there; the next block still comes.
QStringList systemReportLines(platform::sysinfo::SystemSource& source);

// "<bytes / 1024 / 1024 + 1, rounded half to even>MB".
QString memoryLine(std::uint64_t physicalBytes);
// "<bytes / 1024 / 1024>MB RAMDAC".
QString adapterMemoryLine(std::uint64_t adapterBytes);

// Program entry: the screen must be at least 1024 pixels wide.
bool screenWideEnough(int widthPixels);
// Start screen: at least 24 bits per pixel.
bool colourDepthEnough(int bitsPerPixel);

} // namespace shell
