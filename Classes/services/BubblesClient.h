#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "services/AwaitedCallback.h"
#include "services/Pictures.h"
#include "services/SocialTypes.h"

namespace engine {
class Image;
class Node;
class Sprite;
}  // namespace engine

/// The social-network client. Login, sharing and sending app requests go through the app's Java side, the rest straight
/// to the Graph API. Callbacks run on the game thread, and may outlive the screen that passed them.
class BubblesClient : public engine::Object {
public:
    using ResultCallback = std::function<void(const fbEErrorCode&)>;
    using LoginStatusCallback = std::function<void(const fbELoginStatus&)>;
    using SentRequestCallback = std::function<void(const fbSSendRequest&, const fbEErrorCode&)>;
    using RequestsCallback = std::function<void(const std::vector<fbSRequest>&, const fbEErrorCode&)>;
    using UserInfoCallback = std::function<void(const fbSBasicUserInfo&, const fbEErrorCode&)>;
    using FriendsCallback = std::function<void(const std::vector<fbSFriendsList>&)>;
    using ScoresCallback = std::function<void(const std::vector<buSFriendsScoreForLevel>&)>;
    using SpriteCallback = std::function<void(engine::Sprite*)>;
    using ImageCallback = std::function<void(const engine::Image*)>;

    static BubblesClient* getInstance();

    bool buHasInternetConnection();
    bool buisInstallFromUpdate();
    /// Dims the running scene and blocks its input, or undoes that.
    void SetRunningSceneEnabled(bool enabled);

    // Logging in. A login or a permission check answers when the Java side does, and only to the newest callback;
    // logging out and the logged-in test answer before they return. A Java method that is missing answers failure.
    void fbLogin(const std::string& permissions, const ResultCallback& callback);
    /// As fbLogin(), with every code but success turned into plain failure.
    void fbLoginWrapper(const std::string& permissions, const ResultCallback& callback);
    void fbCheckPublishPermission(const ResultCallback& callback);
    void fbLogout(const ResultCallback& callback);
    void fbIsLoggedIn(const LoginStatusCallback& callback);
    /// The token that the Java side gives; empty when it gives none, or one longer than any real token.
    std::string fbAccessToken();
    std::string fbAppId();

    // Sharing. Nothing comes back.
    void fbShare(const std::string& message, const std::string& description, const std::string& pictureUrl,
                 const buSGraphActionStory& story);
    void fbShare(int score);

    // App requests.
    /// `data` and `objectId` may be null. Answers in a later frame, and only to the newest callback.
    void fbSendRequestToFriends(const std::string& title, const std::string& message, const char* data,
                                fbERequestType type, const char* objectId, fbERequestFilter filter,
                                const std::vector<fbSFriendsList>& firstFriends,
                                const std::vector<fbSFriendsList>& secondFriends, const SentRequestCallback& callback);
    void fbInviteFriends(const std::string& title, const std::string& message, const SentRequestCallback& callback);
    /// The requests that the Java side reports as opened.
    std::vector<std::string> GetNotifiedRequestIds();

    // The Graph API. Each callback runs exactly once; that is before the call returns when the reply is cached or the
    // request cannot be made. A failure gives an empty list, an empty record or null.
    void fbGetMyBasicUserInfo(const UserInfoCallback& callback);
    void fbGetBasicUserInfo(const std::string& userId, const UserInfoCallback& callback);
    /// The friends who can be invited.
    void fbGetFriends(const FriendsCallback& callback);
    void fbGetPlayingFriends(const FriendsCallback& callback);
    void buGetFriendsHighScores(const ScoresCallback& callback);
    void fbUploadFeed(const fbSFeedData& feed, const ResultCallback& callback);
    void fbPublishScore(int score);
    void fbGetRequests(const RequestsCallback& callback);
    void fbDeleteRequest(const std::string& requestId, const ResultCallback& callback);
    void fbDeleteBatchRequest(const std::vector<std::string>& requestIds, const ResultCallback& callback);
    void fbGetMyProfileImage(fbEProfileImageType type, const SpriteCallback& callback);
    /// However many ask for one picture while it is under way, it is fetched and decoded once; and once nobody that
    /// asked wants it (`isPictureWanted`, asked at the start of a frame), it is no longer decoded, and the callbacks
    /// are given null.
    void fbGetFriendProfileImage(const std::string& userId, fbEProfileImageType type, const SpriteCallback& callback,
                                 IsPictureWanted isPictureWanted = {});
    /// The image lasts only as long as the callback runs.
    void buGetImageFromUrl(const std::string& url, const ImageCallback& callback, IsPictureWanted isPictureWanted = {});

    // The Java side's answers, which may be posted from any thread.
    static void PostLoginResult(bool success);
    static void PostPermissionGranted();
    static void PostRequestSent(fbSSendRequest request);
    static void PostRequestFailed();

private:
    void CheckLoginChanged();
    void CheckPermissionChanged();
    void CheckReqChanged();

    AwaitedCallback<ResultCallback> loginCallback;
    AwaitedCallback<ResultCallback> permissionsCallback;
    AwaitedCallback<SentRequestCallback> reqCallback;
    engine::RefPtr<engine::Node> bgLayer;
};
