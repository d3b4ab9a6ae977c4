#pragma once

#include <vector>

#include "engine/core/Values.h"
#include "services/SocialTypes.h"

// Readers of the Graph API's replies. A reply may be null, and a value of an unexpected type counts as missing. Lists
// hold the first page only.
namespace GraphReplies {

fbSBasicUserInfo ReadUserInfo(const engine::Dictionary* reply);
/// Why a request for user info failed.
fbEErrorCode ReadErrorCode(const engine::Dictionary* reply);

std::vector<fbSFriendsList> ReadFriends(const engine::Dictionary* reply);
std::vector<buSFriendsScoreForLevel> ReadScores(const engine::Dictionary* reply);
/// Leaves out a request that lacks its id, its sender or the id of its object.
std::vector<fbSRequest> ReadRequests(const engine::Dictionary* reply);

}  // namespace GraphReplies
