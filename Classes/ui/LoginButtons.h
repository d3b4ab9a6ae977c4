#pragma once

#include "engine/scene/Node.h"

// What the screens that offer a login to the social network have in common.

/// The play screens and their bombs shop ask for less than the others.
constexpr const char* kLoginPermissions = "user_friends, public_profile";
constexpr const char* kInGameLoginPermissions = "public_profile";

/// Fades a menu item in and enables it, or the reverse. Null, or any other kind of node, is left alone.
void FadeLoginButton(engine::Node* button, bool shown);
