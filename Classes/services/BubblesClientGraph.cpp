// The client's requests to the Graph API.
#include <cJSON.h>
#include <fmt/core.h>

#include <memory>

#include "services/BubblesClient.h"
#include "services/GraphReplies.h"
#include "services/HostSettings.h"
#include "services/Pictures.h"
#include "services/RequestWrapper.h"
#include "services/UrlEncoding.h"

using namespace engine;

namespace {

// The Graph API's own word for the owner of the access token. User ids are compared with it to
// decide whether a URL must carry the token.
constexpr const char* kPlayerId = "me";
constexpr bool kCached = true;
constexpr bool kUncached = false;

/// Fills a path, a query or a form body. Values come from replies and from the player, so each one is escaped.
template <class... Values>
std::string Fill(std::string_view pattern, const Values&... values) {
    // Only the values are escaped, not the pattern: a value "a&b" goes in as "a%26b" and cannot
    // start a parameter of its own. The pattern is a run-time argument, so its placeholders are
    // not checked against the values at compile time.
    return fmt::format(fmt::runtime(pattern), PercentEncode(values)...);
}

template <class... Values>
std::string GraphUrl(std::string_view pattern, const Values&... values) {
    return HostSettings::GraphUrl(Fill(pattern, values...));
}

/// Fetches a list for a callback that takes no result code: a failure gives it an empty list.
template <class Item>
void FetchList(const std::string& url, bool useCache, std::vector<Item> (*read)(const Dictionary*),
               const std::function<void(const std::vector<Item>&)>& callback) {
    // On failure the reader is given null in place of the reply, so each reader passed in must
    // turn null into an empty list.
    const auto onReply = [read, callback](Dictionary* reply, bool error) { callback(read(error ? nullptr : reply)); };
    RequestWrapper::sendRequestHandleJson(url, onReply, useCache);
}

// Judges success by the error flag alone and ignores the reply's text. The callback may be empty,
// as it is for fbPublishScore().
void PostForm(const std::string& url, const std::string& form, const BubblesClient::ResultCallback& callback) {
    const auto onReply = [callback](const std::string&, bool error) {
        if (callback) callback(ResultOf(!error));
    };
    RequestWrapper::sendRequest(url, onReply, kUncached, HttpMethod::Post, form);
}

// Builds the JSON for one batch call. Id 12 with token T gives
// [{"method":"DELETE","relative_url":"12?access_token=T"}], and no ids give [].
std::string DeletionBatch(const std::vector<std::string>& requestIds, const std::string& token) {
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> batch(cJSON_CreateArray(), cJSON_Delete);
    for (const std::string& requestId : requestIds) {
        cJSON* item = cJSON_CreateObject();
        // From here the array owns the item, and deleting the batch frees it too; it must not be
        // deleted separately.
        cJSON_AddItemToArray(batch.get(), item);
        cJSON_AddStringToObject(item, "method", "DELETE");
        cJSON_AddStringToObject(item, "relative_url", Fill("{}?access_token={}", requestId, token).c_str());
    }
    const std::unique_ptr<char, decltype(&cJSON_free)> text(cJSON_PrintUnformatted(batch.get()), cJSON_free);
    // Printing gives null when memory runs out. Otherwise the text is copied into the returned
    // string before its buffer is freed.
    return text ? text.get() : "";
}

}  // namespace

void BubblesClient::fbGetMyBasicUserInfo(const UserInfoCallback& callback) {
    fbGetBasicUserInfo(kPlayerId, callback);
}

void BubblesClient::fbGetBasicUserInfo(const std::string& userId, const UserInfoCallback& callback) {
    // "me" means nothing without a token, so only that form carries one; another user is looked up
    // by id alone.
    const std::string url =
        userId == kPlayerId ? GraphUrl("//me?access_token={}", fbAccessToken()) : GraphUrl("//{}", userId);
    const auto onReply = [callback](Dictionary* reply, bool error) {
        if (error) {
            // The reply is read even on an error, because the code to report is taken from it.
            callback({}, GraphReplies::ReadErrorCode(reply));
        } else {
            callback(GraphReplies::ReadUserInfo(reply), fbEErrorCode::Success);
        }
    };
    RequestWrapper::sendRequestHandleJson(url, onReply, kCached);
}

void BubblesClient::fbGetFriends(const FriendsCallback& callback) {
    const std::string url = GraphUrl("//v2.0/me/invitable_friends?access_token={}", fbAccessToken());
    FetchList(url, kCached, GraphReplies::ReadFriends, callback);
}

void BubblesClient::fbGetPlayingFriends(const FriendsCallback& callback) {
    const std::string url = GraphUrl("//v2.2/me/friends?access_token={}", fbAccessToken());
    FetchList(url, kCached, GraphReplies::ReadFriends, callback);
}

void BubblesClient::buGetFriendsHighScores(const ScoresCallback& callback) {
    const std::string appId = fbAppId();
    const std::string url = GraphUrl("//v2.2/{}/scores?access_token={}", appId, fbAccessToken());
    // Uncached, unlike the friend lists, so each call asks for the scores anew.
    FetchList(url, kUncached, GraphReplies::ReadScores, callback);
}

void BubblesClient::fbUploadFeed(const fbSFeedData& feed, const ResultCallback& callback) {
    const std::string form = Fill("caption={}&message={}&description={}&name={}&picture={}&link={}", feed.caption,
                                  feed.message, feed.description, feed.name, feed.picture, feed.link);
    // The token goes in the URL and the post's fields in the form body, each value escaped on its
    // own.
    PostForm(GraphUrl("//me/feed?access_token={}", fbAccessToken()), form, callback);
}

void BubblesClient::fbPublishScore(int score) {
    // An int needs no escaping, so the form is formatted directly.
    PostForm(GraphUrl("//v2.2/me/scores?access_token={}", fbAccessToken()), fmt::format("score={}", score), nullptr);
}

void BubblesClient::fbGetRequests(const RequestsCallback& callback) {
    const std::string url =
        GraphUrl("//me/apprequests?fields=id,to,data,from,action_type,object.id&access_token={}", fbAccessToken());
    RequestWrapper::sendRequestHandleJson(url, [callback](Dictionary* reply, bool error) {
        // On failure the callback gets an empty list together with the failure code, so it can
        // tell that from having no requests.
        callback(GraphReplies::ReadRequests(error ? nullptr : reply), ResultOf(!error));
    });
}

void BubblesClient::fbDeleteRequest(const std::string& requestId, const ResultCallback& callback) {
    const std::string url = GraphUrl("//{}?access_token={}", requestId, fbAccessToken());
    // Goes by the reply's text and not by the error flag: exactly "true" is success, and any other
    // text, even an empty one, is failure.
    const auto onReply = [callback](const std::string& reply, bool) { callback(ResultOf(reply == "true")); };
    RequestWrapper::sendRequest(url, onReply, kUncached, HttpMethod::Delete);
}

void BubblesClient::fbDeleteBatchRequest(const std::vector<std::string>& requestIds, const ResultCallback& callback) {
    const std::string token = fbAccessToken();
    // The token inside the batch is escaped twice, once in each relative_url and again with the
    // whole batch, where "%" becomes "%25". Decoding the form undoes one layer and leaves each
    // relative_url properly escaped. The result tells whether the batch call went through, not
    // whether each deletion did.
    PostForm(GraphUrl("/"), Fill("access_token={}&batch={}", token, DeletionBatch(requestIds, token)), callback);
}

void BubblesClient::fbGetMyProfileImage(fbEProfileImageType type, const SpriteCallback& callback) {
    fbGetFriendProfileImage(kPlayerId, type, callback);
}

void BubblesClient::fbGetFriendProfileImage(const std::string& userId, fbEProfileImageType type,
                                            const SpriteCallback& callback, IsPictureWanted isPictureWanted) {
    // An empty id would leave a URL that names no user, so null is given at once and nothing is
    // fetched.
    if (userId.empty()) {
        callback(nullptr);
        return;
    }
    const std::string url = userId == kPlayerId
                                ? GraphUrl("//me/picture?type={}&access_token={}", NameOf(type), fbAccessToken())
                                : GraphUrl("//{}/picture?type={}", userId, NameOf(type));
    // The id is captured by value, as the picture may come after the caller's string is gone. The
    // sprite is made inside the callback because the image does not outlast it.
    FetchShownPicture(
        url, [userId, callback](const Image* image) { callback(image ? SpriteOfPicture(*image, userId) : nullptr); },
        std::move(isPictureWanted));
}

void BubblesClient::buGetImageFromUrl(const std::string& url, const ImageCallback& callback,
                                      IsPictureWanted isPictureWanted) {
    FetchShownPicture(url, callback, std::move(isPictureWanted));
}
