// The sea battle's options record (seastrike.opt, 192 bytes): the shell's
// settings, the colour scheme, the game parameters and the solitaire
// statistics; and the checks of the parameters dialog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "SeaBattle.h"
#include "platform/RecordFile.h"
#include "platform/ShellFieldOffsets.h"

namespace korvane::seastrike {

struct TOptions : RecordShellFields {
    static constexpr std::size_t kSize = 192;
    static constexpr std::size_t kSchemeAt = 24;  // the colour scheme, 48 bytes
    static constexpr int kSchemeColours = 5;
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = 72, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};

    // The scheme's bytes as stored (the form reads and writes them).
    std::array<std::uint8_t, 48> SchemeBytes{};
    TGameParameters Parameters;
    std::int32_t GamesPlayed = 0;
    std::int32_t LastScore = 0;
    std::int32_t TotalScore = 0;
    std::int32_t MaxScore = 0;

    // A solitaire game scores 1000 less a share of 1000 for its misses.
    static constexpr int kMostPoints = 1000;

    RecordBuffer write() const;
    // The record read back; nothing when a parameter is out of the range
    // the parameters dialog allows, the voice rate is outside -10 .. 10 or
    // the statistics are none that games can leave (the defaults are
    // written then). The reserved bytes are not looked at.
    static std::optional<TOptions> read(const RecordBuffer& record);
    // Games played within 0 .. kMostCount; all 0 before the first game;
    // every score within 0 .. 1000, the last no better than the best, the
    // total at least the best and no more than 1000 a game.
    bool StatisticsPossible() const;
    // A finished solitaire game of `score` (0 .. 1000) counted: the games
    // played stop at kMostCount and the total at the top of its 32 bits.
    void RecordGame(int score);
};

// F11: "The settings of the game parameters are as follows. Game Mode: ..."
std::string GameParametersText(const TGameParameters& p, bool verbose);

// ---- The parameters dialog's checks ------------------------------------------

// The answer to an entry for one of the fifteen parameters: the refusal
// spoken (empty when accepted) and the parameters with the change.
struct EntryAnswer {
    bool accepted = false;
    std::string message;
};

// A grid size for rows (rows = true) or columns.
EntryAnswer ApplyGridSize(TGameParameters& p, bool rows, long long value);
// Length and count for the ship type at index 0..6 of the table.
EntryAnswer ApplyShipEntry(TGameParameters& p, int type, long long length, long long count);

}  // namespace korvane::seastrike
