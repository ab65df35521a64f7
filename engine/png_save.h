#pragma once
// Writes an Image as a PNG file (icons made at build time, pictures saved by tools).
#include <string>

#include "engine/image.h"

namespace eng {

// False, with one log line, when the file cannot be written or the picture library is unavailable.
bool savePng(const Image& image, const std::string& path);

}  // namespace eng
