#pragma once
// What every saver asks of the game: the store (read and written by value
// type), the current stage id and the per-stage keys. Without a store a read
// gives the default and a write does nothing.
#include <string>

#include "engine/core/math.h"

namespace saver_support {

bool HasStore();

bool Read(const std::string& key, bool def);
int Read(const std::string& key, int def);
float Read(const std::string& key, float def);
std::string Read(const std::string& key, const std::string& def);
rt::Vec2 Read(const std::string& key, rt::Vec2 def);
// A 3D vector is three floats under key + ".x", ".y", ".z".
rt::Vec3 Read(const std::string& key, rt::Vec3 def);

void Write(const std::string& key, bool v);
void Write(const std::string& key, int v);
void Write(const std::string& key, float v);
void Write(const std::string& key, const std::string& v);
void Write(const std::string& key, rt::Vec2 v);
void Write(const std::string& key, rt::Vec3 v);

const std::string& NowStageId();
bool IsResetRequested();

// The per-stage key of a tag; without a store, the tag alone (nothing is written then).
std::string StageKey(const std::string& tag);

// The per-stage key of placed object number `num`'s value `saveId`.
std::string ObjectKey(int num, const std::string& saveId);

}  // namespace saver_support
