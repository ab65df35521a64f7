#pragma once
// Turns downloaded image bytes (PNG, JPEG, ...) into an Image.
#include <optional>
#include <string>
#include <string_view>

#include "engine/image.h"

namespace eng {

// Bytes that are not an image give nullopt and one log line.
std::optional<Image> decodeImage(std::string_view bytes);

struct ImageSize {
  int width = 0, height = 0;
  bool operator==(const ImageSize&) const = default;
};

// The size a PNG or JPEG header declares, read without decoding anything; nullopt for any other bytes.
std::optional<ImageSize> readImageSize(std::string_view bytes);

struct ImageLimits {
  int maxWidth = 2048;
  int maxHeight = 2048;
};

struct DecodedImage {
  std::optional<Image> image;
  std::string error;  // why there is no image
};

// For pictures from outside: only PNG and JPEG, whose declared size is checked against the limits before a
// single pixel is decoded, so a small file cannot ask for gigabytes. Logs nothing and touches no shared state
// once sdlImage() has been called on the main thread: safe on a worker thread.
DecodedImage decodeImageWithin(std::string_view bytes, ImageLimits limits);

}  // namespace eng
