/*
 * Stored percentages become sound levels here through one table that pairs each settings key with
 * a kind of sound, used both when loading and when changing a volume. A fresh start works from a
 * separate list of progress keys and leaves the volumes alone.
 */
#include "defs/GrownUpsSettings.h"

#include <algorithm>
#include <string_view>

#include "defs/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/services/KeyValueStore.h"

namespace {

using Volume = eng::AudioEngine::Volume;

struct VolumeKey {
  const char* key;
  Volume kind;
};
constexpr VolumeKey kVolumeKeys[] = {
    {kKeyVolMusic, Volume::Music}, {kKeyVolEffects, Volume::Effects}, {kKeyVolVoice, Volume::Voice}};

// The spoken lines of the pack: the praise, the happy cry and every instruction.
constexpr std::string_view kVoicePrefixes[] = {"m_random_", "m_happy_", "m_say_"};

// What a fresh start clears, besides the bought items.
constexpr const char* kProgressKeys[] = {kKeyCoin,           kKeyPendingCoins, kKeyLevel,
                                         kKeyBonusesClaimed, kKeyBonusCounter, kKeyBonusDay};

// Dividing by a double keeps the fraction: 70 gives 0.7, where integer division would give 0.
// Out-of-range values are clamped first, so 250 gives 1.0.
double level(std::int32_t percent) { return std::clamp(percent, 0, kFullVolume) / double(kFullVolume); }

}  // namespace

bool isVoiceLine(const std::string& file) {
  return std::any_of(std::begin(kVoicePrefixes), std::end(kVoicePrefixes),
                     [&](std::string_view prefix) { return std::string_view(file).starts_with(prefix); });
}

void applyStoredVolumes() {
  eng::Engine& e = eng::engine();
  e.audio().setVoiceTest(isVoiceLine);
  for (const VolumeKey& v : kVolumeKeys)
    e.audio().setVolume(v.kind, level(e.store().getInteger(v.key, kFullVolume)));
}

void storeVolume(const char* key, std::int32_t percent) {
  eng::Engine& e = eng::engine();
  percent = std::clamp(percent, 0, kFullVolume);
  e.store().setInteger(key, percent);
  // Compares the text, not the pointers. A key outside the table is still stored above but changes
  // no volume.
  for (const VolumeKey& v : kVolumeKeys)
    if (std::string_view(key) == v.key) e.audio().setVolume(v.kind, level(percent));
}

void startAgain(eng::KeyValueStore& store) {
  eng::KeyValueStore::Transaction clear;
  // Only keys listed by storedKeys() are visited, so a new progress key must be there as well as
  // in kProgressKeys.
  for (const std::string& key : storedKeys()) {
    const bool progress = isItemKey(key) || std::any_of(std::begin(kProgressKeys), std::end(kProgressKeys),
                                                        [&](const char* k) { return key == k; });
    if (progress) clear.push_back({eng::KeyValueStore::Write::Kind::Set, key, 0});
  }
  store.commit(clear);
}
