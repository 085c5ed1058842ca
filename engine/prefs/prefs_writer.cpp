/*
 * Writes save snapshots on a background thread that starts with the first Submit. Submit places
 * the bytes in a single slot, Run takes them out and writes them with the mutex released, and the
 * result goes back under the mutex for Poll or Wait. Generations count up from 1, so a caller can
 * tell which snapshot a result belongs to.
 */
#include "engine/prefs/prefs_writer.h"

#include "engine/prefs/prefs_io.h"

namespace rt {

PrefsWriter::PrefsWriter(std::string mainPath, std::string backupPath)
    : mainPath_(std::move(mainPath)), backupPath_(std::move(backupPath)) {}

PrefsWriter::~PrefsWriter() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

uint64_t PrefsWriter::Submit(std::string bytes) {
  uint64_t generation;
  {
    std::lock_guard lock(mutex_);
    generation = nextGeneration_++;
    queued_ = std::move(bytes);
    queuedGeneration_ = generation;
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_all();
  return generation;
}

std::optional<PrefsWriter::Result> PrefsWriter::Poll() {
  std::lock_guard lock(mutex_);
  // Moving from an optional leaves it engaged, so the reset is what marks the result as polled.
  std::optional<Result> r = std::move(unpolled_);
  unpolled_.reset();
  return r;
}

PrefsWriter::Result PrefsWriter::Wait() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return !queued_ && !writing_; });
  unpolled_.reset();
  return last_;
}

bool PrefsWriter::Busy() const {
  std::lock_guard lock(mutex_);
  return queued_.has_value() || writing_;
}

void PrefsWriter::SetBeforeWriteHookForTests(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  hook_ = std::move(hook);
}

void PrefsWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || queued_; });
    // Checking the queue rather than stop_ lets the destructor's join wait for the last snapshot.
    if (!queued_) return;  // stopping with nothing left to write
    std::string bytes = std::move(*queued_);
    uint64_t generation = queuedGeneration_;
    queued_.reset();
    // Set under the same lock that empties the slot, so Busy and Wait never see a gap between the
    // two.
    writing_ = true;
    std::function<void()> hook = hook_;
    lock.unlock();
    if (hook) hook();
    Result r = WriteBoth(bytes, generation);
    lock.lock();
    writing_ = false;
    last_ = r;
    unpolled_ = std::move(r);
    done_.notify_all();
  }
}

PrefsWriter::Result PrefsWriter::WriteBoth(const std::string& bytes, uint64_t generation) {
  Result r;
  r.generation = generation;
  // Main first: once it is in place the write counts. The backup then gets
  // the same bytes, so a damaged main file later loses nothing.
  r.ok = prefs_io::WriteFileAtomic(mainPath_, bytes, "", r.warning);
  if (!r.ok) {
    r.error = std::move(r.warning);
    r.warning.clear();
    return r;
  }
  std::string backupWhy;
  if (!prefs_io::WriteFileAtomic(backupPath_, bytes, "", backupWhy))
    r.warning = "backup not written: " + backupWhy;
  else if (r.warning.empty())
    r.warning = backupWhy;
  return r;
}

}  // namespace rt
