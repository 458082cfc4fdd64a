/*
 * Replays lines of play from the start position and collects one book entry for each distinct
 * position and move. BuildOpeningBook splits the text into lines and tokens, ReadToken separates a
 * move from its mark, and the move is found by comparing its text with PlainSan of each generated
 * move. Entries and sources grow together, so one index serves both. BookFileBytes then writes the
 * entries in the layout that TChessBook reads.
 */
#include "BookBuilder.h"

#include <map>
#include <tuple>

#include "MoveGen.h"
#include "Notation.h"

namespace korvane::chess {

namespace {

// The check marks must go first, because a "=" in front of them is only at the end once they are
// gone.
std::string StripMarks(std::string san) {
    while (!san.empty() && (san.back() == '+' || san.back() == '#')) san.pop_back();
    // A stalemate is marked with a trailing "="; a promotion always ends
    // with its piece letter.
    if (!san.empty() && san.back() == '=') san.pop_back();
    return san;
}

// Splits a token into its move text and class. False when the mark is not
// one we know.
bool ReadToken(std::string_view token, std::string& san, BookClass& cls) {
    // Move numbers: "12." or "12..." in front of the move.
    std::size_t i = 0;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i;
    // Digits count as a move number only when a dot follows, so "0-0" keeps its leading zero and
    // still reaches the castling test below.
    if (i > 0 && i < token.size() && token[i] == '.') {
        while (i < token.size() && token[i] == '.') ++i;
        token.remove_prefix(i);
    }
    cls = BookClass::Good;
    // "?!" has to be tested before "!", which would also match it and leave the move good with a
    // stray "?".
    if (token.ends_with("?!")) {
        cls = BookClass::Fair;
        token.remove_suffix(2);
    } else if (token.ends_with("?")) {
        cls = BookClass::Weak;
        token.remove_suffix(1);
    } else if (token.ends_with("!")) {
        token.remove_suffix(1);
    }
    if (token.find_first_of("?!") != std::string_view::npos) return false;
    san = std::string(token);
    if (san == "0-0") san = "O-O";
    if (san == "0-0-0") san = "O-O-O";
    san = StripMarks(san);
    return true;
}

bool IsMoveNumberOnly(std::string_view token) {
    std::size_t i = 0;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i;
    // At least one digit and one dot are needed: "12." and "12..." are skipped, while a bare "12"
    // goes on to be read as a move and fails.
    if (i == 0 || i == token.size()) return false;
    for (; i < token.size(); ++i)
        if (token[i] != '.') return false;
    return true;
}

}  // namespace

std::string PlainSan(const TChessPosition& p, std::uint32_t move) { return StripMarks(MoveSan(p, move)); }

TBookBuild BuildOpeningBook(std::string_view text) {
    TBookBuild build;
    std::map<std::tuple<std::uint32_t, std::uint32_t, int>, std::size_t> seen;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; then all the remaining text is consumed, which ends
        // the outer loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        ++build.lines;

        TChessPosition p = StartPosition();
        int side = kWhite;
        std::size_t at = 0;
        while (true) {
            at = line.find_first_not_of(" \t\r", at);
            if (at == std::string_view::npos) break;
            std::size_t stop = line.find_first_of(" \t\r", at);
            if (stop == std::string_view::npos) stop = line.size();
            const std::string_view token = line.substr(at, stop - at);
            at = stop;
            if (IsMoveNumberOnly(token)) continue;

            std::string san;
            BookClass cls;
            // Returns a copy of the build as it stands, so the entries gathered before the error
            // stay in it; callers must look at errorLine.
            auto fail = [&](const std::string& why) {
                build.errorLine = lineNumber;
                build.error = why;
                return build;
            };
            if (!ReadToken(token, san, cls)) return fail("unreadable move \"" + std::string(token) + "\"");

            std::uint32_t moves[kMaxMoves];
            const int n = GenerateMoves(p, side, moves, InCheck(p, side), true);
            std::uint32_t found = 0;
            for (int k = 0; k < n; ++k) {
                if (PlainSan(p, moves[k]) == san) {
                    found = moves[k];
                    break;
                }
            }
            if (found == 0) {
                std::string legal;
                for (int k = 0; k < n; ++k) legal += (k ? " " : "") + PlainSan(p, moves[k]);
                return fail("move \"" + std::string(token) + "\" is not legal here (legal: " + legal + ")");
            }

            // The entry: the position as if White were to move.
            TChessPosition stored = p;
            int move12 = ToPlain(MoveFrom(found)) << 6 | ToPlain(MoveTo(found));
            std::uint32_t storedMove = found;
            if (side == kBlack) {
                MirrorPosition(stored);
                move12 = FlipMoveRanks(move12);
                const std::uint32_t plain = MoveWord(ToSquare(move12 >> 6), ToSquare(move12 & 63));
                // The 12-bit move has no flags, so the legality test on the mirrored position
                // fills storedMove with the full move word.
                IsLegalMove(stored, plain, kWhite, &storedMove);
            }
            // The class is left out of the key on purpose: the same move with another mark then
            // finds its earlier entry and is reported instead of being added twice.
            const auto key = std::make_tuple(stored.key[0], stored.pawnKey[0], move12);
            const auto known = seen.find(key);
            if (known == seen.end()) {
                seen.emplace(key, build.entries.size());
                build.entries.push_back({stored.pawnKey[0], stored.key[0], BookValue(move12, cls)});
                build.sources.push_back({stored, storedMove, lineNumber});
            } else if (ClassOfValue(build.entries[known->second].value) != cls) {
                return fail("move \"" + std::string(token) + "\" is marked differently on line " +
                            std::to_string(build.sources[known->second].line));
            }

            // Played on p, not on the mirrored copy, and only after the entry is recorded, since
            // an entry holds the position before its move.
            MakeMove(p, found);
            side ^= 1;
        }
    }
    return build;
}

std::vector<std::uint8_t> BookFileBytes(const std::vector<TBookEntry>& entries) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(4 + entries.size() * kBookEntryBytes);
    auto put = [&bytes](std::uint32_t w) {
        // Lowest byte first, matching ReadWord in the loader. Two entries make 4 + 2 * 12 = 28
        // bytes.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(entries.size()));
    for (const TBookEntry& e : entries) {
        put(e.pawnKey);
        put(e.positionKey);
        put(static_cast<std::uint32_t>(e.value));
    }
    return bytes;
}

}  // namespace korvane::chess
