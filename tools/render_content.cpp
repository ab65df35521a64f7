// Renders every sprite of the game onto PNG contact sheets and every sound to a WAV file, so that the
// art and sound can be looked at and listened to outside the game.
//   render_content OUT_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/app_icon_art.h"
#include "content/canvas.h"
#include "content/compose.h"
#include "content/cell_art.h"
#include "content/effect_art.h"
#include "content/jewel_art.h"
#include "content/map_art.h"
#include "content/promo_art.h"
#include "content/promo_motifs.h"
#include "content/sound_synth.h"
#include "content/ui_art.h"

namespace {

// --- PNG: uncompressed deflate ("stored" blocks) inside a zlib stream, with the CRCs PNG wants. ---

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  // Built once, on the first call. Entry i is the remainder of the single byte i after eight
  // shifts, which lets the loop below take a whole byte per step.
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Inverting on the way in and again on the way out means a caller can pass an earlier result as
  // `crc` and go on with more data; the default 0 starts a fresh sum.
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Highest byte first, the order PNG uses for its numbers and zlib for its checksum. The WAV header
// needs the opposite order and has its own helper.
void putBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

// Appends length, type, data and CRC. The length counts the data alone, but the CRC covers the
// type letters too, so `start` is taken after the length is written. An empty chunk such as IEND
// gets length 0 and a CRC over its four letters. `type` must have at least four characters.
void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  putBe32(png, uint32_t(data.size()));
  const size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  putBe32(png, crc32(png.data() + start, png.size() - start));
}

// Wraps the bytes in a zlib stream without shrinking them: a two-byte header, the stored blocks,
// then the Adler-32 sum of the raw bytes. The header read as one number, 0x7801, must be a
// multiple of 31 or readers reject it, so the two bytes can't be changed separately.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z{0x78, 0x01};
  uint32_t a = 1, b = 0;
  // The order matters: b adds the a that already includes this byte. The sum is taken over the raw
  // input, not over the block headers.
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  // `pos == 0` lets empty input through once, because the stream needs at least one final block.
  for (size_t pos = 0; pos < raw.size() || pos == 0;) {
    // A stored block's length field has 16 bits, so 65535 is the most it can hold. 70000 bytes
    // become one block of 65535 and a final one of 4465.
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    // The lowest bit marks the last block and the next two bits, both 0, mean "stored". The rest
    // of the byte is padding, as stored data begins on a byte boundary.
    z.push_back(pos + n == raw.size() ? 1 : 0);
    // The length goes low byte first, followed by its bitwise complement, which readers compare as
    // a check.
    z.push_back(uint8_t(n)), z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n)), z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
    // With empty input pos stays 0, so without this break the loop would write empty blocks for
    // ever.
    if (n == 0) break;
  }
  putBe32(z, b << 16 | a);
  return z;
}

// Builds the whole file in memory, then writes it in one go. Each row takes one filter byte and
// four bytes per pixel, which is the size reserved for `raw`.
bool writePng(const std::filesystem::path& path, const eng::Image& img) {
  std::vector<uint8_t> raw;
  raw.reserve(size_t(img.height) * (size_t(img.width) * 4 + 1));
  for (int y = 0; y < img.height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < img.width; ++x) {
      const uint32_t p = img.at(x, y);
      // Pixels hold alpha in the top byte, then red, green and blue, while PNG wants red, green,
      // blue, alpha: 0xFF1A1838 is written as 1A 18 38 FF.
      raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
    }
  }
  // The fixed signature that opens every PNG. IHDR must follow it directly and IEND must come
  // last.
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  putBe32(ihdr, uint32_t(img.width));
  putBe32(ihdr, uint32_t(img.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", zlibStored(raw));
  chunk(png, "IEND", {});
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  // If the file could not be opened, the write does nothing and the stream stays failed, so this
  // one test covers that case too.
  return bool(f);
}

// Writes a 44-byte header and then the samples as one channel of 16-bit PCM.
bool writeWav(const std::filesystem::path& path, const eng::Pcm& pcm) {
  const uint32_t bytes = uint32_t(pcm.samples.size() * 2);
  std::vector<uint8_t> h;
  // Appends the low n bytes of v, lowest first, as RIFF files want.
  auto le = [&h](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) h.push_back(uint8_t(v >> (8 * i)));
  };
  h.insert(h.end(), {'R', 'I', 'F', 'F'});
  // This size leaves out the first eight bytes of the file: 44 - 8 = 36 header bytes plus the
  // samples.
  le(36 + bytes, 4);
  h.insert(h.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // In order: size of the format block, PCM, one channel, samples per second, bytes per second,
  // bytes per sample frame, bits per sample. The channel count, the * 2 and the last two values
  // depend on each other and must change together.
  le(16, 4), le(1, 2), le(1, 2), le(eng::Pcm::kRate, 4), le(eng::Pcm::kRate * 2, 4), le(2, 2), le(16, 2);
  h.insert(h.end(), {'d', 'a', 't', 'a'});
  le(bytes, 4);
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(h.data()), std::streamsize(h.size()));
  // The samples go out just as they lie in memory, so they match the header only on a
  // little-endian machine.
  f.write(reinterpret_cast<const char*>(pcm.samples.data()), std::streamsize(bytes));
  return bool(f);
}

// --- Contact sheets ---

class Sheet {
 public:
  // The background should have 0xFF as its top byte, or the finished sheet will be see-through
  // where nothing is placed.
  Sheet(int w, int h, uint32_t background) : img_(w, h) {
    for (auto& p : img_.pixels) p = background;
  }
  // Overwrites the area, so it must come before the picture placed on it. It is clipped at the
  // right and bottom edges only, so x and y must not be negative. The 8-pixel squares are counted
  // from the sheet's corner: a patch starting at x = 10 changes colour at 16, not at 18.
  void checker(int x, int y, int w, int h) {
    for (int j = y; j < y + h && j < img_.height; ++j)
      for (int i = x; i < x + w && i < img_.width; ++i)
        img_.at(i, j) = ((i / 8 + j / 8) % 2) ? 0xFFB0B0B0u : 0xFFE8E8E8u;
  }
  // Later pictures cover earlier ones, so the sheets below depend on the order of their calls.
  void place(const eng::Image& src, int x, int y) { content::layOver(img_, src, x, y); }
  const eng::Image& image() const { return img_; }

 private:
  eng::Image img_;
};

// A quarter turn clockwise: width and height swap, and the top left pixel ends up at the top
// right. For a 448 x 64 picture, (0, 0) moves to (63, 0).
eng::Image rotated90(const eng::Image& src) {
  eng::Image out(src.height, src.width);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) out.at(src.height - 1 - y, x) = src.at(x, y);
  return out;
}

// Repeats each pixel as a k x k block with no smoothing. With k = 3, columns 0 to 2 all read
// source column 0. k must be at least 1, since it is also the divisor.
eng::Image zoomed(const eng::Image& src, int k) {
  eng::Image out(src.width * k, src.height * k);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.at(x, y) = src.at(x / k, y / k);
  return out;
}

constexpr uint32_t kDark = 0xFF1A1838u;

// Every jewel at two sizes on the night colour and on a checker (to see the alpha), and at 32 px.
eng::Image jewelSheet() {
  Sheet s(9 * 140 + 20, 470, kDark);
  std::vector<std::function<eng::Image(int)>> all;
  // k is captured by value because the functions are called after this loop has ended. With the
  // magic jewel and the star the list has nine entries, matching the nine columns in the sheet's
  // width.
  for (int k = 0; k < 7; ++k) all.push_back([k](int px) { return content::drawJewel(k, px); });
  all.push_back(content::drawMagicJewel);
  all.push_back(content::drawStar);
  for (size_t i = 0; i < all.size(); ++i) {
    const int x = 10 + int(i) * 140;
    s.place(all[i](128), x, 10);
    s.checker(x, 150, 128, 128);
    s.place(all[i](128), x, 150);
    s.place(all[i](64), x, 290);
    s.place(all[i](32), x + 70, 290);
    s.place(all[i](48), x + 70, 330);
    s.checker(x, 380, 64, 64);
    s.place(all[i](64), x, 380);
  }
  return s.image();
}

// The 64-pixel jewels, enlarged pixel for pixel, to judge the edges at the size the game uses.
eng::Image zoomSheet() {
  // 64 pixels enlarged three times make 192, which leaves 8 pixels between pictures in the
  // 200-pixel grid. Index 8, the star, falls in column 3 of the second row.
  Sheet s(5 * 200 + 10, 2 * 200 + 10, kDark);
  for (int k = 0; k < 9; ++k) {
    const eng::Image img = k < 7 ? content::drawJewel(k, 64) : k == 7 ? content::drawMagicJewel(64) : content::drawStar(64);
    s.place(zoomed(img, 3), 10 + (k % 5) * 200, 10 + (k / 5) * 200);
  }
  return s.image();
}

// Icons at the small size the HUD uses, enlarged pixel for pixel.
eng::Image iconZoomSheet() {
  // Adding 5 before dividing rounds up, so the banner always has a cell: 11 icons need 2 rows, 12
  // icons need 3.
  const int rows = (content::kIconCount + 1 + 5) / 6;  // and the banner
  Sheet s(6 * 160 + 10, rows * 160 + 10, kDark);
  for (int i = 0; i < content::kIconCount; ++i) s.place(zoomed(content::drawIconButton(content::Icon(i), 48), 3), 10 + (i % 6) * 160, 10 + (i / 6) * 160);
  // Zoom 1 leaves the banner at its own size. Its 150 pixels fit the 160-pixel column, and the
  // extra 50 brings its 40-pixel height near the middle of the cell.
  s.place(zoomed(content::drawBanner(150, 40), 1), 10 + (content::kIconCount % 6) * 160, 10 + (content::kIconCount / 6) * 160 + 50);
  return s.image();
}

// Each mark is shown alone and then over a jewel. The loop fills five columns; the sixth is for
// the turned mark below.
eng::Image markSheet() {
  Sheet s(6 * 140 + 20, 300, kDark);
  const std::vector<std::function<eng::Image(int)>> marks{content::drawEnchantGlow, content::drawThunderRow,
                                                          content::drawClockMark, content::drawHintArrow,
                                                          content::drawSelector};
  for (size_t i = 0; i < marks.size(); ++i) {
    const int x = 10 + int(i) * 140;
    s.place(marks[i](128), x, 10);
    s.place(content::drawJewel(int(i), 128), x, 150);
    s.place(marks[i](128), x, 150);
  }
  s.place(content::drawJewel(3, 128), 10 + 5 * 140, 150);
  // The row mark turned by a quarter shows how it looks along a column; no separate picture is
  // drawn for that.
  s.place(rotated90(content::drawThunderRow(128)), 10 + 5 * 140, 150);
  return s.image();
}

// The game's icon at every size the desktop uses, on the night colour and on a checker, and the small sizes
// enlarged pixel for pixel as a menu or task bar shows them.
eng::Image appIconSheet() {
  Sheet s(960, 880, kDark);
  int x = 10;
  for (int px : {512, 256, 128}) {
    s.place(content::drawAppIcon(px), x, 10);
    x += px + 10;
  }
  // After the loop x is 936, so x - 138 goes back to 798, the column of the 128-pixel icon, and
  // the checker copy lands right below it.
  s.checker(x - 138, 150, 128, 128);
  s.place(content::drawAppIcon(128), x - 138, 150);
  x = 10;
  // The enlarged icons and their gaps end at x = 884, inside the 960-pixel sheet. Another size
  // here would need a wider sheet.
  for (int px : {64, 48, 32, 24, 22, 16}) {
    s.place(zoomed(content::drawAppIcon(px), 4), x, 540);
    s.place(content::drawAppIcon(px), x, 540 + px * 4 + 10);
    x += px * 4 + 10;
  }
  return s.image();
}

eng::Image cellSheet() {
  Sheet s(9 * 140 + 20, 440, kDark);
  for (int n = 1; n <= 9; ++n) {
    const int x = 10 + (n - 1) * 140;
    s.place(content::drawCell(n, 128), x, 10);
    s.place(content::drawCell(n, 64), x, 150);
    // % 7 keeps the jewel number within 0 to 6: cells 7, 8 and 9 show jewels 0, 1 and 2.
    s.place(content::drawJewel(n % 7, 64), x, 150);
    s.checker(x + 70, 150, 64, 64);
    s.place(content::drawCell(n, 64), x + 70, 150);
  }
  // From here each stack is drawn bottom up: cell, jewel, then the cover. The cover is repeated
  // alone beside it so that its own transparency can be judged.
  s.place(content::drawCell(1, 128), 10, 230);
  s.place(content::drawJewel(4, 128), 10, 230);
  s.place(content::drawLock(128), 10, 230);
  s.place(content::drawLock(128), 150, 230);
  s.place(content::drawCell(2, 128), 290, 230);
  s.place(content::drawJewel(2, 128), 290, 230);
  s.place(content::drawIce(128), 290, 230);
  s.place(content::drawIce(128), 430, 230);
  for (int i = 0; i < 4; ++i) s.place(content::drawBorderSide(i, 64), 580 + i * 80, 240);
  for (int i = 0; i < 8; ++i) s.place(content::drawCorner(i, 64), 580 + i * 30, 320);
  return s.image();
}

eng::Image effectSheet() {
  Sheet s(1280, 760, kDark);
  for (int k = 0; k < 7; ++k) s.place(content::drawCrash(k, 128), 10 + k * 140, 10);
  // Only drawing functions that take a single size fit this list; those with a width and a height
  // are placed one by one below.
  const std::vector<std::function<eng::Image(int)>> square{
      content::drawIceShards, content::drawLockPieces, content::drawStarWin, content::drawMiniStar,
      content::drawSparkle,   content::drawStarParticles, content::drawJewelCash};
  for (size_t i = 0; i < square.size(); ++i) s.place(square[i](128), 10 + int(i) * 140, 150);
  s.place(content::drawMiniStar(32), 1000, 150);
  s.place(content::drawSparkle(32), 1040, 150);
  s.place(content::drawBoom(192), 10, 290);
  s.place(content::drawFireArrow(448, 64), 220, 290);
  s.place(content::drawMagicBeam(256, 64), 220, 370);
  s.place(content::drawThunder(448, 96), 220, 450);
  s.place(content::drawScoreBacking(128, 48), 700, 290);
  s.place(content::drawRedGlass(240, 400), 1000, 290);
  s.place(rotated90(content::drawFireArrow(448, 64)), 700, 350);
  return s.image();
}

eng::Image uiSheet() {
  Sheet s(1280, 1300, kDark);
  s.place(content::drawPanel(400, 300), 10, 10);
  s.place(content::drawPanel(200, 120), 10, 320);
  const content::ButtonColor colors[] = {content::ButtonColor::Green, content::ButtonColor::Blue, content::ButtonColor::Orange,
                                         content::ButtonColor::Red, content::ButtonColor::Purple, content::ButtonColor::Gray};
  for (int i = 0; i < 6; ++i) s.place(content::drawButton(200, 72, colors[i]), 430 + (i % 3) * 210, 10 + (i / 3) * 82);
  s.place(content::drawButton(120, 48, content::ButtonColor::Green), 430, 180);
  // Rows are 300 apart although the two icon sizes end 154 pixels down. The gap this leaves after
  // the first row, from y = 614 to 760, holds the banners and the score backing.
  for (int i = 0; i < content::kIconCount; ++i) {  // rows of twelve
    s.place(content::drawIconButton(content::Icon(i), 96), 10 + (i % 12) * 104, 460 + (i / 12) * 300);
    s.place(content::drawIconButton(content::Icon(i), 48), 10 + (i % 12) * 104, 566 + (i / 12) * 300);
  }
  s.place(content::drawGoldStar(128), 230, 320);
  s.place(content::drawEmptyStar(128), 370, 320);
  s.place(content::drawGoldStar(48), 510, 320);
  s.place(content::drawEmptyStar(48), 560, 320);
  // Frame first, fill second at the same place, so the fill lies on top. The frame at y = 290
  // stays empty and the energy fill at y = 420 stands alone, to show each part by itself.
  s.place(content::drawTimeBarFrame(400, 40), 620, 240);
  s.place(content::drawTimeBarFill(400, 40), 620, 240);
  s.place(content::drawTimeBarFrame(400, 40), 620, 290);
  s.place(content::drawEnergyBarFrame(300, 32), 620, 340);
  s.place(content::drawEnergyBarFill(300, 32), 620, 340);
  s.place(content::drawLoadingBarFrame(300, 32), 620, 380);
  s.place(content::drawLoadingBarFill(300, 32), 620, 380);
  s.place(content::drawEnergyBarFill(300, 32), 620, 420);
  s.place(content::drawBanner(420, 90), 700, 620);
  s.place(content::drawBanner(260, 56), 10, 640);
  s.place(content::drawScoreBacking(160, 56), 300, 640);
  return s.image();
}

// The cross-promotion pictures: every app's icon at the list's size and its screenshot, and the
// placeholder as an icon and as a screenshot.
eng::Image promoSheet() {
  const int columns = 6, cell = 260;
  // Rounds up with one extra cell for the placeholder: 12 apps make 13 cells and so 3 rows of 6.
  const int rows = (content::kPromoArtCount + 1 + columns - 1) / columns;
  Sheet s(columns * cell + 10, rows * 220 + 10, kDark);
  // The <= is intended: the index one past the last app selects the placeholder and must not reach
  // the app drawing functions.
  for (int i = 0; i <= content::kPromoArtCount; ++i) {
    const int x = 10 + (i % columns) * cell, y = 10 + (i / columns) * 220;
    bool placeholder = i == content::kPromoArtCount;
    s.place(placeholder ? content::drawPromoPlaceholder(96, 96) : content::drawPromoIcon(i, 96), x, y);
    s.place(placeholder ? content::drawPromoPlaceholder(240, 120) : content::drawPromoScreenshot(i, 240, 120), x, y + 100);
  }
  return s.image();
}

// A made-up level with holes, layers, locks and ice, drawn the way the board puts pieces together.
eng::Image boardSheet(int px) {
  // Top row first, as in the level files.
  const int map[9][7] = {{0, 1, 1, 1, 1, 1, 0},   {1, 1, 2, 2, 2, 1, 1},  {1, 14, 1, 1, 1, 15, 1},
                         {1, 1, 3, 0, 3, 1, 1},    {1, 1, 4, 0, 5, 1, 1},  {1, 25, 1, 1, 1, 24, 1},
                         {1, 1, 9, 7, 6, 1, 1},    {0, 1, 1, 1, 1, 1, 0},  {0, 0, 1, 1, 1, 0, 0}};
  // y counts up from the bottom row, hence 8 - y: code(1, 3) reads map[5][1], which is 25.
  // Anything outside the board counts as a hole, so the edge tests below need no special cases.
  auto code = [&](int x, int y) { return x < 0 || x > 6 || y < 0 || y > 8 ? 0 : map[8 - y][x]; };
  const int margin = px, w = 7 * px + 2 * margin, h = 9 * px + 2 * margin;
  Sheet s(w, h, kDark);
  s.place(content::drawBoardBackground(w, h), 0, 0);
  // Pixel centre of a cell, with a margin of one cell around the board. At px = 64, cell (0, 0) is
  // centred at (96, 608).
  auto centre = [&](int x, int y) { return eng::Vec2(float(margin + x * px + px / 2), float(margin + (8 - y) * px + px / 2)); };
  // Centres the picture on c. The offset is in cells with y pointing up, while the sheet's y
  // points down, so its y is subtracted.
  auto put = [&](const eng::Image& img, eng::Vec2 c, eng::Vec2 offset) {
    s.place(img, int(std::lround(c.x + offset.x * float(px) - float(img.width) / 2)),
            int(std::lround(c.y - offset.y * float(px) - float(img.height) / 2)));
  };
  // Corners are held back until all cells and sides are drawn; otherwise a cell drawn later could
  // cover a corner reaching into it.
  std::vector<std::pair<eng::Image, eng::Vec2>> corners;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) {
      const int c = code(x, y);
      // Turns an offset in cells into a finished pixel position, so the stored corners are drawn
      // later with no further offset.
      auto piece = [&](int ax, int ay, eng::Vec2 o) { return centre(ax, ay) + eng::Vec2(o.x * float(px), -o.y * float(px)); };
      if (c < 1) {
        // A hole with two filled neighbours that meet at a corner gets an inner corner there. The
        // cell passed to piece() is the lower left of the four cells around that point, whichever
        // corner it is. Hole (1, 0) has cells to its right and above, so it gets piece 5 at (1,
        // 0).
        const bool l = code(x - 1, y) > 0, r = code(x + 1, y) > 0, b = code(x, y - 1) > 0, t = code(x, y + 1) > 0;
        if (l && b) corners.push_back({content::drawCorner(6, px), piece(x - 1, y - 1, content::cornerOffset(6, px))});
        if (l && t) corners.push_back({content::drawCorner(4, px), piece(x - 1, y, content::cornerOffset(4, px))});
        if (r && b) corners.push_back({content::drawCorner(7, px), piece(x, y - 1, content::cornerOffset(7, px))});
        if (r && t) corners.push_back({content::drawCorner(5, px), piece(x, y, content::cornerOffset(5, px))});
        continue;
      }
      // Codes above 10 hold two things: the tens digit is the cell picture, the ones digit what
      // covers it. 25 draws cell 2, while a plain 9 is used as it is.
      put(content::drawCell(c < 11 ? c : c / 10, px), centre(x, y), {});
      // These flags mean the reverse of those in the hole branch: here true says the neighbour is
      // empty.
      const bool l = code(x - 1, y) < 1, r = code(x + 1, y) < 1, t = code(x, y + 1) < 1, b = code(x, y - 1) < 1;
      if (l) put(content::drawBorderSide(2, px), centre(x, y), content::borderSideOffset(2, px));
      if (r) put(content::drawBorderSide(3, px), centre(x, y), content::borderSideOffset(3, px));
      if (t) put(content::drawBorderSide(1, px), centre(x, y), content::borderSideOffset(1, px));
      if (b) put(content::drawBorderSide(0, px), centre(x, y), content::borderSideOffset(0, px));
      const bool tl = code(x - 1, y + 1) < 1, tr = code(x + 1, y + 1) < 1, bl = code(x - 1, y - 1) < 1, br = code(x + 1, y - 1) < 1;
      auto at = [&](int which) { return piece(x, y, content::cornerOffset(which, px)); };
      // An outer corner also needs the diagonal cell to be empty. If that one is filled, the empty
      // cells beside it already add inner corners at the same point.
      if (t && tl && l) corners.push_back({content::drawCorner(0, px), at(0)});
      if (t && tr && r) corners.push_back({content::drawCorner(1, px), at(1)});
      if (b && bl && l) corners.push_back({content::drawCorner(2, px), at(2)});
      if (b && br && r) corners.push_back({content::drawCorner(3, px), at(3)});
    }
  for (auto& [img, c] : corners) put(img, c, {});
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 9; ++y) {
      const int c = code(x, y);
      if (c < 1) continue;
      // A fixed formula instead of random numbers, so the sheet is the same on every run; it gives
      // kinds 0 to 5. Cell (1, 1) gives 9 % 6 = 3.
      const int kind = (x * 5 + y * 3 + x * y) % 6;
      if (x == 3 && y == 8) put(content::drawStar(px), centre(x, y), {});
      else if (x == 5 && y == 2) put(content::drawMagicJewel(px), centre(x, y), {});
      else put(content::drawJewel(kind, px), centre(x, y), {});
      if (x == 1 && y == 1) put(content::drawEnchantGlow(px), centre(x, y), {});
      if (x == 5 && y == 7) put(content::drawThunderRow(px), centre(x, y), {});
      if (x == 2 && y == 2) put(content::drawClockMark(px), centre(x, y), {});
      if (x == 4 && y == 3) put(content::drawSelector(px), centre(x, y), {});
      // The c > 10 test keeps the plain codes 4 and 5, which are cell pictures, from being taken
      // for a lock or ice. Both are drawn last, over the jewel and its marks.
      if (c > 10 && c % 10 == 4) put(content::drawLock(px), centre(x, y), {});
      if (c > 10 && c % 10 == 5) put(content::drawIce(px), centre(x, y), {});
    }
  return s.image();
}

// One world map's pictures: the three lights of its ground, the ground under both drifting layers, the
// scenery, the three button looks at two sizes, the path stone, the marker and the gates.
eng::Image mapSheet(int world) {
  Sheet s(1240, 800, kDark);
  // Variants are 250 apart and the layered picture starts at x = 760, so there is room for three
  // of them.
  for (int v = 0; v < content::kMapBackdropVariants; ++v) s.place(content::drawMapBackdrop(world, v, 240, 480), 10 + v * 250, 10);
  eng::Image layered = content::drawMapBackdrop(world, 1, 240, 480);
  // Far before near: the second layer has to cover the first.
  content::layOver(layered, content::drawMapLayer(world, content::MapLayer::Far, 240, 480), 0, 0);
  content::layOver(layered, content::drawMapLayer(world, content::MapLayer::Near, 240, 480), 0, 0);
  s.place(layered, 760, 10);
  eng::Image ground = content::drawMapBackdrop(world, 1, 210, 300);
  for (int k = 0; k < content::kMapPropKinds; ++k) content::layOver(ground, content::drawMapProp(world, k, 96), (k % 2) * 100, 10 + (k / 2) * 110);
  s.place(ground, 1010, 10);
  eng::Image strip = content::drawMapBackdrop(world, 1, 700, 280);
  const content::MapButtonLook looks[] = {content::MapButtonLook::Locked, content::MapButtonLook::Open, content::MapButtonLook::Won};
  for (int i = 0; i < 3; ++i) {
    content::layOver(strip, content::drawMapButton(world, looks[i], 96), 10 + i * 110, 10);
    // The small button sits centred under the large one: 30 + 28 and 10 + 48 are both 58.
    content::layOver(strip, content::drawMapButton(world, looks[i], 56), 30 + i * 110, 120);
  }
  content::layOver(strip, content::drawPathStone(world, 32), 340, 40);
  // The shadow goes down before the marker, and both are centred on x = 412, so a change to either
  // size needs its x moved as well.
  content::layOver(strip, content::drawMarkerShadow(64, 24), 380, 110);
  content::layOver(strip, content::drawMapMarker(96), 364, 20);
  // The gate is that of the following world, and world 5 wraps round to 1.
  content::layOver(strip, content::drawWorldGate(world % 5 + 1, true, 128), 470, 10);
  content::layOver(strip, content::drawWorldGate(world % 5 + 1, false, 96), 600, 140);
  if (world == content::kMapWorldCount) content::layOver(strip, content::drawMapSummit(180, 135), 400, 140);
  s.place(strip, 10, 500);
  return s.image();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Makes missing parent folders too and accepts a folder that already exists.
  std::filesystem::create_directories(out);
  bool ok = true;
  // &= always runs the right-hand side, unlike &&, so one failed file doesn't keep the others from
  // being written.
  ok &= writePng(out / "jewels.png", jewelSheet());
  ok &= writePng(out / "app_icon.png", appIconSheet());
  ok &= writePng(out / "marks.png", markSheet());
  ok &= writePng(out / "zoom.png", zoomSheet());
  ok &= writePng(out / "icons.png", iconZoomSheet());
  ok &= writePng(out / "cells.png", cellSheet());
  ok &= writePng(out / "board.png", boardSheet(64));
  ok &= writePng(out / "effects.png", effectSheet());
  ok &= writePng(out / "ui.png", uiSheet());
  ok &= writePng(out / "promo.png", promoSheet());
  ok &= writePng(out / "background.png", content::drawBoardBackground(480, 800));
  ok &= writePng(out / "splash.png", content::drawSplash(480, 800));
  // Worlds are numbered from 1 here, in the file names as well as in the drawing calls.
  for (int w = 1; w <= content::kMapWorldCount; ++w) ok &= writePng(out / ("map_world" + std::to_string(w) + ".png"), mapSheet(w));
  // The order must follow the clip numbers of synthSoundClip, and there must be at least
  // kSoundClipCount names, because the loop indexes this list up to that count.
  const char* names[] = {"click", "jewel_crash", "lock_crash", "ice_crash", "win", "lose", "star_in", "fire", "gun", "boom"};
  for (int i = 0; i < content::kSoundClipCount; ++i) ok &= writeWav(out / (std::string(names[i]) + ".wav"), content::synthSoundClip(i));
  ok &= writeWav(out / "menu_music.wav", content::synthMenuMusic());
  std::printf("%s\n", ok ? "written" : "some files could not be written");
  return ok ? 0 : 1;
}
