// The yardstick for the window benchmark: the least an SDL2 game can do for an animated board. A window of
// the game's size on the same renderer (software, straight into the window's framebuffer), 63 blended 60 x 60
// sprites that all move every frame, cleared and presented whole 60 times a second, events polled.
//
//   bare_sdl_loop --seconds S    runs S seconds, then prints "<n> frames drawn" on stderr
//   bare_sdl_loop --frames N     stops after N frames instead
// It says "First frame shown" on stderr once its first frame is presented, as the game does.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 480, kHeight = 800;
constexpr int kColumns = 7, kRows = 9, kCell = 60;

// A soft-edged disc, so that every sprite is drawn blended, as the game's jewels are.
SDL_Texture* makeSprite(SDL_Renderer* renderer) {
  std::vector<Uint32> pixels(kCell * kCell);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      float dx = float(x) - kCell / 2.f + 0.5f, dy = float(y) - kCell / 2.f + 0.5f;
      float edge = std::clamp(kCell / 2.f - 2 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      auto alpha = Uint32(edge * 255);
      Uint32 shade = Uint32(120 + 100 * float(y) / kCell);
      pixels[size_t(y * kCell + x)] = alpha << 24 | shade << 16 | 60u << 8 | (255 - shade);
    }
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kCell, kCell);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), kCell * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

void drawFrame(SDL_Renderer* renderer, SDL_Texture* sprite, double t) {
  SDL_SetRenderDrawColor(renderer, 30, 20, 50, 255);
  SDL_RenderClear(renderer);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      double phase = t * 3 + column * 0.7 + row * 0.3;
      SDL_Rect dst{30 + column * kCell + int(4 * std::sin(phase)), 130 + row * kCell + int(6 * std::cos(phase)),
                   kCell, kCell};
      SDL_RenderCopy(renderer, sprite, nullptr, &dst);
    }
  SDL_RenderPresent(renderer);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  long maxFrames = -1;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--frames") == 0) maxFrames = std::atol(argv[i + 1]);
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  SDL_Texture* sprite = renderer ? makeSprite(renderer) : nullptr;
  if (!sprite) {
    std::fprintf(stderr, "No window: %s\n", SDL_GetError());
    return 1;
  }
  const double frequency = double(SDL_GetPerformanceFrequency()), interval = 1.0 / 60;
  const double start = double(SDL_GetPerformanceCounter()) / frequency;
  double next = start + interval;
  long frames = 0;
  for (bool quit = false; !quit;) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) quit = true;
    double now = double(SDL_GetPerformanceCounter()) / frequency;
    if (now - start >= seconds || frames == maxFrames) break;
    drawFrame(renderer, sprite, now - start);
    if (++frames == 1) std::fprintf(stderr, "First frame shown\n");
    now = double(SDL_GetPerformanceCounter()) / frequency;
    if (next > now) SDL_Delay(Uint32((next - now) * 1000));
    next = std::max(next + interval, now);
  }
  std::fprintf(stderr, "%ld frames drawn\n", frames);
  SDL_DestroyTexture(sprite);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
