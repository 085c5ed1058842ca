#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_internal.h"

namespace rt::sdl {

namespace {
int g_refs = 0;
}

void AcquireLibraries() {
  if (g_refs++ > 0) return;
  // Pixel art: never smooth when scaling.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (TTF_Init() != 0) LogError("text: SDL_ttf failed to start: {}", TTF_GetError());
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) LogWarning("images: PNG support failed to start: {}", IMG_GetError());
}

void ReleaseLibraries() {
  if (g_refs <= 0 || --g_refs > 0) return;
  IMG_Quit();
  TTF_Quit();
}

std::string LastError() { return SDL_GetError(); }

}  // namespace rt::sdl
