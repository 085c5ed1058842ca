#pragma once
// Shared between the SDL-backed parts of the platform (sdl/*.cpp only).
#include <memory>
#include <string>

#include "engine/platform/audio_output.h"
#include "engine/platform/graphics.h"

struct SDL_Window;

namespace rt::sdl {

// Reference-counted SDL_ttf / SDL_image start-up (no video needed).
void AcquireLibraries();
void ReleaseLibraries();

// Draws into `window` with an SDL renderer (accelerated when possible).
std::unique_ptr<GraphicsDevice> CreateWindowGraphics(SDL_Window* window);
// SDL_mixer output; null (and one log line) when no sound device opens.
std::unique_ptr<AudioOutput> CreateMixerAudio(int channels);

std::string LastError();

}  // namespace rt::sdl
