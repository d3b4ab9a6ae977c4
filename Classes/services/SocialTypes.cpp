#include "services/SocialTypes.h"

#include <initializer_list>

namespace {

template <class Enum>
const char* WordAt(Enum value, std::initializer_list<const char*> words, const char* otherwise) {
    const auto index = static_cast<std::size_t>(value);
    return index < words.size() ? std::data(words)[index] : otherwise;
}

}  // namespace

const char* NameOf(fbEProfileImageType size) {
    return WordAt(size, {"square", "small", "normal", "large"}, "");
}

const char* NameOf(fbERequestType type) {
    return WordAt(type, {"turn", "send", "askfor", ""}, nullptr);
}

const char* NameOf(fbERequestFilter filter) {
    return WordAt(filter, {"", "app_users", "app_non_users"}, nullptr);
}
