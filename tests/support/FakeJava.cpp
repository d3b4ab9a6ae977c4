/*
 * Plays the Java side of the bridge: a call is written down as text, then runs the effect set for
 * its method, then returns the answer set for it. Objects given as answers are read-only maps of
 * named fields, read by type. Effects and answers are found by the method's name alone, so methods
 * that share a name share them too.
 */
#include "tests/support/FakeJava.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

using namespace engine;

namespace {

struct ArgumentText {
    std::string operator()(JavaNull) const { return "null"; }
    std::string operator()(const auto& value) const { return fmt::format("{}", value); }
};

// A field of another type counts as absent, so getBool on a text field gives false instead of
// throwing.
template <class T>
std::optional<T> fieldAs(const FakeJavaObject::Fields& fields, const char* name) {
    const auto field = fields.find(name);
    if (field == fields.end() || !std::holds_alternative<T>(field->second)) return std::nullopt;
    return std::get<T>(field->second);
}

}  // namespace

JavaValue FakeJavaObject::with(Fields fields) {
    return std::make_shared<const FakeJavaObject>(std::move(fields));
}

std::string FakeJavaObject::getString(const char* field) const {
    return fieldAs<std::string>(m_fields, field).value_or("");
}

bool FakeJavaObject::getBool(const char* field) const {
    return fieldAs<bool>(m_fields, field).value_or(false);
}

// Unlike getString, this keeps an absent field (no value) apart from an empty one.
std::optional<std::string> FakeJavaObject::getBytes(const char* field) const {
    return fieldAs<std::string>(m_fields, field);
}

std::vector<std::string> FakeJava::callsTo(const std::string& method) const {
    std::vector<std::string> matching;
    // The bracket marks the end of the name, so "track" does not match "trackEvent(Levels)".
    std::ranges::copy_if(m_calls, std::back_inserter(matching),
                         [&](const std::string& call) { return call.starts_with(method + "("); });
    return matching;
}

JavaAnswer FakeJava::callStatic(const JavaMethod& method, const JavaArguments& arguments) {
    // A removed method returns before the recording, so its calls appear in no list and run no
    // effect.
    if (m_missing.contains(method.name)) return std::nullopt;

    std::vector<std::string> texts;
    for (const JavaArgument& argument : arguments) {
        texts.push_back(std::visit(ArgumentText(), argument));
    }
    m_calls.push_back(fmt::format("{}({})", method.name, fmt::join(texts, ", ")));

    // Looking up a method that was never set up adds an empty entry: an empty effect is skipped,
    // and the answer is a default value. The answer is read after the effect, which may therefore
    // still set it.
    if (const auto& effect = m_effects[method.name]) effect();
    return m_answers[method.name];
}
