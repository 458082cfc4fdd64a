// Argument checks of the command-line tools that come with the build
// (perft, wordfind, tileboard-moves, ...). A tool checks every argument
// before it works; a refusal is one line on standard error naming the bad
// argument, and the exit status 2.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::tools {

inline constexpr int kRefused = 2;

// Prints "<tool>: <message>" and a newline on standard error; returns
// kRefused, so that `return Refuse(...)` ends main.
int Refuse(std::string_view tool, std::string_view message);

// "--name", or "-" followed by anything but a digit: an option, which the
// tool must know.
bool IsOption(std::string_view arg);

// The arguments that are not options, in order. An option among `known`
// is added to `options`; any other is refused ("unknown option") and
// nothing is returned (main then returns kRefused).
std::optional<std::vector<std::string>> Arguments(int argc, char** argv, std::string_view tool,
                                                  std::initializer_list<std::string_view> known = {},
                                                  std::vector<std::string>* options = nullptr);

// A whole number from lo to hi: an optional "-" and decimal digits only
// ("1e3", "2.5", "+3", " 4" and "" are not); nothing when it is not one or
// lies outside the range.
std::optional<long long> WholeNumber(std::string_view text, long long lo, long long hi);

// The argument as it is named in a refusal: in double quotes.
std::string Quoted(std::string_view arg);

}  // namespace korvane::tools
