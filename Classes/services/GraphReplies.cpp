/*
 * Turns parsed JSON replies into plain structs whose strings are copies, so the results outlive
 * the reply. Member does the lookups and passes a null object on as null, so readers can go down
 * nested objects without checks of their own, and Text and Number end such a chain with an empty
 * string or 0. The list readers share Items, which picks the objects out of the data array;
 * ReadRequests alone then drops incomplete ones.
 */
#include "services/GraphReplies.h"

#include <algorithm>
#include <optional>

#include "engine/core/Utf8.h"
#include "shared/JsonValues.h"

using namespace engine;

namespace {

constexpr int kSubcodeTokenExpired = 463;
constexpr int kSubcodeAppNotInstalled = 458;
constexpr int kSubcodeTokenInvalid = 467;

constexpr std::size_t kMaxSenderNameBytes = 10;

template <class T>
const T* Member(const Dictionary* object, std::string_view key) {
    return object ? object->get<T>(key) : nullptr;
}

std::string Text(const Dictionary* object, std::string_view key) {
    const String* text = Member<String>(object, key);
    return text ? text->getValue() : "";
}

// A missing number and a real 0 look alike to the caller: an error without a subcode falls to the
// default case of ReadErrorCode.
int Number(const Dictionary* object, std::string_view key) {
    const JsonNumber* number = Member<JsonNumber>(object, key);
    return number ? number->getIntValue() : 0;
}

/// The objects in the reply's list.
std::vector<const Dictionary*> Items(const Dictionary* reply) {
    std::vector<const Dictionary*> items;
    const Array* data = Member<Array>(reply, "data");
    // A reply with no list ends the loop before its first round. The pointers collected belong to
    // the reply, so they hold only while it lives.
    for (int index = 0; data && index < data->count(); ++index) {
        if (const Dictionary* item = data->at<Dictionary>(index)) items.push_back(item);
    }
    return items;
}

fbEGender GenderNamed(std::string_view name) {
    if (name == "male") return fbEGender::Male;
    return name == "female" ? fbEGender::Female : fbEGender::Other;
}

fbERequestType RequestTypeNamed(std::string_view name) {
    for (const fbERequestType type : {fbERequestType::AskFor, fbERequestType::Turn, fbERequestType::Send}) {
        if (name == NameOf(type)) return type;
    }
    return fbERequestType::None;
}

/// The first word of a name, cut to length between two characters.
std::string ShortName(const std::string& name) {
    // With no space, find gives npos, the largest value, so the size or the byte limit decides.
    std::size_t length = std::min({name.find(' '), name.size(), kMaxSenderNameBytes});
    // The index may equal the name's size, where a std::string holds a zero byte, which ends the
    // loop. With nine ASCII letters and then a two-byte letter, the limit of 10 falls on that
    // letter's second byte, so length drops to 9 and the half letter is left out.
    while (length > 0 && isUtf8Continuation(name[length])) {
        --length;
    }
    return name.substr(0, length);
}

std::optional<fbSRequest> ReadRequest(const Dictionary* item) {
    const Dictionary* from = Member<Dictionary>(item, "from");
    const Dictionary* to = Member<Dictionary>(item, "to");
    const Dictionary* object = Member<Dictionary>(item, "object");
    // A request without an object passes, but an object that is there needs a string id. The
    // sender's own id and name are not checked, and come out empty when missing.
    if (!Member<String>(item, "id") || !from || (object && !Member<String>(object, "id"))) return std::nullopt;
    return fbSRequest{
        .fromId = Text(from, "id"),
        .toId = Text(to, "id"),
        .fromName = ShortName(Text(from, "name")),
        .toName = Text(to, "name"),
        .data = Text(item, "data"),
        .requestId = Text(item, "id"),
        .objectId = Text(object, "id"),
        .actionType = RequestTypeNamed(Text(item, "action_type")),
    };
}

}  // namespace

fbSBasicUserInfo GraphReplies::ReadUserInfo(const Dictionary* reply) {
    return {
        .id = Text(reply, "id"),
        .firstName = Text(reply, "first_name"),
        .lastName = Text(reply, "last_name"),
        .locale = Text(reply, "locale"),
        .name = Text(reply, "name"),
        .userName = Text(reply, "username"),
        .gender = GenderNamed(Text(reply, "gender")),
    };
}

fbEErrorCode GraphReplies::ReadErrorCode(const Dictionary* reply) {
    switch (Number(Member<Dictionary>(reply, "error"), "error_subcode")) {
        case kSubcodeTokenExpired:
            return fbEErrorCode::TokenExpired;
        case kSubcodeAppNotInstalled:
            return fbEErrorCode::AppNotInstalled;
        case kSubcodeTokenInvalid:
            return fbEErrorCode::TokenInvalid;
        default:
            return fbEErrorCode::Failure;
    }
}

std::vector<fbSFriendsList> GraphReplies::ReadFriends(const Dictionary* reply) {
    std::vector<fbSFriendsList> friends;
    for (const Dictionary* item : Items(reply)) {
        friends.push_back({Text(item, "id"), Text(item, "name")});
    }
    return friends;
}

std::vector<buSFriendsScoreForLevel> GraphReplies::ReadScores(const Dictionary* reply) {
    std::vector<buSFriendsScoreForLevel> scores;
    for (const Dictionary* item : Items(reply)) {
        const Dictionary* user = Member<Dictionary>(item, "user");
        // A score whose user is missing stays in the list, with an empty id and name.
        scores.push_back({Text(user, "id"), Text(user, "name"), Number(item, "score")});
    }
    return scores;
}

std::vector<fbSRequest> GraphReplies::ReadRequests(const Dictionary* reply) {
    std::vector<fbSRequest> requests;
    for (const Dictionary* item : Items(reply)) {
        if (auto request = ReadRequest(item)) requests.push_back(std::move(*request));
    }
    return requests;
}
