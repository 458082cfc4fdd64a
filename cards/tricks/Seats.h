// What the trick-taking games against three computer seats share (hearts,
// nomination whist): the seats round the table and the trick of four cards
// with its winner. The models speak through cards::TableVoice.
// Plain C++: no Qt.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "TableVoice.h"

namespace korvane::tricks {

// TSeat, one byte: 1 South (the player), 2 West, 3 North, 4 East. 0 is no
// seat (a hand being scored, an empty slot).
enum TSeat : std::uint8_t { seNone = 0, seSouth = 1, seWest = 2, seNorth = 3, seEast = 4 };

inline constexpr int kSeats = 4;
inline constexpr std::array<TSeat, kSeats> kAllSeats = {seSouth, seWest, seNorth, seEast};

inline constexpr bool IsSeat(int s) { return s >= seSouth && s <= seEast; }
// The seat after n round the table; after East comes South.
inline constexpr TSeat NextSeat(TSeat s) { return s == seEast ? seSouth : static_cast<TSeat>(s + 1); }
// The seat `steps` places on from `s`.
inline constexpr TSeat SeatAfter(TSeat s, int steps) {
    return static_cast<TSeat>((s - 1 + steps % kSeats + kSeats) % kSeats + 1);
}
// Index 0..3 of a seat in arrays kept South to East.
inline constexpr std::size_t At(TSeat s) { return static_cast<std::size_t>(s - 1); }

// "South", "West", "North", "East"; "" for no seat.
std::string SeatName(int seat);

// One card of a trick as the winner test sees it: its suit (1..4, any
// numbering a game likes as long as it is the same for the suit led and
// the trumps) and its value (higher wins).
struct TrickCard {
    int suit = 0;
    int value = 0;
};

// The place in `cards` (in the order played) of the card that takes the
// trick: the highest trump when `trumps` names a suit held in the trick,
// else the highest card of the suit led. Cards of other suits never win.
// -1 for an empty trick.
int WinningCard(std::span<const TrickCard> cards, int suitLed, int trumps = 0);

// A voice that says nothing (the simulation tools).
class SilentVoice : public cards::TableVoice {
public:
    void Say(const std::string&) override {}
    void SayAndWait(const std::string&) override {}
    void Sound(int) override {}
    void SoundAndWait(int) override {}
    void SoundOrSayAndWait(int, const std::string&) override {}
    bool Verbose() const override { return true; }
};

}  // namespace korvane::tricks
