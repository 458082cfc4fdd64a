// whist-sim SEED [--no-trumps] [--exact]: plays one game of nomination
// whist with South bidding and playing by the computer's rules (default
// options, or no trumps allowed, or exact bidding on) and prints one line a
// step:
//   cut CARD, CARD, CARD, CARD -> DEALER            (South to East)
//   hand SIZE trumps clubs|diamonds|hearts|spades|none dealer SEAT
//   bid SEAT N                                      (in bidding order)
//   trick LEADER: CARD, CARD, CARD, CARD -> WINNER  (in the order played)
//   scores S W N E                                  (the hand)
//   totals S W N E
//   place SEAT TOTAL                                (in ranking order)
#include <algorithm>
#include <iostream>
#include <string>

#include "ToolArgs.h"
#include "WhistModel.h"

using namespace korvane;
using namespace korvane::trickbid;

namespace {

constexpr std::string_view kTool = "whist-sim";

std::string Four(const SeatInts& v) {
    return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " +
           std::to_string(v[3]);
}

std::string Cards(std::span<const int> cards) {
    std::string s;
    for (int c : cards) s += (s.empty() ? "" : ", ") + GetCardName(c);
    return s;
}

class SimTable : public WhistTable {
public:
    const Whist* w = nullptr;
    void TrickTaken(TSeat leader, std::span<const int> c, TSeat winner) override {
        std::cout << "trick " << tricks::SeatName(leader) << ": " << Cards(c) << " -> " << tricks::SeatName(winner)
                  << "\n";
    }
    void HandScored() override {
        std::cout << "scores " << Four(w->game.HandScores) << "\n";
        std::cout << "totals " << Four(w->game.Totals) << "\n";
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> options;
    const auto args = tools::Arguments(argc, argv, kTool, {"--no-trumps", "--exact"}, &options);
    if (!args) return tools::kRefused;
    if (args->size() != 1) return tools::Refuse(kTool, "usage: whist-sim SEED [--no-trumps] [--exact]");
    const auto seed = tools::WholeNumber((*args)[0], 0, 4'000'000'000LL);
    if (!seed) return tools::Refuse(kTool, "seed " + tools::Quoted((*args)[0]) + " is not a whole number from 0");

    TOptions opt;
    opt.NoTrumpsAllowed = std::find(options.begin(), options.end(), "--no-trumps") != options.end();
    opt.ExactBidding = std::find(options.begin(), options.end(), "--exact") != options.end();
    Random rng(static_cast<std::uint64_t>(*seed));
    SimTable table;
    tricks::SilentVoice voice;
    Whist w(voice, table, rng, opt);
    table.w = &w;
    w.InitDeck();
    w.StartGame();
    w.CutForDeal();
    std::cout << "cut " << Cards(w.game.Cut) << " -> " << tricks::SeatName(w.game.Dealer) << "\n";
    static const char* const kTrumps[] = {"", "clubs", "diamonds", "hearts", "spades", "none"};
    for (int guard = 0; guard < 10000 && w.State() != gs_None; ++guard) {
        switch (w.State()) {
            case gs_WaitingToDeal:
                w.DealHand();
                std::cout << "hand " << w.game.HandSize << " trumps " << kTrumps[w.game.Trumps] << " dealer "
                          << tricks::SeatName(w.game.Dealer) << "\n";
                break;
            case gs_HandDealt: w.StartBidding(); break;
            case gs_SouthBids:
                w.TypedBid = std::to_string(w.ComputerBid());
                w.SouthBid();
                if (w.State() == gs_SouthBids) {
                    std::cerr << "whist-sim: South's bid was refused\n";
                    return 1;
                }
                break;
            case gs_BiddingOver: {
                TSeat s = static_cast<TSeat>(w.game.Dealer);
                for (int i = 0; i < tricks::kSeats; ++i, s = tricks::NextSeat(s))
                    std::cout << "bid " << tricks::SeatName(s) << " " << w.game.Bids[tricks::At(s)] << "\n";
                w.StartPlaying();
                break;
            }
            case gs_SouthPlays: {
                const int before = w.Count(seSouth);
                w.CheckHumanPlay(w.ChooseWhistPlay());
                if (w.Count(seSouth) == before) {
                    std::cerr << "whist-sim: South's card was refused\n";
                    return 1;
                }
                break;
            }
            default: std::cerr << "whist-sim: stuck in state " << int(w.State()) << "\n"; return 1;
        }
    }
    for (TSeat s : w.Ranking()) std::cout << "place " << tricks::SeatName(s) << " " << w.game.Totals[tricks::At(s)] << "\n";
    return 0;
}
