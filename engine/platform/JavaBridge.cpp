/*
 * Forwards Java calls to the one bridge installed at the moment. Without a bridge, a call gets the
 * same empty answer as a method that cannot be found.
 */
#include "engine/platform/JavaBridge.h"

#include <utility>

namespace engine {
namespace {

JavaBridge* currentBridge = nullptr;

}  // namespace

JavaBridge* setJavaBridge(JavaBridge* bridge) {
    return std::exchange(currentBridge, bridge);
}

JavaAnswer callJava(const JavaMethod& method, const JavaArguments& arguments) {
    return currentBridge ? currentBridge->callStatic(method, arguments) : std::nullopt;
}

JavaArgument nullableJavaText(const char* text) {
    return text ? JavaArgument(std::string(text)) : JavaArgument();
}

}  // namespace engine
