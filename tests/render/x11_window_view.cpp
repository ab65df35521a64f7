/*
 * Both functions ask SDL for the X11 display and window behind an SDL window, then query the X
 * server directly, so a test sees what the server holds and not what SDL remembers. Each fills a
 * result that starts empty and returns it early when a lookup fails.
 */
#include "tests/render/x11_window_view.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace render_test {

X11WindowView lookAtX11Window(SDL_Window* window) {
  X11WindowView view;
  SDL_SysWMinfo info;
  // SDL reads this version to learn the struct's layout; the lookup fails if it is unset.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return view;
  Display* display = info.info.x11.display;
  const Window id = info.info.x11.window;
  XClassHint hint{};
  if (XGetClassHint(display, id, &hint)) {
    view.windowClass = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  // Width, height, then the first pixel; 32-bit properties come back as longs.
  if (XGetWindowProperty(display, id, icon, 0, 3, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
          Success &&
      data && items == 3) {
    auto* words = reinterpret_cast<unsigned long*>(data);
    view.iconWidth = words[0];
    view.iconHeight = words[1];
    // Where long is 64 bits, Xlib may sign-extend: 0xFF20A040 can arrive as 0xFFFFFFFFFF20A040, so
    // compare the low 32 bits.
    view.firstIconPixel = words[2];
  }
  if (data) XFree(data);
  return view;
}

X11Picture readX11Window(SDL_Window* window) {
  X11Picture picture;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return picture;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return picture;
  // The window must be mapped and on the screen, or the server answers BadMatch.
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, unsigned(attributes.width),
                            unsigned(attributes.height), AllPlanes, ZPixmap);
  if (!image) return picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.reserve(size_t(picture.width) * size_t(picture.height));
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu);
  XDestroyImage(image);
  return picture;
}

}  // namespace render_test
