/*
 * Holds one boost's count in memory and moves it to and from the key-value store as JSON text.
 * Load passes what it finds through SetCount, so the observer hears a stored count in the same way
 * as a set one. SetCount leaves the store alone, so a change lasts beyond this object only after
 * Save.
 */
#include "board/Boost.h"

#include "engine/platform/KeyValueStore.h"
#include "shared/JsonDictionaryConverter.h"
#include "shared/StoreKeys.h"

using namespace engine;

namespace {

constexpr const char* kCountField = "count";
constexpr const char* kAvailableField = "avail";

}  // namespace

Boost::Boost(BoostTypes type, ICountChanged* observer, std::string key)
    : m_eType(type), m_oObserver(observer), m_sKey(std::move(key)) {}

Boost::Boost(BoostTypes type, ICountChanged* observer)
    : Boost(type, observer, StoreKeys::BoostStock(static_cast<int>(type))) {}

void Boost::SetCount(int count) {
    m_nCount = count;
    if (m_oObserver) m_oObserver->OnCountChanged(this, count);
}

bool Boost::Load() {
    const std::string text = KeyValueStore::instance().getString(m_sKey);
    if (text.empty()) return false;

    const Dictionary* fields = JsonDictionaryConverter::sharedConverter()->dictionaryFrom(text.c_str());
    const JsonNumber* count = fields ? fields->get<JsonNumber>(kCountField) : nullptr;
    // A null dictionary or a missing count falls back to the current count, so the observer is
    // still called and Load still answers true.
    SetCount(count ? count->getIntValue() : m_nCount);
    return true;
}

void Boost::Save() const {
    Dictionary* fields = Dictionary::create();
    fields->set(kCountField, JsonNumber::create(m_nCount));
    // Part of the stored form, though no boost is ever unavailable.
    fields->set(kAvailableField, Bool::create(true));

    KeyValueStore& store = KeyValueStore::instance();
    store.setString(m_sKey, JsonDictionaryConverter::sharedConverter()->strFrom(fields));
    store.flush();
}
