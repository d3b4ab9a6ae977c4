#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

/// Why a script cannot go on: a bad command, an error in the game's log, a game that stalls.
struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The words of one line of a script, taken in turn. A word that is missing or malformed is a DriveError.
class Arguments {
public:
    explicit Arguments(std::string_view line);

    bool IsEmpty() const { return m_rest.empty(); }

    std::string TakeWord();
    /// What is left of the line, with its inner spaces. It may be empty.
    std::string TakeRest();
    int TakeInt();
    double TakeDouble();
    bool TakeBool();
    engine::Point TakePoint();

private:
    std::string_view m_rest;
};
