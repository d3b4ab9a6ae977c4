// The client's dealings with the app's Java side: logging in, sharing and sending app requests.
#include "services/BubblesClient.h"

#include <fmt/format.h>

#include <atomic>

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/scene/Director.h"
#include "engine/scene/InputDispatcher.h"
#include "services/JavaMethods.h"
#include "services/Mailbox.h"
#include "services/TokenMask.h"

using namespace engine;

namespace {

// Black at 170 of 255, about two thirds opaque, so the scene still shows through.
constexpr Rgba kDimColor{0, 0, 0, 170};
constexpr int kDimZOrder = 100;
/// Of the ids of the requests that the player has opened, which come from the social network.
constexpr std::size_t kMostLoggedIdBytes = 1024;

struct LoginOutcome {
    bool loginSuccess;
};

struct RequestOutcome {
    bool reqSuccess;
    fbSSendRequest reqReq;
};

// The Post methods fill these from whatever thread the Java side answers on. The Check methods
// empty them on the game thread, once a frame while a callback is waiting.
Mailbox<LoginOutcome> loginChanged;
Mailbox<RequestOutcome> reqChanged;
std::atomic<bool> pemissionChanged = false;

// Ids are joined without spaces or quotes: 12 and 34 give "[12,34]", and no friends give "[]". The
// views point into `friends`, which outlives them.
std::string IdList(const std::vector<fbSFriendsList>& friends) {
    std::vector<std::string_view> ids;
    for (const fbSFriendsList& person : friends) {
        ids.push_back(person.id);
    }
    return fmt::format("[{}]", fmt::join(ids, ","));
}

}  // namespace

BubblesClient* BubblesClient::getInstance() {
    return &immortal<BubblesClient>();
}

bool BubblesClient::buHasInternetConnection() {
    return callJavaFor<bool>(java::activity::kHasInternetConnection);
}

bool BubblesClient::buisInstallFromUpdate() {
    return callJavaFor<bool>(java::activity::kIsInstallFromUpdate);
}

// Any earlier dim layer goes first, so disabling twice doesn't stack two of them, and enabling
// removes the layer even if another scene runs by now. Without a running scene there is no layer,
// but input is still switched.
void BubblesClient::SetRunningSceneEnabled(bool enabled) {
    if (bgLayer) bgLayer->removeFromParent();
    bgLayer.reset();

    Scene* scene = Director::instance().getRunningScene();
    if (!enabled && scene) {
        bgLayer = ColorLayer::create(kDimColor);
        scene->addChild(bgLayer, kDimZOrder);
    }
    InputDispatcher::instance().setEnabled(enabled);
}

void BubblesClient::fbLogin(const std::string& permissions, const ResultCallback& callback) {
    loginCallback.Await(callback, [this] { CheckLoginChanged(); });
    // A failed call is posted like a real answer rather than delivered here, so the callback runs
    // from the poll and not inside fbLogin().
    if (!callJava(java::social::kLogin, {permissions})) PostLoginResult(false);
}

void BubblesClient::fbLoginWrapper(const std::string& permissions, const ResultCallback& callback) {
    fbLogin(permissions, [callback](fbEErrorCode code) { callback(ResultOf(code == fbEErrorCode::Success)); });
}

void BubblesClient::PostLoginResult(bool success) {
    loginChanged.Post({success});
}

// Polled each frame; an empty mailbox means that Java has not answered yet. Delivering first stops
// this poll, so a callback that logs in again starts a fresh wait. Input is restored after the
// callback, on whichever scene is running then, and this also lifts a dim that the callback put
// up.
void BubblesClient::CheckLoginChanged() {
    const auto outcome = loginChanged.Take();
    if (!outcome) return;
    loginCallback.Deliver(ResultOf(outcome->loginSuccess));
    SetRunningSceneEnabled(true);
}

void BubblesClient::fbCheckPublishPermission(const ResultCallback& callback) {
    permissionsCallback.Await(callback, [this] { CheckPermissionChanged(); });
    // Unlike a failed login, this answers before the method returns, so the caller must be ready
    // for its callback to run inside the call.
    if (!callJava(java::social::kCheckPublishPermissions)) permissionsCallback.Deliver(fbEErrorCode::Failure);
}

void BubblesClient::PostPermissionGranted() {
    pemissionChanged = true;
}

void BubblesClient::CheckPermissionChanged() {
    // Reading and clearing the flag is one atomic step, so one grant answers one wait and a grant
    // posted in between is not lost.
    if (pemissionChanged.exchange(false)) permissionsCallback.Deliver(fbEErrorCode::Success);
}

void BubblesClient::fbLogout(const ResultCallback& callback) {
    // The callback is called directly, so it must not be empty here; Deliver() skips an empty one,
    // but this line would throw.
    callback(ResultOf(callJavaFor<bool>(java::social::kLogout)));
    SetRunningSceneEnabled(true);
}

void BubblesClient::fbIsLoggedIn(const LoginStatusCallback& callback) {
    // The network is tested first: offline, the Java side is not asked about the login at all, and
    // the player counts as not logged in.
    const bool isLoggedIn = buHasInternetConnection() && callJavaFor<bool>(java::social::kIsLoggedIn);
    callback(isLoggedIn ? fbELoginStatus::LoggedIn : fbELoginStatus::NotLoggedIn);
}

std::string BubblesClient::fbAccessToken() {
    std::string token = callJavaFor<std::string>(java::social::kGetAccessToken);
    if (token.size() > kMostAccessTokenBytes) {
        // No real token is that long, so this one is none: it is neither sent nor held, and its length alone is told.
        logWarning(
            "The access token from the Java side is {} bytes long, more than the {} that one may be: it is "
            "taken as none",
            token.size(), kMostAccessTokenBytes);
        token.clear();
    }
    // Comes before the return, so no caller can use a token that has not been held first. An
    // overlong token has been emptied by now.
    HoldAccessToken(token);
    return token;
}

std::string BubblesClient::fbAppId() {
    return callJavaFor<std::string>(java::social::kGetAppId);
}

void BubblesClient::fbShare(const std::string& message, const std::string& description, const std::string& pictureUrl,
                            const buSGraphActionStory& story) {
    callJava(java::social::kShareStory,
             {message, description, pictureUrl, story.action, story.objectType, story.appNamespace});
}

void BubblesClient::fbShare(int score) {
    callJava(java::social::kShareText, {fmt::format("My Palomet Score is {}!", score)});
}

void BubblesClient::fbSendRequestToFriends(const std::string& title, const std::string& message, const char* data,
                                           fbERequestType type, const char* objectId, fbERequestFilter filter,
                                           const std::vector<fbSFriendsList>& firstFriends,
                                           const std::vector<fbSFriendsList>& secondFriends,
                                           const SentRequestCallback& callback) {
    reqCallback.Await(callback, [this] { CheckReqChanged(); });
    // Java takes these by position, so their order must match the method's parameters. The friends
    // travel as bracketed text, not as arrays.
    const JavaArguments arguments{title,
                                  message,
                                  nullableJavaText(data),
                                  nullableJavaText(NameOf(type)),
                                  nullableJavaText(objectId),
                                  nullableJavaText(NameOf(filter)),
                                  IdList(firstFriends),
                                  IdList(secondFriends)};
    // Posted rather than delivered, which keeps the promise that the answer comes in a later
    // frame.
    if (!callJava(java::social::kSendRequest, arguments)) PostRequestFailed();
}

void BubblesClient::fbInviteFriends(const std::string& title, const std::string& message,
                                    const SentRequestCallback& callback) {
    // An invitation names nobody: both friend lists go out as "[]", and the filter alone tells
    // whom to offer.
    fbSendRequestToFriends(title, message, nullptr, fbERequestType::None, nullptr, fbERequestFilter::AppNonUsers, {},
                           {}, callback);
}

void BubblesClient::PostRequestSent(fbSSendRequest request) {
    reqChanged.Post({true, std::move(request)});
}

void BubblesClient::PostRequestFailed() {
    // The request is left blank, so on failure the callback must go by the result code and not by
    // the record.
    reqChanged.Post({false, {}});
}

void BubblesClient::CheckReqChanged() {
    const auto outcome = reqChanged.Take();
    if (!outcome) return;
    // The outcome was taken out of the mailbox, so the record stays valid while the callback runs,
    // even if a new request is posted meanwhile.
    reqCallback.Deliver(outcome->reqReq, ResultOf(outcome->reqSuccess));
    SetRunningSceneEnabled(true);
}

std::vector<std::string> BubblesClient::GetNotifiedRequestIds() {
    const auto text = callJavaFor<std::string>(java::social::kGetOpenedRequestIds);
    // Without this, empty text would come out of the loop below as one empty id.
    if (text.empty()) return {};
    log("{}", escapeForLog(text, kMostLoggedIdBytes));

    // Starts with one empty id, so there is always a last one to append to. "12,34" gives "12" and
    // "34"; a comma at the end, as in "12,", gives an extra empty id.
    std::vector<std::string> ids(1);
    for (const char letter : text) {
        if (letter == ',') {
            ids.emplace_back();
        } else {
            ids.back() += letter;
        }
    }
    return ids;
}
