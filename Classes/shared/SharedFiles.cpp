/*
 * Picks the atlas names that depend on the colour-blind setting, which is read from the store at
 * each call.
 */
#include "shared/SharedFiles.h"

#include "engine/core/Immortal.h"
#include "engine/platform/KeyValueStore.h"
#include "shared/StoreKeys.h"

namespace {

bool IsColorBlind() {
    return engine::KeyValueStore::instance().getBool(StoreKeys::kColorBlind);
}

}  // namespace

SharedFiles* SharedFiles::getInstance() {
    return &engine::immortal<SharedFiles>();
}

// This getter and the plist's must test the same setting, so that the frames match the picture
// they are cut from.
const char* SharedFiles::GetBubblesImage() const {
    return IsColorBlind() ? "bubble_animations_l320_480_wm.png" : "bubble_animations_l320_480.png";
}

const char* SharedFiles::GetBubblesPlist() const {
    return IsColorBlind() ? "bubble_animations_l320_480_wm.plist" : "bubble_animations_l320_480.plist";
}

const char* SharedFiles::GetBlastsImage() const {
    return IsColorBlind() ? GetBubblesImage() : "ptc_sp.png";
}

const char* SharedFiles::GetBlastsPlist() const {
    return GetBubblesPlist();
}
