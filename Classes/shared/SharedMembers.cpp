/*
 * Reads and writes the player's settings directly in the key-value store, with no copy held in
 * SharedMembers, so a getter sees the latest value set. Setters share two helpers that write and
 * then flush.
 */
#include "shared/SharedMembers.h"

#include "engine/platform/KeyValueStore.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

void SaveFlag(const char* key, bool value) {
    KeyValueStore::instance().setBool(key, value);
    KeyValueStore::instance().flush();
}

void SaveNumber(const char* key, int value) {
    KeyValueStore::instance().setInt(key, value);
    KeyValueStore::instance().flush();
}

}  // namespace

bool SharedMembers::GetIfSound() const {
    // The default must agree with the one listed in StoreKeys.h. A player who has never touched
    // the setting hears sound.
    return KeyValueStore::instance().getBool(StoreKeys::kIsSound, true);
}

void SharedMembers::SetIfSound(bool on) {
    SaveFlag(StoreKeys::kIsSound, on);
}

bool SharedMembers::GetIfMusic() const {
    return KeyValueStore::instance().getBool(StoreKeys::kIsMusic, true);
}

void SharedMembers::SetIfMusic(bool on) {
    SaveFlag(StoreKeys::kIsMusic, on);
}

int SharedMembers::GetCurrGameType() const {
    // An absent key reads as type 1, not 0.
    return KeyValueStore::instance().getInt(StoreKeys::kCurrGameType, 1);
}

void SharedMembers::SetCurrGameType(int type) {
    SaveNumber(StoreKeys::kCurrGameType, type);
}

int SharedMembers::GetCurrentOpenLevel() const {
    return KeyValueStore::instance().getInt(StoreKeys::kCurrentOpenLevel, 1);
}

void SharedMembers::SetCurrentOpenLevel(int level) {
    SaveNumber(StoreKeys::kCurrentOpenLevel, level);
}
