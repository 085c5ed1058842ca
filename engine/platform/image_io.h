#pragma once
// PNG in and out (screenshots, PNG art).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first
};

// Decodes PNG (and other formats SDL_image reads). False with `error` set on bad data.
bool DecodeImage(std::string_view bytes, DecodedImage& out, std::string& error);
// Writes RGBA8 pixels (top row first) as a PNG file. False with `error` set.
bool SavePng(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error);

}  // namespace rt
