#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

/// An object for a fake Java method to return.
class FakeJavaObject : public engine::JavaObject {
public:
    /// Texts and byte arrays are both given as strings.
    using Fields = std::map<std::string, engine::JavaArgument>;

    static engine::JavaValue with(Fields fields);
    explicit FakeJavaObject(Fields fields) : m_fields(std::move(fields)) {}

    std::string getString(const char* field) const override;
    bool getBool(const char* field) const override;
    std::optional<std::string> getBytes(const char* field) const override;

private:
    Fields m_fields;
};

/// The app's Java side for as long as it lives: it records every call, and answers 0, false or null unless told
/// otherwise. Methods go by their bare names.
class FakeJava : public engine::JavaBridge {
public:
    FakeJava() : m_previous(engine::setJavaBridge(this)) {}
    FakeJava(const FakeJava&) = delete;
    FakeJava& operator=(const FakeJava&) = delete;
    ~FakeJava() override { engine::setJavaBridge(m_previous); }

    void answer(const std::string& method, engine::JavaValue value) { m_answers[method] = std::move(value); }
    /// Runs `effect` in every call of the method, for instance to post the answer of a login.
    void whenCalled(const std::string& method, std::function<void()> effect) { m_effects[method] = std::move(effect); }
    /// Makes the method one that cannot be found.
    void remove(const std::string& method) { m_missing.insert(method); }

    /// The calls so far, in order, each written like `trackEvent(Levels, Won, Stars, 3)`.
    const std::vector<std::string>& calls() const { return m_calls; }
    std::vector<std::string> callsTo(const std::string& method) const;
    void clearCalls() { m_calls.clear(); }

    engine::JavaAnswer callStatic(const engine::JavaMethod& method, const engine::JavaArguments& arguments) override;

private:
    engine::JavaBridge* m_previous;
    std::map<std::string, engine::JavaValue> m_answers;
    std::map<std::string, std::function<void()>> m_effects;
    std::set<std::string> m_missing;
    std::vector<std::string> m_calls;
};
