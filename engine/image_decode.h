#pragma once
// Turns downloaded image bytes (PNG, JPEG, ...) into an Image.
#include <optional>
#include <string_view>

#include "engine/image.h"

namespace eng {

// Bytes that are not an image give nullopt and one log line.
std::optional<Image> decodeImage(std::string_view bytes);

}  // namespace eng
