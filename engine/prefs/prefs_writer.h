#pragma once
// The save store's disk writer: one background thread that writes each
// snapshot to the main file and then to the backup, each written to a
// temporary name, synced and renamed. The main loop hands over bytes and never
// waits for the disk unless it asks to (flush on pause and quit).
//
// Results come back through Poll() or Wait(), on the caller's thread; the
// writer itself never logs.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace rt {

class PrefsWriter {
 public:
  struct Result {
    uint64_t generation = 0;
    bool ok = true;
    std::string error;    // why the write failed
    std::string warning;  // written, but something is not as it should be (folder not synced)
  };

  PrefsWriter(std::string mainPath, std::string backupPath);
  ~PrefsWriter();  // finishes what was handed over, then stops
  PrefsWriter(const PrefsWriter&) = delete;
  PrefsWriter& operator=(const PrefsWriter&) = delete;

  // Hands a snapshot over. A snapshot not yet started is replaced, since the
  // newer one holds all of it. Returns the snapshot's generation.
  uint64_t Submit(std::string bytes);
  // The newest finished write not yet polled, if any.
  std::optional<Result> Poll();
  // Blocks until every snapshot handed over is written or failed; returns the
  // result of the newest (generation 0 and ok when none was ever handed over).
  Result Wait();
  bool Busy() const;

  // Tests: runs on the writer thread before each write.
  void SetBeforeWriteHookForTests(std::function<void()> hook);

 private:
  void Run();
  Result WriteBoth(const std::string& bytes, uint64_t generation);

  const std::string mainPath_, backupPath_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::optional<std::string> queued_;
  uint64_t queuedGeneration_ = 0, nextGeneration_ = 1;
  bool writing_ = false, stop_ = false;
  std::optional<Result> unpolled_;
  Result last_;
  std::function<void()> hook_;
  std::thread thread_;  // started on the first Submit
};

}  // namespace rt
