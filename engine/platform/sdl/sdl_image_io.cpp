#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/platform/image_io.h"
#include "engine/platform/sdl/sdl_internal.h"

namespace rt {

bool DecodeImage(std::string_view bytes, DecodedImage& out, std::string& error) {
  out = {};
  if (bytes.empty()) {
    error = "empty image data";
    return false;
  }
  sdl::AcquireLibraries();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  bool ok = false;
  if (!s) {
    error = std::string("not a readable image: ") + IMG_GetError();
  } else if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
    out.width = c->w;
    out.height = c->h;
    out.rgba.resize(static_cast<size_t>(c->w) * c->h * 4);
    for (int y = 0; y < c->h; ++y)
      std::memcpy(out.rgba.data() + size_t(y) * c->w * 4, static_cast<uint8_t*>(c->pixels) + size_t(y) * c->pitch,
                  size_t(c->w) * 4);
    SDL_FreeSurface(c);
    ok = true;
  } else {
    error = std::string("cannot convert the image: ") + SDL_GetError();
  }
  if (s) SDL_FreeSurface(s);
  sdl::ReleaseLibraries();
  return ok;
}

bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error) {
  if (!rgba || width <= 0 || height <= 0) {
    error = "no pixels to save";
    return false;
  }
  sdl::AcquireLibraries();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  bool ok = false;
  if (!s) {
    error = std::string("cannot wrap the pixels: ") + SDL_GetError();
  } else if (IMG_SavePNG(s, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
  } else {
    ok = true;
  }
  if (s) SDL_FreeSurface(s);
  sdl::ReleaseLibraries();
  return ok;
}

}  // namespace rt
