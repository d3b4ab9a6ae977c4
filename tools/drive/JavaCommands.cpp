/*
 * Lets a script decide what certain Java methods answer. `java` finds the method by name, reads a
 * value of the type it returns and stores it in DrivenJava, whose callStatic gives it out in place
 * of the desktop's answer. `offer` reads one or two picture files and hands their bytes to
 * SetOffer.
 */
#include "tools/drive/JavaCommands.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "services/JavaMethods.h"
#include "tools/drive/Driver.h"

using namespace engine;

namespace {

/// The methods whose answers the game reads, and that a script may therefore set.
constexpr std::array<const JavaMethod*, 10> kAnswerable{
    &java::activity::kHasInternetConnection,
    &java::activity::kIsInstallFromUpdate,
    &java::activity::kGetBannerHeight,
    &java::social::kIsLoggedIn,
    &java::social::kGetAccessToken,
    &java::social::kGetAppId,
    &java::social::kLogout,
    &java::social::kGetOpenedRequestIds,
    &java::promotion::kHasAdForUnit,
    &java::promotion::kGetAdsEnabled,
};

// Returns the very object that kAnswerable points to, not a copy, because DrivenJava finds answers
// by the method's address.
const JavaMethod& FindMethod(const std::string& name) {
    const auto method = std::ranges::find(kAnswerable, name, &JavaMethod::name);
    if (method != kAnswerable.end()) return **method;
    std::string known;
    for (const JavaMethod* each : kAnswerable) {
        known += fmt::format(" {}", each->name);
    }
    throw DriveError(fmt::format("no answer of '{}' can be set. These can:{}", name, known));
}

/// A value of the type that the method's signature returns.
JavaValue TakeAnswer(const JavaMethod& method, Arguments& arguments) {
    // In a JNI signature the return type follows the closing bracket: "(I)Z" leaves "Z", a
    // boolean, and "I" is an int. A method that returns anything else is answered with text.
    const std::string_view returned = std::strrchr(method.signature, ')') + 1;
    if (returned == "Z") return arguments.TakeBool();
    if (returned == "I") return arguments.TakeInt();
    return arguments.TakeRest();
}

std::string ReadPicture(const std::string& file) {
    // Binary mode keeps the bytes as they are, with no translation of line ends.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DriveError(fmt::format("{} cannot be read", file));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void GiveOffer(DrivenJava& java, Arguments& arguments) {
    const std::string full = ReadPicture(arguments.TakeWord());
    const std::string button = arguments.IsEmpty() ? full : ReadPicture(arguments.TakeWord());
    java.SetOffer({full, button});
}

}  // namespace

JavaAnswer DrivenJava::callStatic(const JavaMethod& method, const JavaArguments& arguments) {
    // Called even when the script has set an answer, so whatever the desktop's version does
    // besides answering still happens.
    const JavaAnswer desktops = DesktopJava::callStatic(method, arguments);
    const auto answer = m_answers.find(&method);
    return answer == m_answers.end() ? desktops : answer->second;
}

// The commands keep a reference to `java`, so it must last as long as they can be run.
void AddJavaCommands(Driver& driver, DrivenJava& java) {
    driver.AddCommand({.name = "java",
                       .arguments = "METHOD VALUE",
                       .run =
                           [&java](Arguments& arguments) {
                               const JavaMethod& method = FindMethod(arguments.TakeWord());
                               // A later line for the same method replaces the answer.
                               java.SetAnswer(method, TakeAnswer(method, arguments));
                           },
                       .needsLaunch = false});
    driver.AddCommand({.name = "offer",
                       .arguments = "FILE [FILE]",
                       .run = [&java](Arguments& arguments) { GiveOffer(java, arguments); },
                       .needsLaunch = false});
}
