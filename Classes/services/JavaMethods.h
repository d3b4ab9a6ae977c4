/*
 * Lists the Java methods that the game calls as compile-time constants, each with its class, its
 * name and its JNI signature. A caller hands one to the bridge with matching arguments, as
 * GameCenter does with callJava and kSubmitScore. JNI finds a method by these strings at run time,
 * so a name or signature that differs from the Java side by one letter still compiles here and
 * fails when the method is looked up. A change to a Java method therefore has to be made here as
 * well, and a shrinker must leave these names alone.
 */
#pragma once

#include "engine/platform/JavaBridge.h"

// Everything that the game calls on the app's Java side, class by class. Each method is one object, so a bridge may
// tell them apart by address.
namespace java {

using engine::JavaMethod;

namespace activity {

// JNI writes a class with slashes where Java source has dots.
inline constexpr const char* NativeActivityClassName = "fennick/quillet/BubbleActivity";

inline constexpr JavaMethod kShowBanner{NativeActivityClassName, "showAdPopup", "()V"};
inline constexpr JavaMethod kHideBanner{NativeActivityClassName, "hideAdPopup", "()V"};
inline constexpr JavaMethod kRemoveAds{NativeActivityClassName, "removeAds", "()V"};
inline constexpr JavaMethod kLoadFullScreenAd{NativeActivityClassName, "loadFullScreenAdPopup", "()V"};
inline constexpr JavaMethod kShowFullScreenAd{NativeActivityClassName, "showFullScreenAdPopup", "()V"};
inline constexpr JavaMethod kGetBannerHeight{NativeActivityClassName, "getBannerHeight", "()I"};
inline constexpr JavaMethod kRateUs{NativeActivityClassName, "rateUsClicked", "()V"};
inline constexpr JavaMethod kMoreGames{NativeActivityClassName, "moreGamesClicked", "()V"};
inline constexpr JavaMethod kHasInternetConnection{NativeActivityClassName, "HasInternetConnection", "()Z"};
inline constexpr JavaMethod kIsInstallFromUpdate{NativeActivityClassName, "isInstallFromUpdate", "()Z"};
inline constexpr JavaMethod kSubmitScore{NativeActivityClassName, "submitScore", "(I)V"};
inline constexpr JavaMethod kSubmitLevel{NativeActivityClassName, "submitLevel", "(I)V"};
inline constexpr JavaMethod kShowLeaderBoard{NativeActivityClassName, "showLeaderBoard", "()V"};
inline constexpr JavaMethod kShowAchievements{NativeActivityClassName, "showAchievements", "()V"};
inline constexpr JavaMethod kSubmitScoreForAchieve{NativeActivityClassName, "submitScoreForAchieve", "(I)V"};
// A class type is written as L, the slashed name and a semicolon; the semicolon is part of the
// type, even after the last argument.
inline constexpr JavaMethod kOpenMarket{NativeActivityClassName, "openMarket", "(Ljava/lang/String;)V"};

}  // namespace activity

namespace analytics {

// Each of the namespaces from here on has its own kClass, and the methods beside it pick up the
// nearest one.
inline constexpr const char* kClass = "fennick/quillet/Analytics";

inline constexpr JavaMethod kSetUser{kClass, "setUser", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod kTrackScreen{kClass, "trackScreen", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod kTrackEvent{kClass, "trackEvent",
                                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
// This and kTrackEvent share one Java name; the signature, three strings with or without an int,
// is what picks the overload.
inline constexpr JavaMethod kTrackEventWithValue{kClass, "trackEvent",
                                                 "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};

}  // namespace analytics

namespace social {

inline constexpr const char* kClass = "fennick/quillet/Facebook";

inline constexpr JavaMethod kLogin{kClass, "Login", "(Ljava/lang/String;)V"};
inline constexpr JavaMethod kLogout{kClass, "Logout", "()Z"};
inline constexpr JavaMethod kIsLoggedIn{kClass, "IsLoggedIn", "()Z"};
inline constexpr JavaMethod kGetAccessToken{kClass, "GetAccessToken", "()Ljava/lang/String;"};
inline constexpr JavaMethod kGetAppId{kClass, "GetAppId", "()Ljava/lang/String;"};
inline constexpr JavaMethod kCheckPublishPermissions{kClass, "CheckPublishPermissions", "()V"};
inline constexpr JavaMethod kShareText{kClass, "ShareOnFacebook", "(Ljava/lang/String;)V"};
// The same Java name as kShareText, told apart by six strings instead of one. As the six have one
// type, the signature cannot reveal two that were passed in the wrong order.
inline constexpr JavaMethod kShareStory{kClass, "ShareOnFacebook",
                                        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                                        "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JavaMethod kSendRequest{kClass, "SendRequest",
                                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                                         "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JavaMethod kGetOpenedRequestIds{kClass, "GetOpenedRequestIds", "()Ljava/lang/String;"};

}  // namespace social

namespace promotion {

inline constexpr const char* kClass = "com/brenmor/crosspromotion/CrossPromotionBridge";

inline constexpr JavaMethod kHasAdForUnit{kClass, "hasAdForUnit", "(Ljava/lang/String;)Z"};
// Takes a string and a boolean and returns a Java object, whose class must be spelled out in full
// in the signature; kGameResumed returns the same class.
inline constexpr JavaMethod kAdForUnit{kClass, "adForUnit",
                                       "(Ljava/lang/String;Z)Lcom/brenmor/crosspromotion/PromotionalAd;"};
inline constexpr JavaMethod kShowButtonAd{kClass, "showButtonAd", "(Ljava/lang/String;Ljava/lang/String;)Z"};
inline constexpr JavaMethod kOpenLink{kClass, "openLink", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JavaMethod kAdShown{kClass, "adShown", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JavaMethod kAdClicked{kClass, "adClicked", "(Ljava/lang/String;Ljava/lang/String;)V"};
inline constexpr JavaMethod kAdDismissed{kClass, "adDissmissed", "()V"};
inline constexpr JavaMethod kSetAdsEnabled{kClass, "setPromotionalAdsEnabled", "(Z)V"};
inline constexpr JavaMethod kGetAdsEnabled{kClass, "getPromotionalAdsEnabled", "()Z"};
inline constexpr JavaMethod kGameResumed{kClass, "gameResumed", "(Z)Lcom/brenmor/crosspromotion/PromotionalAd;"};
inline constexpr JavaMethod kExtraDelay{kClass, "extraDelay", "()V"};
inline constexpr JavaMethod kGetVersionUpdateData{kClass, "getVersionUpdateData",
                                                  "()Lcom/brenmor/crosspromotion/VersionUpdateData;"};

}  // namespace promotion

}  // namespace java
