/*
 * Sorts a tool's command line into options and plain arguments, reads bounded whole numbers and
 * reports what it refuses.
 */
#include "ToolArgs.h"

#include <cstdio>

namespace korvane::tools {

int Refuse(std::string_view tool, std::string_view message) {
    // A string_view need not end in a zero byte, so both lengths are passed along.
    std::fprintf(stderr, "%.*s: %.*s\n", int(tool.size()), tool.data(), int(message.size()), message.data());
    return kRefused;
}

bool IsOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    // "-5" stays a plain argument, so that a negative number can go on to WholeNumber; "-x" and
    // "--5" are options, and a lone "-" is not.
    return arg[1] == '-' || arg[1] < '0' || arg[1] > '9';
}

std::optional<std::vector<std::string>> Arguments(int argc, char** argv, std::string_view tool,
                                                  std::initializer_list<std::string_view> known,
                                                  std::vector<std::string>* options) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!IsOption(arg)) {
            args.emplace_back(arg);
            continue;
        }
        bool found = false;
        for (std::string_view k : known) found = found || k == arg;
        // Options accepted before the unknown one are already in `options` when nothing is
        // returned.
        if (!found) {
            Refuse(tool, "unknown option " + Quoted(arg));
            return std::nullopt;
        }
        if (options) options->emplace_back(arg);
    }
    return args;
}

std::optional<long long> WholeNumber(std::string_view text, long long lo, long long hi) {
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    // The sign is off by now, and leading zeros count towards the 18.
    if (text.empty() || text.size() > 18) return std::nullopt;  // 18 digits never overflow
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

std::string Quoted(std::string_view arg) { return "\"" + std::string(arg) + "\""; }

}  // namespace korvane::tools
