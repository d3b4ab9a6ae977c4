/*
 * Turns the program's arguments into calls of the accept callbacks of the options added with Add.
 * Read goes through the arguments once, from left to right, so options have to be added first, and
 * a repeated option has its callback called again. The first problem ends the reading, but the
 * changes made by earlier options stay. The same option list feeds GetUsage, which both --help and
 * the error report print.
 */
#include "desktop/CommandLine.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>

// The split is at the first 'x', so "320x480x2" fails: ParseNumber has to use up the whole of
// "480x2" and stops at the second 'x'.
std::optional<std::pair<int, int>> ParseDimensions(std::string_view text, int least, int most) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = ParseNumber<int>(text.substr(0, cross));
    const auto height = ParseNumber<int>(text.substr(cross + 1));
    const auto within = [&](std::optional<int> side) { return side && *side >= least && *side <= most; };
    if (!within(width) || !within(height)) return std::nullopt;
    return std::pair(*width, *height);
}

CommandLine::CommandLine(std::string program, std::string summary)
    : m_program(std::move(program)), m_summary(std::move(summary)) {}

std::optional<int> CommandLine::Read(std::span<const char* const> arguments, std::ostream& out,
                                     std::ostream& errors) const {
    const auto reject = [&](const std::string& problem) {
        errors << m_program << ": " << problem << "\n\n" << GetUsage();
        return kExitBadUsage;
    };

    for (auto next = arguments.begin(); next != arguments.end();) {
        // `next` already points past this argument, to where a separate value would be.
        const std::string_view argument = *next++;
        if (argument == "--help" || argument == "--version") {
            out << (argument == "--help" ? GetUsage() : m_program + " " QUILLET_VERSION "\n");
            return EXIT_SUCCESS;
        }

        // Without a '=', find gives npos and the name is the whole argument; below, name !=
        // argument therefore means that a value is attached. "--dpi=160" gives the name "--dpi"
        // and the value "160".
        const std::string_view name = argument.substr(0, argument.find('='));
        const auto option = std::ranges::find(m_options, name, &Option::name);
        if (option == m_options.end()) return reject(fmt::format("unknown option '{}'", argument));

        std::string_view value;
        if (option->valueName.empty()) {
            if (name != argument) return reject(fmt::format("{} takes no value", name));
        } else if (name != argument) {
            value = argument.substr(name.size() + 1);
        } else if (next != arguments.end()) {
            // The next argument is taken as it stands, so after "--data-dir" even "--verbose" is a
            // value.
            value = *next++;
        } else {
            return reject(fmt::format("{} needs a value", name));
        }
        if (!option->accept(value)) return reject(fmt::format("'{}' is not a valid value for {}", value, name));
    }
    return std::nullopt;
}

std::string CommandLine::GetUsage() const {
    std::string usage = fmt::format("Usage: {} [OPTION]...\n{}\n\n", m_program, m_summary);
    // The form is padded to 16 columns, and a longer one pushes its help text to the right.
    const auto explain = [&](const std::string& form, std::string_view help) {
        usage += fmt::format("  {:<16} {}\n", form, help);
    };
    for (const Option& option : m_options) {
        explain(option.name + " " + option.valueName, option.help);
    }
    explain("--help", "show this text");
    explain("--version", "show the version");
    return usage;
}
