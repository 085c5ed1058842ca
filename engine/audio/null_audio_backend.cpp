/*
 * Simulates playback with a map of live voices whose positions move only in Update. Starts, stops,
 * natural ends and real changes of state are appended to an event list, stamped with the stepped
 * clock. A voice counts as playing while it is in the map, paused or not, and leaves through Stop
 * or by reaching its end in Update. Calls with an unknown id change nothing, and queries for one
 * return false or 0.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace rt {

const char* SoundEventKindName(SoundEvent::Kind k) {
  switch (k) {
    case SoundEvent::Kind::Play: return "Play";
    case SoundEvent::Kind::OneShot: return "OneShot";
    case SoundEvent::Kind::Stop: return "Stop";
    case SoundEvent::Kind::End: return "End";
    case SoundEvent::Kind::Pause: return "Pause";
    case SoundEvent::Kind::Resume: return "Resume";
    case SoundEvent::Kind::Volume: return "Volume";
    case SoundEvent::Kind::Pitch: return "Pitch";
    case SoundEvent::Kind::Loop: return "Loop";
  }
  return "?";
}

// The event is a snapshot of the voice as passed in, so setters store the new value before they
// call this.
void NullAudioBackend::Record(SoundEvent::Kind k, int voice, const Voice& v) {
  SoundEvent e;
  e.kind = k;
  e.voice = voice;
  e.clip = v.clip ? v.clip->Name() : std::string();
  e.volume = v.volume;
  e.pitch = v.pitch;
  e.loop = v.loop;
  e.time = clock_;
  events_.push_back(std::move(e));
}

int NullAudioBackend::Play(const AudioClipRef& clip, const VoiceStart& start) {
  if (!clip || clip->SampleCount() == 0) return 0;
  Voice v;
  v.clip = clip;
  v.volume = std::clamp(start.volume, 0.0f, 1.0f);
  v.pitch = start.pitch;
  v.loop = start.loop;
  // A start at the full length is allowed; without looping, the next Update ends it.
  v.position = std::clamp(static_cast<double>(start.startTime), 0.0, static_cast<double>(clip->Length()));
  int id = next_++;
  // Record has to come before the move below, which empties v.
  Record(start.oneShot ? SoundEvent::Kind::OneShot : SoundEvent::Kind::Play, id, v);
  voices_[id] = std::move(v);
  return id;
}

void NullAudioBackend::Stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Recorded before the erase, which destroys the voice that the event is copied from.
  Record(SoundEvent::Kind::Stop, voice, it->second);
  voices_.erase(it);
}

void NullAudioBackend::SetPaused(int voice, bool paused) {
  auto it = voices_.find(voice);
  // Repeating the current state leaves no event, so the list shows only real pauses and resumes.
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  Record(paused ? SoundEvent::Kind::Pause : SoundEvent::Kind::Resume, voice, it->second);
}

void NullAudioBackend::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  // Clamping comes before the comparison, so asking for 1.5 on a voice already at 1 records
  // nothing.
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (it == voices_.end() || it->second.volume == volume) return;
  it->second.volume = volume;
  Record(SoundEvent::Kind::Volume, voice, it->second);
}

void NullAudioBackend::SetPitch(int voice, float pitch) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.pitch == pitch) return;
  it->second.pitch = pitch;
  Record(SoundEvent::Kind::Pitch, voice, it->second);
}

void NullAudioBackend::SetLoop(int voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.loop == loop) return;
  it->second.loop = loop;
  Record(SoundEvent::Kind::Loop, voice, it->second);
}

// Paused voices also count as playing, which keeps AudioSource::Reap from dropping them.
bool NullAudioBackend::IsPlaying(int voice) const { return voices_.count(voice) != 0; }

float NullAudioBackend::Position(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : static_cast<float>(it->second.position);
}

float NullAudioBackend::VolumeOf(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

void NullAudioBackend::Update(float dt) {
  // A zero or negative step leaves the clock and the positions alone, though voices already at
  // their end are still handled below.
  if (dt > 0) clock_ += dt;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    double len = v.clip->Length();
    // Pitch scales the speed: a step of 0.5 s at pitch 2 moves 1 s. A negative pitch holds the
    // position rather than playing backwards.
    if (!v.paused && dt > 0) v.position += static_cast<double>(dt) * std::max(0.0f, v.pitch);
    // A little slack so a clip of 0.1 s ends after six 1/60 s frames, not seven.
    if (v.position + 1e-6 >= len) {
      if (v.loop && len > 0) {
        // The overshoot carries into the next round: position 4.5 in a 2 s clip becomes 0.5, even
        // though two ends were passed.
        v.position = std::fmod(v.position, len);
        // A position just short of the end, within the slack, is unchanged by fmod, so it is set
        // to the start by hand.
        if (v.position + 1e-6 >= len) v.position = 0;
      } else {
        Record(SoundEvent::Kind::End, it->first, v);
        // Erasing returns the next voice, so the loop must skip its own increment.
        it = voices_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

std::vector<SoundEvent> NullAudioBackend::EventsOf(SoundEvent::Kind kind) const {
  std::vector<SoundEvent> out;
  for (auto& e : events_)
    if (e.kind == kind) out.push_back(e);
  return out;
}

// Compares clip names, not clip objects, so different clips sharing a name are counted together.
int NullAudioBackend::CountStarts(const std::string& clip) const {
  int n = 0;
  for (auto& e : events_)
    n += (e.kind == SoundEvent::Kind::Play || e.kind == SoundEvent::Kind::OneShot) && e.clip == clip;
  return n;
}

}  // namespace rt
