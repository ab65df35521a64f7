/*
 * Turns encoded picture bytes into an Image through SDL's image loader, and reads the size in a
 * PNG or JPEG header by hand. decodeImage takes whatever the loader accepts and logs a failure;
 * decodeImageWithin applies its limits to the header's size first, decodes, then compares the
 * result with that size. Both go through decodePixels, which returns a failure as text and leaves
 * logging to its caller.
 */
#include "engine/image_decode.h"

#include <SDL.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fmt/format.h>
#include <memory>

#include "engine/log.h"
#include "engine/sdl_image_library.h"

namespace eng {
namespace {
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Image copyPixels(SDL_Surface& argb) {
  Image image(argb.w, argb.h);
  auto* rows = static_cast<const unsigned char*>(argb.pixels);
  // Row by row, since a surface's pitch may exceed width times 4 bytes while Image packs its rows
  // without padding.
  for (int y = 0; y < argb.h; ++y)
    std::memcpy(&image.at(0, y), rows + size_t(y) * size_t(argb.pitch), size_t(argb.w) * sizeof(uint32_t));
  return image;
}

DecodedImage decodePixels(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > size_t(INT_MAX))
    return {std::nullopt, fmt::format("cannot read {} bytes as an image", bytes.size())};
  const SdlImageApi* images = sdlImage();
  if (!images) return {std::nullopt, "the picture library is missing"};
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  // The 1 hands the source to the loader, which closes it whether or not loading works. The source
  // only points into bytes, so they must stay alive until this returns.
  Surface decoded(source ? images->loadRw(source, 1) : nullptr);
  // ARGB8888 is a native-endian 0xAARRGGBB word, the layout of Image.
  Surface argb(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
  if (!argb || SDL_LockSurface(argb.get()) != 0)
    return {std::nullopt, fmt::format("{} bytes are not a readable image ({})", bytes.size(), SDL_GetError())};
  Image image = copyPixels(*argb);
  SDL_UnlockSurface(argb.get());
  return {std::move(image), {}};
}

// The caller checks that at + count lies within bytes; count is at most 4, the width of the
// result. The cast keeps bytes from 0x80 up from being sign-extended: 01 90 gives 1 << 8 | 0x90 =
// 400.
uint32_t bigEndian(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + size_t(i)]);
  return value;
}

std::optional<ImageSize> pngSize(std::string_view bytes) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (bytes.size() < 24 || bytes.substr(0, 8) != "\x89PNG\r\n\x1a\n" || bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  uint32_t w = bigEndian(bytes, 16, 4), h = bigEndian(bytes, 20, 4);
  if (w == 0 || h == 0 || w > INT_MAX || h > INT_MAX) return std::nullopt;
  return ImageSize{int(w), int(h)};
}

bool isFrameMarker(unsigned char marker) {
  // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments after the start marker until a frame header gives the size. A length counts
// its own two bytes but not the marker's: a segment at 2 with length 16 puts the next marker at 2
// + 2 + 16 = 20.
std::optional<ImageSize> jpegSize(std::string_view bytes) {
  if (bytes.size() < 4 || bigEndian(bytes, 0, 2) != 0xFFD8) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
    auto marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data or the end before any frame header
    uint32_t length = bigEndian(bytes, at + 2, 2);
    if (length < 2) return std::nullopt;
    if (isFrameMarker(marker)) {
      // A frame header starts with marker (2 bytes), length (2), sample precision (1), height (2)
      // and width (2): 9 bytes, 7 of them counted by length. Height comes first, the reverse of
      // PNG.
      if (at + 9 > bytes.size() || length < 7) return std::nullopt;
      uint32_t h = bigEndian(bytes, at + 5, 2), w = bigEndian(bytes, at + 7, 2);
      if (w == 0 || h == 0) return std::nullopt;
      return ImageSize{int(w), int(h)};
    }
    at += 2 + length;
  }
  return std::nullopt;
}
}  // namespace

std::optional<Image> decodeImage(std::string_view bytes) {
  DecodedImage decoded = decodePixels(bytes);
  if (!decoded.image && sdlImage()) Log::warning("Image decode: " + decoded.error);  // a missing library said so once
  return std::move(decoded.image);
}

std::optional<ImageSize> readImageSize(std::string_view bytes) {
  if (auto size = pngSize(bytes)) return size;
  return jpegSize(bytes);
}

DecodedImage decodeImageWithin(std::string_view bytes, ImageLimits limits) {
  std::optional<ImageSize> declared = readImageSize(bytes);
  if (!declared) return {std::nullopt, "not a PNG or JPEG picture"};
  if (declared->width > limits.maxWidth || declared->height > limits.maxHeight)
    return {std::nullopt, fmt::format("{} x {} pixels is more than the {} x {} allowed", declared->width,
                                      declared->height, limits.maxWidth, limits.maxHeight)};
  DecodedImage decoded = decodePixels(bytes);
  // The limits were tested on the declared size only, so a picture that decodes to another size is
  // refused even if it would fit.
  if (decoded.image && (decoded.image->width != declared->width || decoded.image->height != declared->height))
    return {std::nullopt, "the picture is not the size its header declares"};
  return decoded;
}

}  // namespace eng
