#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The number that makes up the whole of `text`, or nothing.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

/// The width and the height of "WxH", each a whole number from `least` to `most`; nothing for any other text.
std::optional<std::pair<int, int>> ParseDimensions(std::string_view text, int least, int most);

/// Changes a setting, if there is a value to change it to.
template <class T>
bool Assign(T& setting, const std::optional<T>& value) {
    if (value) setting = *value;
    return value.has_value();
}

/// A program's options: it reads them, and explains them. Every program has --help and --version.
class CommandLine {
public:
    static constexpr int kExitBadUsage = 2;

    struct Option {
        std::string name;
        /// What the usage calls the option's value; empty when it takes none.
        std::string valueName;
        std::string help;
        /// False rejects the value.
        std::function<bool(std::string_view value)> accept;
    };

    CommandLine(std::string program, std::string summary);

    void Add(Option option) { m_options.push_back(std::move(option)); }

    /// Reads the arguments after the program's name. Returns the exit status when the program is to end at once.
    std::optional<int> Read(std::span<const char* const> arguments, std::ostream& out, std::ostream& errors) const;

private:
    std::string GetUsage() const;

    std::string m_program;
    std::string m_summary;
    std::vector<Option> m_options;
};
