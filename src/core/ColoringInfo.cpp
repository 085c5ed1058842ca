/*
 * Recolours a texture by palette index, using a list of pixel positions for each index.
 * SwitchPalette2 checks the texture, has EnsureTable supply the positions, then writes one colour
 * to the pixels of one index. EnsureTable keeps an inline table when there is one; otherwise it
 * copies the table from a cache keyed by file name, which it fills through ParseTable on first
 * use.
 */
#include "core/ColoringInfo.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

#include "engine/core/files.h"
#include "engine/core/log.h"

void ColoringInfo::RtReflect(rt::TypeBuilder<ColoringInfo>& b) {
  RT_FIELD(defaultTextureColorPositionss);
  RT_FIELD(tableFile);
}

namespace {
bool Writable(rt::TextureFormat f) {
  using F = rt::TextureFormat;
  switch (f) {
    case F::ARGB32: case F::RGBA32: case F::RGB24: case F::Alpha8: case F::RFloat:
    case F::RGB9e5Float: case F::RGBAFloat: case F::RGFloat:
      return true;
    default:
      return false;
  }
}

// One parsed table per file: several costumes share the hero's sheet.
std::map<std::string, std::shared_ptr<std::vector<ColoringInfo::TextureColorPositions>>>& TableCache() {
  // Allocated once and never deleted, so no destructor at exit can run while other static objects
  // still use the cache.
  static auto* cache = new std::map<std::string, std::shared_ptr<std::vector<ColoringInfo::TextureColorPositions>>>();
  return *cache;
}
}  // namespace

// The place in the outer list is the palette index: {"positions": [[[3,5],[4,5]],[]]} gives index
// 0 two pixels and index 1 none, so an empty list must stay to keep later indexes in place. On a
// bad entry, out keeps the entries before it; use it only after true.
bool ColoringInfo::ParseTable(const std::string& text, const std::string& file,
                              std::vector<TextureColorPositions>& out, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = file + ": " + what;
    return false;
  };
  rt::Json j;
  try {
    j = rt::Json::parse(text);
  } catch (const rt::Json::parse_error& e) {
    return fail(std::string("not JSON: ") + e.what());
  }
  if (!j.is_object() || !j.contains("positions") || !j["positions"].is_array())
    return fail("needs an object with a \"positions\" array");
  out.clear();
  const rt::Json& all = j["positions"];
  for (size_t k = 0; k < all.size(); ++k) {
    TextureColorPositions entry;
    if (!all[k].is_array()) return fail("positions[" + std::to_string(k) + "] is not a list");
    for (size_t p = 0; p < all[k].size(); ++p) {
      const rt::Json& xy = all[k][p];
      if (!xy.is_array() || xy.size() != 2 || !xy[0].is_number_integer() || !xy[1].is_number_integer())
        return fail("positions[" + std::to_string(k) + "][" + std::to_string(p) + "] is not [x, y]");
      entry.positions.push_back({xy[0].get<int>(), xy[1].get<int>()});
    }
    out.push_back(std::move(entry));
  }
  return true;
}

bool ColoringInfo::EnsureTable() {
  if (!defaultTextureColorPositionss.empty() || tableFile.empty()) return true;
  // One attempt per object: after a failure, later colour calls return false without reading the
  // file or logging again.
  if (triedTable_) return false;
  triedTable_ = true;
  auto& cache = TableCache();
  auto it = cache.find(tableFile);
  if (it == cache.end()) {
    auto text = rt::assets::Read(tableFile);
    if (!text) {
      rt::LogError("ColoringInfo: pixel table '{}' not found", tableFile);
      return false;
    }
    auto table = std::make_shared<std::vector<TextureColorPositions>>();
    std::string error;
    if (!ParseTable(*text, tableFile, *table, &error)) {
      rt::LogError("ColoringInfo: {}", error);
      return false;
    }
    // Only a parsed table is cached, so another object naming a bad file makes its own attempt.
    it = cache.emplace(tableFile, table).first;
  }
  defaultTextureColorPositionss = *it->second;
  return true;
}

void ColoringInfo::SwitchPalette2(rt::Texture* texture, int index, rt::Color color) {
  if (!texture) return;
  if (!Writable(texture->Format())) {
    rt::LogError(
        "Unsupported texture format - texture {0} needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats. "
        "Current value is {1}. Set texture {0} compression to None.",
        texture->Name(), rt::TextureFormatName(texture->Format()));
    return;
  }
  if (!texture->IsReadable()) {
    rt::LogError("NotReadable!!");
    return;
  }
  if (!EnsureTable()) return;
  // With neither an inline table nor a file, EnsureTable still returns true and the table is
  // empty; this test then rejects every index.
  if (index < 0 || index >= static_cast<int>(defaultTextureColorPositionss.size())) return;
  for (const rt::Vec2i& p : defaultTextureColorPositionss[static_cast<size_t>(index)].positions)
    texture->SetPixel(p.x, p.y, color);
  texture->Apply();
}
