#pragma once

#include <string>
#include <vector>

// The records and codes that pass between the screens and the social-network client.

/// The result of an operation. The three codes in between come only from a request for user info.
enum class fbEErrorCode { Failure = 0, TokenExpired = 1, AppNotInstalled = 2, TokenInvalid = 3, Success = 4 };

enum class fbELoginStatus { LoggedIn = 0, NotLoggedIn = 1 };

enum class fbEProfileImageType { Square = 0, Small = 1, Normal = 2, Large = 3 };

enum class fbEGender { Male = 0, Female = 1, Other = 2 };

enum class fbERequestType { Turn = 0, Send = 1, AskFor = 2, None = 3 };

/// Which friends the request dialog offers.
enum class fbERequestFilter { None = 0, AppUsers = 1, AppNonUsers = 2 };

constexpr fbEErrorCode ResultOf(bool success) {
    return success ? fbEErrorCode::Success : fbEErrorCode::Failure;
}

// The social network's words for these values. A value outside its enumeration has the empty word as a picture size,
// and null otherwise.
const char* NameOf(fbEProfileImageType size);
const char* NameOf(fbERequestType type);
const char* NameOf(fbERequestFilter filter);

/// The story that a shared score belongs to.
struct buSGraphActionStory {
    std::string appNamespace;
    std::string action;
    std::string objectType;
};

struct fbSBasicUserInfo {
    std::string id;
    std::string firstName;
    std::string lastName;
    std::string locale;
    std::string name;
    std::string userName;
    fbEGender gender = fbEGender::Other;
};

/// One friend.
struct fbSFriendsList {
    std::string id;
    std::string name;
};

struct buSFriendsScoreForLevel {
    std::string userId;
    std::string userName;
    int score = 0;
};

/// A post to the player's feed.
struct fbSFeedData {
    std::string link;
    std::string picture;
    std::string name;
    std::string caption;
    std::string description;
    std::string message;
};

/// An app request that the player has sent.
struct fbSSendRequest {
    std::vector<std::string> recipientIds;
    std::string requestId;
};

/// An app request that waits for the player.
struct fbSRequest {
    std::string fromId;
    std::string toId;
    /// The sender's first name, cut short enough for a list.
    std::string fromName;
    std::string toName;
    std::string data;
    std::string requestId;
    std::string objectId;
    fbERequestType actionType = fbERequestType::None;
};
