#pragma once

#include <map>

#include "desktop/DesktopJava.h"

class Driver;

/// The desktop's answers to Java calls, except where a script has set one: so that a script can play a phone that is
/// online and logged in, with a token and an app id of its choosing.
class DrivenJava : public DesktopJava {
public:
    void SetAnswer(const engine::JavaMethod& method, engine::JavaValue value) { m_answers[&method] = std::move(value); }

    engine::JavaAnswer callStatic(const engine::JavaMethod& method, const engine::JavaArguments& arguments) override;

private:
    std::map<const engine::JavaMethod*, engine::JavaValue> m_answers;
};

/// Adds `java METHOD VALUE`, which sets what a Java method answers from then on, and `offer FILE [FILE]`, after which
/// the Java side has an offer for every unit, with the first file as its full picture and the second, or else the
/// first, as its button's.
void AddJavaCommands(Driver& driver, DrivenJava& java);
