// The 68-byte options record of the card games that keep statistics for
// each of two difficulties or scoring systems (the elevens and the poker
// solitaire): the shell's settings, the choice (1 or 2) at one of bytes
// 24 and 25 with verbose at the other, and the two statistics records at
// 28 and 48. MostPoints(choice) is the most a game of that choice can
// score, FewestPoints the fewest (where a game cannot score below it).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "GameStatistics.h"
#include "RecordFile.h"
#include "ShellFieldOffsets.h"

namespace korvane::cards {

template <int ChoiceAt, int VerboseAt, int (*MostPoints)(int choice),
          int FewestPoints = std::numeric_limits<int>::min()>
struct TStatisticsOptions : RecordShellFields {
    static constexpr std::size_t kSize = 68;
    static constexpr std::size_t kStatisticsOffset = 28;
    static constexpr ShellFieldOffsets kShellFields{.music = 0, .soundEffects = 1, .verbose = VerboseAt, .voiceRate = 4,
                                                    .normalWidth = 8, .normalHeight = 12, .actualWidth = 16,
                                                    .actualHeight = 20};
    // The difficulty or the scoring system of the next game: 1 or 2.
    std::uint8_t Choice = 1;
    std::array<TGameStatistics, 2> Statistics{};

    TGameStatistics& StatisticsOf(int choice) { return Statistics[choice == 2 ? 1 : 0]; }
    const TGameStatistics& StatisticsOf(int choice) const { return Statistics[choice == 2 ? 1 : 0]; }

    RecordBuffer write() const {
        RecordBuffer b(kSize);
        WriteRecordShellFields(b, kShellFields, *this);
        b.setByte(ChoiceAt, Choice);
        WriteStatistics(b, kStatisticsOffset, Statistics);
        return b;
    }
    // Nothing when a field is out of range: the choice 1 or 2, and each
    // choice's statistics within what its games can give (validWithin).
    static std::optional<TStatisticsOptions> read(const RecordBuffer& b) {
        if (b.size() != kSize) return std::nullopt;
        TStatisticsOptions o;
        ReadRecordShellFields(b, kShellFields, o);
        o.Choice = b.getByte(ChoiceAt);
        if (o.Choice != 1 && o.Choice != 2) return std::nullopt;
        if (o.VoiceRate < -10 || o.VoiceRate > 10) return std::nullopt;
        if (!ReadStatistics(b, kStatisticsOffset, o.Statistics)) return std::nullopt;
        for (int choice : {1, 2})
            if (!o.StatisticsOf(choice).validWithin(MostPoints(choice), FewestPoints)) return std::nullopt;
        return o;
    }
};

}  // namespace korvane::cards
