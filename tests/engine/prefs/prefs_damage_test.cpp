// Damaged, truncated, edited and missing files, and the sealing key.
#include <sodium.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "tests/engine/prefs/prefs_test_util.h"

namespace {

using namespace prefs_test;
using rt::LogLevel;
using rt::PrefsKind;
using rt::PrefsValue;
using rt::Vec2;

// The two states differ in coins, name and position, so a test can tell which write it got back. A
// load that returns kOlder would mean that a stale file survived the second flush.
const Snapshot kOlder = {{"CoinValue", I(100)}, {"name", S("older")}, {"IsStageClear.Stage1", B(true)},
                         {"MyRoom.HeroPosition", V(1, 2)}};
const Snapshot kNewer = {{"CoinValue", I(200)}, {"name", S("newer")}, {"IsStageClear.Stage1", B(true)},
                         {"MyRoom.HeroPosition", V(3, 4)}, {"extra", I(7)}};

// Tells the damage loops whether a changed byte must be detected. The plain kind has no seal, so
// cases marked sealedOnly are skipped for it.
bool IsSealed(PrefsKind kind) { return kind != PrefsKind::PlainPrefs; }

// Rewrites only the version and leaves the rest as it was. ProtectedFile is binary and holds the
// version in the byte at index 4, so its input needs at least 5 bytes; the other kinds are JSON
// with a "version" field.
std::string WithVersion(PrefsKind kind, std::string bytes, int version) {
  if (kind == PrefsKind::ProtectedFile) {
    bytes[4] = static_cast<char>(version);
    return bytes;
  }
  auto doc = nlohmann::json::parse(bytes);
  doc["version"] = version;
  return doc.dump(1);
}

// One way to spoil a file. The function gets the kind as well as the bytes, because the place to
// hit differs between the JSON and the binary form.
struct Damage {
  const char* name;
  bool sealedOnly;  // a byte flipped inside a plain value is a valid hand edit
  std::function<std::optional<std::string>(PrefsKind, std::string)> apply;  // nullopt: remove the file
};

// Order matters: BothFilesDamagedStartsEmpty picks the truncated case by its index, 2. The
// first-byte case turns the opening brace of a JSON file (0x7b) into '!' (0x21), so parsing fails
// at once. The flip of the last sealed byte sets the top bit of the character before the last
// quote in JSON, and of the very last byte in the binary form.
const Damage kDamages[] = {
    {"missing", false, [](PrefsKind, std::string) { return std::optional<std::string>(); }},
    {"empty", false, [](PrefsKind, std::string) { return std::optional<std::string>(""); }},
    {"truncated to half", false, [](PrefsKind, std::string b) { return std::optional(b.substr(0, b.size() / 2)); }},
    {"last bytes cut", false, [](PrefsKind, std::string b) { return std::optional(b.substr(0, b.size() - 2)); }},
    {"garbage", false, [](PrefsKind, std::string) { return std::optional<std::string>("\x7f" "ELF nonsense"); }},
    {"first byte flipped", false, [](PrefsKind, std::string b) { b[0] ^= 0x5a; return std::optional(b); }},
    {"middle byte flipped", true, [](PrefsKind, std::string b) { b[b.size() / 2] ^= 0x01; return std::optional(b); }},
    {"last sealed byte flipped", true,
     [](PrefsKind k, std::string b) {
       // Before the closing braces of the JSON form, at the very end of the binary one.
       b[k == PrefsKind::ProtectedFile ? b.size() - 1 : b.rfind('"') - 1] ^= 0x80;
       return std::optional(b);
     }},
    {"newer version", false, [](PrefsKind k, std::string b) { return std::optional(WithVersion(k, b, 99)); }},
};

// Builds a known pair of files, damages one or both through Apply, then opens the store again and
// looks at the content and the log. The tests that loop over kDamages call Prepare for each case,
// since SetUp runs just once per test.
class PrefsDamageTest : public testing::TestWithParam<PrefsKind> {
 protected:
  void SetUp() override { Prepare(); }
  // Leaves kNewer in the main file and kOlder in the backup, in a fresh folder.
  void Prepare() {
    // Everything goes, also ".damaged" files and keys from the case before; a leftover ".damaged"
    // file would make the check for it pass by accident.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) std::filesystem::remove_all(entry);
    auto store = Open();
    Fill(*store, kOlder);
    ASSERT_TRUE(store->Flush());
    // Without this the second write would be a merge of both states, not exactly kNewer.
    store->DeleteAll();
    Fill(*store, kNewer);
    ASSERT_TRUE(store->Flush());
    main = store->Path();
    backup = main + ".bak";
    ASSERT_TRUE(std::filesystem::exists(backup));
    // Drops the lines logged while preparing, so the tests judge just the load that follows.
    log.Clear();
  }
  std::unique_ptr<rt::PrefsStore> Open() { return rt::OpenPrefsStore(GetParam(), dir.path); }
  // Damages the file in place, starting from its current bytes; no result from the damage function
  // means that the file is removed.
  void Apply(const Damage& d, const std::string& path) {
    auto bytes = d.apply(GetParam(), ReadBytes(path));
    if (bytes)
      WriteBytes(path, *bytes);
    else
      std::filesystem::remove(path);
  }

  TempFolder dir;
  LogRecorder log;
  std::string main, backup;
};

// The baseline for the damage tests: without damage the same files load with no complaint, so
// warnings seen in the other tests come from the damage.
TEST_P(PrefsDamageTest, UntouchedFilesLoadTheNewerState) {
  auto store = Open();
  EXPECT_TRUE(Same(Take(*store), kNewer)) << Describe(*store);
  EXPECT_EQ(log.Problems(), 0) << log.All();
}

// The backup holds the same complete write as the main file, so losing the
// main file loses nothing, not even the last write.
TEST_P(PrefsDamageTest, DamagedMainFileLosesNothing) {
  for (const Damage& d : kDamages) {
    if (d.sealedOnly && !IsSealed(GetParam())) continue;
    SCOPED_TRACE(d.name);
    Prepare();
    Apply(d, main);
    auto store = Open();
    EXPECT_TRUE(Same(Take(*store), kNewer)) << Describe(*store);
    EXPECT_TRUE(log.Has(LogLevel::Warning, main)) << log.All();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "loaded the backup")) << log.All();
    // A damaged file is set aside under a new name; a missing one leaves nothing to set aside.
    EXPECT_EQ(std::filesystem::exists(main + ".damaged"), std::string(d.name) != "missing");
    EXPECT_TRUE(store->IsDirty());  // the main file is written again soon

    // The next write reaches both files.
    store->SetInt("after", 1);
    ASSERT_TRUE(store->Flush());
    // Closes the store first, so that no write is pending while the files are compared.
    store.reset();
    EXPECT_EQ(ReadBytes(main), ReadBytes(backup));
    // The same damage a second time proves that the backup got the new entry too. Except in the
    // missing case, a ".damaged" file from the first time is still there, and the load has to cope
    // with that.
    Apply(d, main);
    store = Open();
    Snapshot expected = kNewer;
    expected.emplace("after", I(1));
    EXPECT_TRUE(Same(Take(*store), expected)) << Describe(*store);
  }
}

TEST_P(PrefsDamageTest, DamagedBackupIsNoticedAndWrittenAgain) {
  for (const Damage& d : kDamages) {
    if (d.sealedOnly && !IsSealed(GetParam())) continue;
    SCOPED_TRACE(d.name);
    Prepare();
    Apply(d, backup);
    auto store = Open();
    EXPECT_TRUE(Same(Take(*store), kNewer)) << Describe(*store);
    // A missing backup is worth a mere note, as the main file is intact; a backup that is there
    // but unreadable is a warning.
    EXPECT_TRUE(log.Has(std::string(d.name) == "missing" ? LogLevel::Info : LogLevel::Warning, backup)) << log.All();
    // The content is unchanged, yet the store counts as dirty. Otherwise Flush would have no
    // reason to write and the backup would stay broken.
    EXPECT_TRUE(store->IsDirty());
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(ReadBytes(main), ReadBytes(backup));
    // With the main file gone, the load can come from nothing but the backup just written.
    std::filesystem::remove(main);
    EXPECT_TRUE(Same(Take(*Open()), kNewer));
  }
}

TEST_P(PrefsDamageTest, BothFilesDamagedStartsEmpty) {
  for (const Damage& d : kDamages) {
    if (d.sealedOnly && !IsSealed(GetParam())) continue;
    SCOPED_TRACE(d.name);
    Prepare();
    Apply(d, main);
    // The backup always gets the same damage, while the main file goes through the whole table.
    // With the main file missing, the broken backup still shows that there was a save, so this is
    // an error and not a first start.
    Apply(kDamages[2], backup);  // truncated
    auto store = Open();
    EXPECT_EQ(store->Count(), 0u) << Describe(*store);
    EXPECT_TRUE(log.Has(LogLevel::Error, main)) << log.All();
    EXPECT_TRUE(log.Has(LogLevel::Error, "empty store")) << log.All();
    // Losing both files must not leave the store stuck: it takes new values, writes them and loads
    // them again.
    store->SetInt("CoinValue", 1);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(Open()->GetInt("CoinValue"), 1);
  }
}

// Only the save files are removed, so a sealed kind still finds its keys here. Keys without saves
// are no reason to complain.
TEST_P(PrefsDamageTest, MissingMainAndBackupIsAQuietFirstStart) {
  std::filesystem::remove(main);
  std::filesystem::remove(backup);
  auto store = Open();
  EXPECT_EQ(store->Count(), 0u);
  EXPECT_EQ(log.Problems(), 0) << log.All();
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PrefsDamageTest, testing::ValuesIn(kAllKinds), KindParamName);

// Runs for the two kinds that encrypt. Open takes the folder as an argument because some tests
// work with two installations or with a new folder for each case.
class SealedStoreTest : public testing::TestWithParam<PrefsKind> {
 protected:
  std::unique_ptr<rt::PrefsStore> Open(const std::string& folder) { return rt::OpenPrefsStore(GetParam(), folder); }
  TempFolder dir;
  LogRecorder log;
};

// Reads the key as hex text from the first of the two key files. A missing or damaged file makes
// the parse throw, so call it after a store has been opened in that folder.
std::string KeyHex(const std::string& folder) {
  auto doc = nlohmann::json::parse(ReadBytes(folder + "/" + rt::kPrefsKeyFileName));
  return doc["key"].get<std::string>();
}

TEST_P(SealedStoreTest, NeitherKeyNorValuesNorNamesAppearInTheClear) {
  {
    auto store = Open(dir.path);
    store->SetString("SecretKeyName", "PlainValueCanary");
    store->SetInt("CoinValue", 123456789);
    ASSERT_TRUE(store->Flush());
    store->SetString("SecretKeyName", "SecondValueCanary");  // a second flush makes a backup too
    ASSERT_TRUE(store->Flush());
  }
  const std::string hex = KeyHex(dir.path);
  ASSERT_EQ(hex.size(), 64u);
  // The 64 hex digits stand for 32 bytes. The raw form is searched for as well, since a key stored
  // as bytes would not show up in a search for its hex text.
  std::string raw(32, '\0');
  ASSERT_EQ(sodium_hex2bin(reinterpret_cast<unsigned char*>(raw.data()), raw.size(), hex.data(), hex.size(), nullptr,
                           nullptr, nullptr),
            0);
  const std::string file = dir.File(rt::PrefsFileName(GetParam()));
  // The backup gets the same search as the main file, because a leak in either one would give the
  // values away.
  for (const std::string& path : {file, file + ".bak"}) {
    SCOPED_TRACE(path);
    const std::string bytes = ReadBytes(path);
    ASSERT_FALSE(bytes.empty());
    for (const std::string& needle : {hex, raw, std::string("PlainValueCanary"), std::string("SecondValueCanary"),
                                      std::string("SecretKeyName"), std::string("CoinValue"),
                                      std::string("123456789")})
      EXPECT_EQ(bytes.find(needle), std::string::npos) << "found " << needle;
  }
  // Reading the value back shows that it really was in the files, so the searches did not pass
  // merely because nothing was stored.
  EXPECT_EQ(Open(dir.path)->GetString("SecretKeyName"), "SecondValueCanary");
}

TEST_P(SealedStoreTest, EachInstallationHasItsOwnKey) {
  TempFolder other;
  {
    auto a = Open(dir.path);
    a->SetInt("CoinValue", 5);
    ASSERT_TRUE(a->Flush());
    // Opened and closed at once, just to make this folder's key.
    Open(other.path);
  }
  EXPECT_NE(KeyHex(dir.path), KeyHex(other.path));

  // A save copied from another installation does not open, and costs no crash.
  const std::string name = rt::PrefsFileName(GetParam());
  // copy_file throws if the target exists, so this relies on the empty store above having left no
  // save file in the other folder.
  std::filesystem::copy_file(dir.File(name), other.File(name));
  log.Clear();
  auto b = Open(other.path);
  EXPECT_EQ(b->Count(), 0u);
  EXPECT_TRUE(log.Has(LogLevel::Warning, other.File(name))) << log.All();
  // The line says which key did not fit.
  EXPECT_TRUE(log.Has(LogLevel::Warning, other.File(rt::kPrefsKeyFileName))) << log.All();
}

// One copy of the key lost or damaged: the other opens the saves and restores it.
TEST_P(SealedStoreTest, OneDamagedKeyCopyIsRestoredFromTheOther) {
  const std::pair<const char*, std::function<std::optional<std::string>(std::string)>> damages[] = {
      {"lost", [](std::string) { return std::optional<std::string>(); }},
      {"one digit changed",
       [](std::string b) {
         // The search text is 8 characters long, so this lands on the first digit of the key. It
         // depends on the single space after the colon.
         size_t at = b.find("\"key\": \"") + 8;
         // The result is still a valid hex digit and always differs from the old one: '0' becomes
         // '1', anything else becomes '0'. The file stays well formed, so a check of its form
         // alone would miss the change.
         b[at] = b[at] == '0' ? '1' : '0';
         return std::optional(b);
       }},
      {"truncated", [](std::string b) { return std::optional(b.substr(0, b.size() / 2)); }},
      {"garbage", [](std::string) { return std::optional<std::string>("not a key"); }},
  };
  // Each copy is damaged in turn while the other stays intact, so neither of them may be the only
  // one that can restore the key.
  for (const char* copy : {rt::kPrefsKeyFileName, rt::kPrefsKeyTwinFileName}) {
    for (const auto& [name, damage] : damages) {
      SCOPED_TRACE(std::string(copy) + ": " + name);
      TempFolder folder;
      {
        auto store = Open(folder.path);
        store->SetInt("CoinValue", 5);
        ASSERT_TRUE(store->Flush());
      }
      const std::string keyFile = folder.File(copy);
      const std::string good = ReadBytes(keyFile);
      auto bytes = damage(good);
      if (bytes) WriteBytes(keyFile, *bytes);
      else std::filesystem::remove(keyFile);
      log.Clear();
      auto store = Open(folder.path);
      EXPECT_EQ(store->GetInt("CoinValue"), 5);
      EXPECT_TRUE(log.Has(bytes ? LogLevel::Warning : LogLevel::Info, keyFile)) << log.All();
      // The restored copy must match the old one byte for byte, not merely hold a key that works.
      EXPECT_EQ(ReadBytes(keyFile), good);
    }
  }
}

TEST_P(SealedStoreTest, BothKeyCopiesLostOrDamagedStartsEmptyAndKeepsTheOldFiles) {
  for (const char* keyDamage : {"lost", "damaged"}) {
    SCOPED_TRACE(keyDamage);
    TempFolder folder;
    {
      auto store = Open(folder.path);
      store->SetInt("CoinValue", 5);
      ASSERT_TRUE(store->Flush());
    }
    const std::string keyFile = folder.File(rt::kPrefsKeyFileName);
    const std::string twinFile = folder.File(rt::kPrefsKeyTwinFileName);
    // The damaged form is still valid JSON but has a key of 3 characters in place of 64, so it
    // must be refused for its content and not for its syntax.
    for (const std::string& f : {keyFile, twinFile}) {
      if (std::string(keyDamage) == "lost")
        std::filesystem::remove(f);
      else
        WriteBytes(f, "{\"format\": \"tilescape-prefs-key\", \"version\": 2, \"key\": \"abc\"}");
    }
    log.Clear();
    auto store = Open(folder.path);
    EXPECT_EQ(store->Count(), 0u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "empty store")) << log.All();
    // Without the key the save cannot be opened, but it is kept under another name and not
    // overwritten by the new store.
    EXPECT_TRUE(std::filesystem::exists(folder.File(rt::PrefsFileName(GetParam())) + ".damaged"));
    // Lost key files leave nothing to name in the log or to set aside, so these checks apply to
    // damaged ones alone.
    if (std::string(keyDamage) == "damaged") {
      EXPECT_TRUE(log.Has(LogLevel::Error, keyFile)) << log.All();
      EXPECT_TRUE(log.Has(LogLevel::Error, twinFile)) << log.All();
      EXPECT_TRUE(std::filesystem::exists(keyFile + ".damaged"));
    }
    store->SetInt("CoinValue", 6);
    ASSERT_TRUE(store->Flush());
    store.reset();
    // Proves that the new key was stored too: a key held just in memory would make this second
    // open fail.
    EXPECT_EQ(Open(folder.path)->GetInt("CoinValue"), 6);
  }
}

INSTANTIATE_TEST_SUITE_P(Sealed, SealedStoreTest,
                         testing::Values(PrefsKind::ProtectedPrefs, PrefsKind::ProtectedFile), KindParamName);

// Sealed values moved between entries are caught, not read as the other entry's value.
TEST(ProtectedPrefsFile, SwappedSealedValuesAreCaught) {
  TempFolder dir;
  LogRecorder log;
  {
    auto store = rt::OpenPrefsStore(PrefsKind::ProtectedPrefs, dir.path);
    store->SetInt("CoinValue", 10);
    store->SetInt("RandomBoxDress", 99999);
    ASSERT_TRUE(store->Flush());
  }
  const std::string path = dir.File(rt::PrefsFileName(PrefsKind::ProtectedPrefs));
  auto doc = nlohmann::json::parse(ReadBytes(path));
  auto& entries = doc["entries"];
  ASSERT_EQ(entries.size(), 2u);
  auto first = entries.begin(), second = std::next(entries.begin());
  // Both values are still correctly sealed and only their places have changed. If a seal did not
  // depend on the entry it belongs to, CoinValue would now read 99999.
  std::swap(first.value(), second.value());
  WriteBytes(path, doc.dump(1));

  auto store = rt::OpenPrefsStore(PrefsKind::ProtectedPrefs, dir.path);
  EXPECT_EQ(store->GetInt("CoinValue"), 10);  // the backup
  EXPECT_EQ(store->GetInt("RandomBoxDress"), 99999);
  EXPECT_TRUE(log.Has(LogLevel::Warning, path)) << log.All();
}

// Each entry is sealed on its own, and the set of them as a whole: an entry
// deleted from the file (a "reward already paid" flag) is damage, not a default.
TEST(ProtectedPrefsFile, ADeletedEntryIsDamage) {
  TempFolder dir;
  LogRecorder log;
  {
    auto store = rt::OpenPrefsStore(PrefsKind::ProtectedPrefs, dir.path);
    store->SetInt("CoinValue", 1000);
    store->SetBool("Tutorial.GetMoneyRewardAlready", true);
    ASSERT_TRUE(store->Flush());
  }
  const std::string path = dir.File(rt::PrefsFileName(PrefsKind::ProtectedPrefs));
  // Removes the first entry in key order. Names are not readable in this file, so which of the two
  // goes is not known, and the checks below hold for either. The entry that stays is untouched and
  // still valid by itself.
  auto dropOne = [](const std::string& file) {
    auto doc = nlohmann::json::parse(ReadBytes(file));
    auto& entries = doc["entries"];
    ASSERT_EQ(entries.size(), 2u);
    entries.erase(entries.begin());
    WriteBytes(file, doc.dump(1));
  };
  dropOne(path);
  {
    auto store = rt::OpenPrefsStore(PrefsKind::ProtectedPrefs, dir.path);
    EXPECT_EQ(store->Count(), 2u) << Describe(*store);
    EXPECT_TRUE(store->GetBool("Tutorial.GetMoneyRewardAlready"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, path)) << log.All();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "set of entries")) << log.All();
  }
  // Both files short of an entry: refused, not loaded with the entry missing.
  dropOne(path);
  // Both calls find two entries, as dropOne requires: the store above was dirty after loading the
  // backup and wrote the main file again when it closed.
  dropOne(path + ".bak");
  log.Clear();
  auto store = rt::OpenPrefsStore(PrefsKind::ProtectedPrefs, dir.path);
  EXPECT_EQ(store->Count(), 0u) << Describe(*store);
  EXPECT_TRUE(log.Has(LogLevel::Error, path)) << log.All();
}

}  // namespace
