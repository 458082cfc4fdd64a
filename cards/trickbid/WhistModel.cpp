/*
 * Plays a trick-taking card game with bidding for South, who is the user, and three computer
 * seats, and reads and writes its saved game and options. Play runs as a chain of states:
 * SetGameState enters one, and entering it speaks a prompt and waits for South, or acts at once
 * and sets the next. A game goes from the cut through hands that lose one card each time down to a
 * single card, and each hand through deal, bids, tricks and scores. The position lives in the game
 * record, which the bidding, the computer's choice of card and the spoken texts all read. Several
 * of them depend on whose turn it is, so SeatToPlay must be set before they are called.
 */
#include "WhistModel.h"

#include <algorithm>
#include <numeric>
#include <cstdio>

#include "CardSavedGame.h"
#include "Cards.h"
#include "Counts.h"

namespace korvane::trickbid {

using tricks::At;
using tricks::NextSeat;
using tricks::SeatName;

namespace {

std::string Num(int n) { return std::to_string(n); }

// The seats by a count, highest first; equal counts keep South to East.
std::array<TSeat, tricks::kSeats> RankSeats(const SeatInts& counts) {
    std::array<TSeat, tricks::kSeats> r = tricks::kAllSeats;
    std::stable_sort(r.begin(), r.end(), [&](TSeat a, TSeat b) { return counts[At(a)] > counts[At(b)]; });
    return r;
}

// The words end in a space so that a rank and a suit join into one name: "Queen " and "of Hearts".
// Entry 0 is empty because ranks and suits count from 1.
constexpr std::array<const char*, 14> kRankWords = {"",       "Ace ",   "Two ", "Three ", "Four ",
                                                    "Five ",  "Six ",   "Seven ", "Eight ", "Nine ",
                                                    "Ten ",   "Jack ",  "Queen ", "King "};
constexpr std::array<const char*, 5> kSuitWords = {"", "of Clubs", "of Diamonds", "of Hearts", "of Spades"};
// A computer's place in a ranking: "In first place is " ...
constexpr std::array<const char*, 4> kPlaces = {"In first place is ", "In second place is ", "In third place is ",
                                                "In last place is "};
constexpr std::array<const char*, 5> kSuitLower = {"", "clubs", "diamonds", "hearts", "spades"};

// The sort key of a suit: spades 4, hearts 3, clubs 2, diamonds 1.
int SortKey(int suit) {
    switch (suit) {
        case 4: return 4;
        case 3: return 3;
        case 1: return 2;
        default: return 1;
    }
}

}  // namespace

// ---- cards -----------------------------------------------------------------------

int CardSuit(int card) { return (card - 1) / 13 + 1; }
int CardRank(int card) { return (card - 1) % 13 + 1; }
// The ace has rank 1 but beats the king, so comparisons of strength go by this value, 2 to 14, and
// not by the rank.
int CardValue(int card) { return CardRank(card) == 1 ? 14 : CardRank(card); }

std::string GetCardName(int card) {
    if (!cards::IsCardId(card)) return "Unknown suit";
    return std::string(kRankWords[std::size_t(CardRank(card))]) + kSuitWords[std::size_t(CardSuit(card))];
}

// The rank is written with two digits, so card 1 gives CARD_C01 and card 38 CARD_H12. A number
// that is no card gives an empty name.
std::string CardResourceName(int card) {
    static constexpr char kLetters[] = "XCDHS";
    if (!cards::IsCardId(card)) return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "CARD_%c%2.2d", kLetters[CardSuit(card)], CardRank(card));
    return buf;
}

std::string TrumpsText(int trumps) {
    if (trumps >= 1 && trumps <= 4) return std::string("Trumps are ") + kSuitLower[std::size_t(trumps)] + ".";
    return "Trumps are no trumps.";
}

std::string TrumpsResourceName(int trumps) {
    static constexpr std::array<const char*, 6> kNames = {"NO_TRUMPS", "CLUBS", "DIAMONDS",
                                                          "HEARTS",    "SPADES", "NO_TRUMPS"};
    // The clamp keeps a number outside the list from reading past it. Both ends, 0 and 5, name the
    // picture for no trumps.
    return kNames[std::size_t(std::clamp(trumps, 0, 5))];
}

// Works in place on the span it is given, so the caller decides how many of a hand's places take
// part.
void SortCards(std::span<std::int32_t> cards) {
    // A bubble sort on the suit key, then the value, both descending.
    auto before = [](int a, int b) {
        const int ka = SortKey(CardSuit(a)), kb = SortKey(CardSuit(b));
        return ka != kb ? ka > kb : CardValue(a) > CardValue(b);
    };
    // Each pass carries the card that belongs last to the end of the unsorted part, so the next
    // pass can stop one place earlier. The span may be empty or hold one card: n is then not above
    // 1 and nothing is compared.
    for (std::size_t n = cards.size(); n > 1; --n)
        for (std::size_t i = 0; i + 1 < n; ++i)
            if (before(cards[i + 1], cards[i])) std::swap(cards[i], cards[i + 1]);
}

// ---- the options record ------------------------------------------------------------

RecordBuffer TOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    Personal.write(b, 28);
    for (std::size_t i = 0; i < GeneralWon.size(); ++i) b.setInteger(48 + 4 * i, GeneralWon[i]);
    b.setByte(64, SortHands);
    b.setByte(65, ExactBidding);
    b.setByte(66, CyclicTrumps);
    b.setByte(67, NoTrumpsAllowed);
    return b;
}

std::optional<TOptions> TOptions::read(const RecordBuffer& b) {
    // The size is checked before anything is read, since the offsets below hold only for a record
    // of this length.
    if (b.size() != kSize) return std::nullopt;
    TOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.Personal = TGameStatistics::read(b, 28);
    for (std::size_t i = 0; i < o.GeneralWon.size(); ++i) o.GeneralWon[i] = b.getInteger(48 + 4 * i);
    o.SortHands = b.getByte(64);
    o.ExactBidding = b.getByte(65);
    o.CyclicTrumps = b.getByte(66);
    o.NoTrumpsAllowed = b.getByte(67);
    // Flags are stored as whole bytes and may be only 0 or 1. Three of the shell's flags are
    // tested on the raw bytes of the record.
    const bool flags = o.SortHands <= 1 && o.ExactBidding <= 1 && o.CyclicTrumps <= 1 && o.NoTrumpsAllowed <= 1 &&
                       b.getByte(0) <= 1 && b.getByte(1) <= 1 && b.getByte(24) <= 1;
    const bool personal = o.Personal.validWithin(kMostPoints, 0);
    // No seat may have a negative number of wins, and the four together must be a count that can
    // be read. Otherwise one negative number could hide behind a larger one in the sum.
    const bool general = std::all_of(o.GeneralWon.begin(), o.GeneralWon.end(), [](std::int32_t n) { return n >= 0; }) &&
                         CountReadable(o.GeneralGames());
    if (!flags || !personal || !general || o.VoiceRate < -10 || o.VoiceRate > 10) return std::nullopt;
    return o;
}

// The sum starts as a 64-bit number, and accumulate keeps the type of its start value. Four wins
// at the largest 32-bit number, about 8.6 thousand million together, therefore do not overflow.
std::int64_t TOptions::GeneralGames() const { return std::accumulate(GeneralWon.begin(), GeneralWon.end(), std::int64_t{0}); }

// ---- the game record -----------------------------------------------------------------

namespace {

// Offsets in the record. The deck takes 52 numbers of four bytes from 8, which ends at 216 where
// the seats begin. Four seats of 112 bytes end at 664, and each of the six tables after them takes
// 32.
constexpr std::size_t kDeck = 8;
constexpr std::size_t kSeatsAt = 216;
// Eight bytes for the computer flag and the count, then eight for each card, which leaves (112 -
// 8) / 8 = 13 cards.
constexpr std::size_t kSeatSize = 112;
constexpr std::size_t kTrick = 664;
constexpr std::size_t kCut = 696;
constexpr std::size_t kTotals = 728;
constexpr std::size_t kBids = 760;
constexpr std::size_t kMade = 792;
constexpr std::size_t kHandScores = 824;
constexpr std::size_t kHandSize = 856;
constexpr std::size_t kTrumps = 860;
constexpr std::size_t kSuitLed = 872;
constexpr std::size_t kSeatToPlay = 876;
constexpr std::size_t kLeader = 877;
constexpr std::size_t kDealer = 878;
constexpr std::size_t kOptions = 884;

// Per seat: the number and a display slot (written as zero).
void WriteSlotted(RecordBuffer& b, std::size_t off, const SeatInts& v) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        b.setInteger(off + 8 * i, v[i]);
        b.setInteger(off + 8 * i + 4, 0);
    }
}
SeatInts ReadSlotted(const RecordBuffer& b, std::size_t off) {
    SeatInts v{};
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = b.getInteger(off + 8 * i);
    return v;
}

}  // namespace

void TWhistGame::write(RecordBuffer& b) const {
    b.setByte(kStateOffset, State);
    for (std::size_t i = 0; i < Deck.size(); ++i) b.setInteger(kDeck + 4 * i, Deck[i]);
    for (std::size_t s = 0; s < Seats.size(); ++s) {
        const std::size_t off = kSeatsAt + s * kSeatSize;
        b.setByte(off, Seats[s].Computer);
        // Bytes that carry no meaning are written as zero here and below, and the reader skips
        // them. They are not left to whatever the buffer held before.
        for (std::size_t k = 1; k < 4; ++k) b.setByte(off + k, 0);
        b.setInteger(off + 4, Seats[s].Count);
        for (std::size_t c = 0; c < kMaxHand; ++c) {
            b.setInteger(off + 8 + 8 * c, Seats[s].Cards[c]);
            b.setInteger(off + 12 + 8 * c, 0);
        }
    }
    WriteSlotted(b, kTrick, Trick);
    WriteSlotted(b, kCut, Cut);
    WriteSlotted(b, kTotals, Totals);
    WriteSlotted(b, kBids, Bids);
    WriteSlotted(b, kMade, Made);
    WriteSlotted(b, kHandScores, HandScores);
    b.setInteger(kHandSize, HandSize);
    b.setInteger(kTrumps, Trumps);
    b.setInteger(864, 0);
    b.setInteger(868, 0);
    b.setInteger(kSuitLed, SuitLed);
    b.setByte(kSeatToPlay, SeatToPlay);
    b.setByte(kLeader, Leader);
    b.setByte(kDealer, Dealer);
    for (std::size_t k = 879; k < kOptions; ++k) b.setByte(k, 0);
    b.setByte(kOptions, SortHands);
    b.setByte(kOptions + 1, ExactBidding);
    b.setByte(kOptions + 2, CyclicTrumps);
    b.setByte(kOptions + 3, NoTrumpsAllowed);
}

// Reads the fields back as they stand, without judging them. The result may hold numbers that play
// cannot give until SavedGameValid has accepted the buffer.
TWhistGame TWhistGame::read(const RecordBuffer& b) {
    TWhistGame g;
    g.State = b.getByte(kStateOffset);
    for (std::size_t i = 0; i < g.Deck.size(); ++i) g.Deck[i] = b.getInteger(kDeck + 4 * i);
    for (std::size_t s = 0; s < g.Seats.size(); ++s) {
        const std::size_t off = kSeatsAt + s * kSeatSize;
        g.Seats[s].Computer = b.getByte(off);
        g.Seats[s].Count = b.getInteger(off + 4);
        for (std::size_t c = 0; c < kMaxHand; ++c) g.Seats[s].Cards[c] = b.getInteger(off + 8 + 8 * c);
    }
    g.Trick = ReadSlotted(b, kTrick);
    g.Cut = ReadSlotted(b, kCut);
    g.Totals = ReadSlotted(b, kTotals);
    g.Bids = ReadSlotted(b, kBids);
    g.Made = ReadSlotted(b, kMade);
    g.HandScores = ReadSlotted(b, kHandScores);
    g.HandSize = b.getInteger(kHandSize);
    g.Trumps = b.getInteger(kTrumps);
    g.SuitLed = b.getInteger(kSuitLed);
    g.SeatToPlay = b.getByte(kSeatToPlay);
    g.Leader = b.getByte(kLeader);
    g.Dealer = b.getByte(kDealer);
    g.SortHands = b.getByte(kOptions);
    g.ExactBidding = b.getByte(kOptions + 1);
    g.CyclicTrumps = b.getByte(kOptions + 2);
    g.NoTrumpsAllowed = b.getByte(kOptions + 3);
    return g;
}

// The states in which a game may be saved. South's own bid is not among them, nor are the states
// that pass on by themselves, so a record with one of those is refused.
bool IsSaveState(int state) {
    return state == gs_WaitingToCut || state == gs_WaitingToDeal || state == gs_HandDealt ||
           state == gs_BiddingOver || state == gs_SouthPlays;
}

// Decides whether a record could have come from play. Single numbers are held to their ranges
// first, because later steps use them as indexes and sizes. The fields are then checked against
// each other: the deck, the cards held, the scores and, for the state, how many cards each seat
// must have.
bool SavedGameValid(const RecordBuffer& b) {
    if (b.size() != TWhistGame::kSize) return false;
    const TWhistGame g = TWhistGame::read(b);
    if (!IsSaveState(g.State)) return false;
    if (g.HandSize < 1 || g.HandSize > kMaxHand || g.Trumps < 1 || g.Trumps > kNoTrumps) return false;
    if (g.SuitLed < 0 || g.SuitLed > 4 || g.SeatToPlay > seEast || g.Leader > seEast || g.Dealer > seEast)
        return false;
    for (std::uint8_t o : {g.SortHands, g.ExactBidding, g.CyclicTrumps, g.NoTrumpsAllowed})
        if (o > 1) return false;
    // A hand without trumps can only come up in a game that allows it.
    if (g.Trumps == kNoTrumps && !g.NoTrumpsAllowed) return false;
    // After the cut the table has a dealer and a leader; South plays only
    // on its own turn.
    if (g.State != gs_WaitingToCut && (!tricks::IsSeat(g.Dealer) || !tricks::IsSeat(g.Leader))) return false;
    if (g.State == gs_SouthPlays && g.SeatToPlay != seSouth) return false;
    std::array<bool, 53> seen{};
    // The deck has 52 entries, each a real card and none twice, so it must hold every card once.
    for (std::int32_t c : g.Deck) {
        if (!cards::IsCardId(c) || seen[std::size_t(c)]) return false;
        seen[std::size_t(c)] = true;
    }
    // The marks start again for the hands and the trick, since those cards were dealt from the
    // deck and appear there too. Within hands and trick together no card may come twice.
    seen.fill(false);
    auto take = [&](std::int32_t c) {
        if (!cards::IsCardId(c) || seen[std::size_t(c)]) return false;
        seen[std::size_t(c)] = true;
        return true;
    };
    for (std::size_t s = 0; s < g.Seats.size(); ++s) {
        const TWhistSeat& seat = g.Seats[s];
        // South is the only seat not played by the computer. A count above the hand size is
        // refused here, before the loop below uses it to index the cards.
        if (seat.Computer != (s == 0 ? 0 : 1) || seat.Count < 0 || seat.Count > g.HandSize) return false;
        for (int i = 0; i < seat.Count; ++i)
            if (!take(seat.Cards[std::size_t(i)])) return false;
    }
    for (std::int32_t c : g.Trick)
        if (c != 0 && !take(c)) return false;
    // The cut is checked only for real cards or empty places. Its cards go back into the deck, so
    // they may well be in a hand again.
    for (std::int32_t c : g.Cut)
        if (c != 0 && !cards::IsCardId(c)) return false;
    auto within = [](const SeatInts& v, int lo, int hi) {
        return std::all_of(v.begin(), v.end(), [&](std::int32_t x) { return x >= lo && x <= hi; });
    };
    // Before a hand is dealt (and until its bids) the bids, tricks made and
    // hand scores are those of the hand before, one card larger.
    const bool bidding = g.State == gs_BiddingOver || g.State == gs_SouthPlays;
    // After a hand of 7 the hand size is already 6, so bids and tricks of up to 7 and hand scores
    // of up to 17 are still right. Before the first hand the limit stays at kMaxHand.
    const int lastHand = bidding ? g.HandSize : std::min(g.HandSize + 1, kMaxHand);
    if (!within(g.Totals, 0, MostPointsBefore(g.HandSize)) || !within(g.Bids, 0, lastHand) ||
        !within(g.Made, 0, lastHand) || !within(g.HandScores, 0, lastHand + 10))
        return false;
    // The cards in the hands and the trick: none before a deal, the whole
    // hand once dealt, and in play one card fewer for each trick made and
    // for a card already played to this one, which the seats from the
    // leader up to South have done.
    const int tricksMade = std::accumulate(g.Made.begin(), g.Made.end(), 0);
    const auto leader = static_cast<TSeat>(g.Leader);
    // How many turns a seat comes after the leader, from 0 to 3. Adding kSeats keeps the remainder
    // from going negative for a seat numbered below the leader.
    auto placesAfterLeader = [&](TSeat s) { return (s - leader + tricks::kSeats) % tricks::kSeats; };
    for (TSeat s : tricks::kAllSeats) {
        int cards = 0;
        bool played = false;
        if (g.State == gs_HandDealt || g.State == gs_BiddingOver) cards = g.HandSize;
        if (g.State == gs_SouthPlays) {
            // Example: a hand of 5 with 2 tricks made and North leading, South to play. North and
            // East have played and hold 5 - 2 - 1 = 2 cards, while South and West still hold 3.
            played = placesAfterLeader(s) < placesAfterLeader(seSouth);
            cards = g.HandSize - tricksMade - (played ? 1 : 0);
        }
        const std::size_t at = tricks::At(s);
        // A card in the trick and a played turn must go together, so neither a missing card nor
        // one played too early gets through.
        if (g.Seats[at].Count != cards || (g.Trick[at] != 0) != played) return false;
    }
    // Each bid sets that seat's tricks back to 0, so none can be counted when the bidding has just
    // ended.
    if (g.State == gs_BiddingOver && tricksMade != 0) return false;
    if (g.State == gs_SouthPlays) {
        if (g.Seats[0].Count < 1) return false;
        // The suit led is the leader's card's, once the leader has played.
        if (leader != seSouth && g.SuitLed != CardSuit(g.Trick[tricks::At(leader)])) return false;
    }
    return true;
}

SavedGameFormat WhistSavedGame() {
    SavedGameFormat f;
    // The file's name, tag and layout, with SavedGameValid as the check on its contents. A change
    // to the offsets above changes what older files mean, and the tag is what tells them apart.
    f.file = "trickbid.gam";
    f.tag = "TAZ001";
    f.gameOffset = TWhistGame::kStateOffset;
    f.size = TWhistGame::kSize;
    f.check = SavedGameValid;
    f.wording = cards::LaterCardWording("");
    // Spoken to its end: the idle prompt follows at once.
    f.wording.rezoomed = {"Your game has been rezoomed.", "Game rezoomed.", "", true};
    return f;
}

// ---- states ---------------------------------------------------------------------------

void Whist::SetGameState(std::uint8_t state) {
    // The table may take the new state over by returning true. Nothing is entered here then, and
    // game.State stays as it is until Enter is called. Otherwise the state is entered at once,
    // within the same call, so a caller should have nothing left to do after this line.
    if (!table_.EnterState(state)) Enter(state);
}

// Gives the sentence that tells South what to do next. States that run by themselves have none and
// give an empty text.
std::string Whist::StatePrompt(std::uint8_t state, bool verbose) const {
    switch (state) {
        case gs_WaitingToCut: return "Hit Enter to cut for first deal.";
        case gs_WaitingToDeal: {
            const TSeat d = static_cast<TSeat>(game.Dealer);
            const std::string who = d == seSouth ? "It is your turn to deal. " : "It is " + SeatName(d) + "'s turn to deal. ";
            return who + (game.HandSize == 1 ? std::string("Hit Enter to deal one card.")
                                             : "Hit Enter to deal " + Num(game.HandSize) + " cards.");
        }
        case gs_HandDealt: return "Hit Enter to start the bidding.";
        case gs_SouthBids: return verbose ? "It is your turn to bid." : "Your bid.";
        case gs_BiddingOver: return "Hit Enter to start playing the hand.";
        case gs_SouthPlays: return verbose ? "It is your turn to play a card." : "Your turn.";
        default: return {};
    }
}

void Whist::Enter(std::uint8_t state) {
    // The state is stored before its actions run, because some of them ask for it:
    // SpeakSelectedCard stays silent unless InfoState sees a state in which the hand may be read.
    game.State = state;
    switch (state) {
        case gs_WaitingToCut:
        case gs_WaitingToDeal:
        case gs_BiddingOver: voice_.Say(StatePrompt(state, voice_.Verbose())); break;
        case gs_HandDealt:
            // The tricks and the trumps are spoken to their end: the prompt
            // would cut them off.
            voice_.SayAndWait(game.HandSize == 1 ? std::string("There is one trick available.")
                                                     : "There are " + Num(game.HandSize) + " tricks available.");
            voice_.SayAndWait(TrumpsText(game.Trumps));
            voice_.Say(StatePrompt(state, voice_.Verbose()));
            break;
        case gs_ComputerBids: MakeComputerBid(); break;
        case gs_SouthBids:
            // A bid typed earlier must not run into this one: the digits are collected in one
            // text.
            TypedBid.clear();
            voice_.SayAndWait(StatePrompt(state, voice_.Verbose()));
            SpeakSelectedCard();
            if (Selected >= 1 && Selected <= Count(seSouth) && IsTrump(Card(seSouth, Selected)))
                voice_.Sound(sndTrumpInHand);
            break;
        // The computer's card goes through the same steps as South's, so the suit led, the trick
        // and the removal from the hand are handled in one place.
        case gs_ComputerPlays: CheckHumanPlay(ChooseWhistPlay()); break;
        case gs_SouthPlays:
            voice_.SayAndWait(StatePrompt(state, voice_.Verbose()));
            SelectForTurn();
            break;
        case gs_TrickComplete: CompleteTrick(); break;
        case gs_HandComplete: ScoreRound(); break;
        case gs_GameComplete: FinalResults(); break;
        default: break;
    }
}

// ---- the flow ---------------------------------------------------------------------------

void Whist::InitDeck() {
    for (int i = 0; i < 52; ++i) game.Deck[std::size_t(i)] = i + 1;
    game.Seats[0].Computer = 0;
    for (std::size_t s = 1; s < game.Seats.size(); ++s) game.Seats[s].Computer = 1;
}

void Whist::ShuffleDeck() {
    cards::ShuffleDeck(game.Deck, cards::ShuffleRuleFor("trickbid"), rng_);
    // The hands are emptied by their counts alone. The old cards stay in their places until
    // DealHand writes over or clears them.
    for (TWhistSeat& s : game.Seats) s.Count = 0;
}

void Whist::StartGame() {
    game.Totals.fill(0);
    game.Bids.fill(0);
    game.Made.fill(0);
    game.HandScores.fill(0);
    game.Trick.fill(0);
    game.Cut.fill(0);
    game.HandSize = kMaxHand;
    // The rules are copied into the game and read from there, so a change of the options during
    // play takes effect with the next game, and a saved game keeps the rules it began with.
    game.SortHands = options_.SortHands;
    game.ExactBidding = options_.ExactBidding;
    game.CyclicTrumps = options_.CyclicTrumps;
    game.NoTrumpsAllowed = options_.NoTrumpsAllowed;
    game.SeatToPlay = seNone;
    game.SuitLed = 0;
    Selected = 0;
    // Starts at the last choice in the cycle, so that with cyclic trumps the first step in
    // ChooseTrumps wraps round to 1, clubs.
    game.Trumps = game.NoTrumpsAllowed ? kNoTrumps : 4;
    table_.HideTrick();
    table_.HideHands();
    table_.HideTrumps();
    // Must come before the cut, which turns up the first four cards of the deck.
    ShuffleDeck();
    table_.ClearHandPanels();
    table_.ShowTotals();
    table_.ShowHandSize();
    SetGameState(gs_WaitingToCut);
}

void Whist::CutForDeal() {
    TSeat winner = seSouth;
    for (TSeat s : tricks::kAllSeats) {
        // The seats cut the first four cards in turn. The higher value wins, and of two equal
        // values the higher suit number, so the king of hearts beats the king of clubs. Two cards
        // are never alike in both, so there is no tie left to settle.
        const int card = game.Deck[At(s)];
        game.Cut[At(s)] = card;
        table_.ShowCutCard(s, card);
        const std::string who = s == seSouth ? "You have cut: " : SeatName(s) + " has cut: ";
        voice_.SayAndWait(who + GetCardName(card) + ".");
        const int best = game.Cut[At(winner)];
        if (CardValue(card) > CardValue(best) || (CardValue(card) == CardValue(best) && CardSuit(card) > CardSuit(best)))
            winner = s;
    }
    game.Dealer = winner;
    // The seat after the dealer leads the first trick, here and in ScoreRound alike.
    game.Leader = NextSeat(winner);
    SetGameState(gs_WaitingToDeal);
}

void Whist::ChooseTrumps() {
    const int top = game.NoTrumpsAllowed ? kNoTrumps : 4;
    // Without trumps comes after spades, but only in a game that allows it. In a cycle spades are
    // then followed by a hand without trumps, and otherwise by clubs.
    if (game.CyclicTrumps)
        game.Trumps = game.Trumps >= top ? 1 : game.Trumps + 1;
    else
        game.Trumps = rng_.between(1, top);
    table_.ShowTrumps(game.Trumps);
}

void Whist::DealHand() {
    // The counts must be 0 before the deal, since each card goes to the place its seat's count
    // points to.
    ShuffleDeck();
    table_.HideTrick();
    game.Trick.fill(0);
    table_.HideHands();
    ChooseTrumps();
    const TSeat leader = static_cast<TSeat>(game.Leader);
    // Card k goes to the seat k % 4 turns after the leader, one card at a time. The largest hand
    // uses the whole deck, and a smaller one leaves the rest undealt.
    for (int k = 0; k < game.HandSize * tricks::kSeats; ++k) {
        const TSeat s = tricks::SeatAfter(leader, k % tricks::kSeats);
        TWhistSeat& seat = game.Seats[At(s)];
        seat.Cards[std::size_t(seat.Count)] = game.Deck[std::size_t(k)];
        seat.Count += 1;
        table_.ShowDealtCard(s, seat.Count);
    }
    for (TSeat s : tricks::kAllSeats) {
        game.Seats[At(s)].Count = game.HandSize;
        // A hand is one card smaller than the one before, so places beyond its size may still hold
        // cards of the last deal. They are cleared to 0.
        for (int i = game.HandSize; i < kMaxHand; ++i) game.Seats[At(s)].Cards[std::size_t(i)] = 0;
        if (game.SortHands) SortCards(std::span(game.Seats[At(s)].Cards).first(std::size_t(game.HandSize)));
    }
    table_.DrawHand(seSouth);
    table_.ShowHandSize();
    // Selects the first card without naming it. The sound for a trump is still played.
    SelectCard(1, true);
    SetGameState(gs_HandDealt);
}

// The dealer bids first, while the seat after the dealer leads. The last bid therefore falls to
// the seat just before the dealer.
void Whist::StartBidding() {
    game.SeatToPlay = game.Dealer;
    SeatTurn(static_cast<TSeat>(game.Dealer), gs_ComputerBids, gs_SouthBids);
}

void Whist::SeatTurn(TSeat s, std::uint8_t computerState, std::uint8_t southState) {
    // Must be set before the state, because a computer's turn is played out inside SetGameState
    // and asks ToPlay whose hand it is.
    game.SeatToPlay = s;
    SetGameState(s == seSouth ? southState : computerState);
}

// Adds the bids from the dealer up to, but not including, the seat to bid. The later seats still
// hold their bids of the hand before, so a plain sum over all four would be wrong.
int Whist::BidsSoFar() const {
    int sum = 0;
    if (!tricks::IsSeat(game.Dealer)) return 0;
    TSeat s = static_cast<TSeat>(game.Dealer);
    for (int i = 0; i < tricks::kSeats && s != game.SeatToPlay; ++i, s = NextSeat(s)) sum += game.Bids[At(s)];
    return sum;
}

bool Whist::LastToBid() const { return NextSeat(ToPlay()) == game.Dealer; }

// Unless exact bidding is on, the last bidder may not bring the sum of the bids to the number of
// tricks. With 7 cards and bids of 3, 2 and 1 the forbidden bid is 1. A result of -1 means that
// nothing is forbidden, and when the bids already pass the hand size the result is below zero,
// which no bid can match.
int Whist::ForbiddenBid() const {
    if (game.ExactBidding || !LastToBid()) return -1;
    return game.HandSize - BidsSoFar();
}

bool Whist::BidAllowed(int bid) const { return bid <= game.HandSize && bid != ForbiddenBid(); }

// Counts an ace as 4, a king 3, a queen 2 and a jack 1, and adds one for each trump above a
// quarter of the hand. With 13 cards the quarter is 3, so five trumps add 2. With fewer than four
// cards it is 0 and every trump counts.
int Whist::HandValue(TSeat s) const {
    int value = 0, trumps = 0;
    for (int p = 1; p <= Count(s); ++p) {
        const int c = Card(s, p);
        switch (CardRank(c)) {
            case 1: value += 4; break;
            case 13: value += 3; break;
            case 12: value += 2; break;
            case 11: value += 1; break;
            default: break;
        }
        trumps += IsTrump(c);
    }
    const int share = game.HandSize / 4;
    if (game.Trumps != kNoTrumps && trumps > share) value += trumps - share;
    return value;
}

int Whist::ComputerBid() const {
    // Never more tricks than there are; a bid the last-bidder rule forbids
    // moves once, down by one or up from nothing to one.
    int bid = std::min(HandValue(ToPlay()) / 3, int(game.HandSize));
    // Three points make a trick, so a value of 11 bids 3. Only one number can be forbidden, so the
    // bid next to it is allowed and no second look is needed.
    if (!BidAllowed(bid)) bid = bid == 0 ? 1 : bid - 1;
    return bid;
}

void Whist::NextBidder() {
    const TSeat next = NextSeat(ToPlay());
    // Back at the dealer, all four seats have bid.
    if (next == game.Dealer) {
        SetGameState(gs_BiddingOver);
        return;
    }
    SeatTurn(next, gs_ComputerBids, gs_SouthBids);
}

void Whist::MakeComputerBid() {
    const TSeat s = ToPlay();
    const int bid = ComputerBid();
    game.Bids[At(s)] = bid;
    // The tricks of the last hand are kept until now, so that they can still be read after the
    // scores. Each bid clears its own seat.
    game.Made[At(s)] = 0;
    table_.ShowBid(s);
    table_.ShowMade(s);
    voice_.SayAndWait(SeatName(s) + " bids " + Num(bid) + (bid == 1 ? " trick." : " tricks."));
    NextBidder();
}

void Whist::TypeDigit(char digit) {
    // Digits are taken without a limit on their number. SouthBid deals with a text that is too
    // long.
    TypedBid += digit;
    voice_.Say(TypedBid);
}

void Whist::Backspace() {
    if (!TypedBid.empty()) TypedBid.pop_back();
    voice_.Say(TypedBid.empty() ? std::string("Please enter your bid again.") : TypedBid);
}

// Checks the typed bid and either takes it or says why not. A refused bid clears the typed digits
// and leaves the state as it is, so South can type again at once.
void Whist::SouthBid() {
    const std::string typed = TypedBid;
    if (typed.empty()) {
        voice_.Say("You haven't yet entered your bid. Please enter your bid.");
        return;
    }
    // A bid of more than two digits is above any hand.
    int bid = 0;
    // For a longer text the value is set to one above the largest hand and not worked out, so many
    // digits cannot overflow it. The next test then refuses it as too high.
    for (char c : typed) bid = typed.size() > 2 ? kMaxHand + 1 : bid * 10 + (c - '0');
    if (bid > game.HandSize) {
        TypedBid.clear();
        voice_.SayAndWait("You cannot bid more tricks than you have cards in your hand. Please enter your bid again.");
        return;
    }
    if (!BidAllowed(bid)) {
        TypedBid.clear();
        voice_.SayAndWait(std::string("The exact bidding option is off. As the last player to bid, you are not "
                                          "allowed to bid ") +
                              (typed == "1" ? "one trick" : typed + " tricks") + ". Please enter your bid again.");
        return;
    }
    game.Bids[0] = bid;
    game.Made[0] = 0;
    table_.ShowBid(seSouth);
    table_.ShowMade(seSouth);
    voice_.SayAndWait(typed == "1" ? std::string("You bid 1 trick.") : "You bid " + typed + " tricks.");
    NextBidder();
}

// The first trick is led by the seat after the dealer, and from then on by the winner of the trick
// before.
void Whist::StartPlaying() { SeatTurn(static_cast<TSeat>(game.Leader), gs_ComputerPlays, gs_SouthPlays); }

void Whist::PlaySelectedCard() {
    if (Selected >= 1 && Selected <= Count(seSouth)) CheckHumanPlay(Selected);
}

// Plays the card at a position, counted from 1, for whichever seat is to play. A card that is
// accepted moves from the hand to the trick, is announced, and passes the turn on or ends the
// trick. A refused one changes neither hand nor trick.
void Whist::CheckHumanPlay(int position) {
    const TSeat s = ToPlay();
    if (position < 1 || position > Count(s)) return;
    const int card = Card(s, position);
    // The leader's card sets the suit led before the test below, so any card may be led.
    if (s == game.Leader) game.SuitLed = CardSuit(card);
    if (!CanPlayCard(CardSuit(card))) {
        static constexpr std::array<const char*, 5> kLed = {"", "Clubs", "Diamonds", "Hearts", "Spades"};
        voice_.Say(std::string("You must follow suit if possible! ") + kLed[std::size_t(game.SuitLed)] +
                       " was led. Try again.");
        // Entering the state again repeats the prompt and selects a card by SelectForTurn, so
        // South is brought back to a card of the suit led.
        SetGameState(gs_SouthPlays);
        return;
    }
    game.Trick[At(s)] = card;
    table_.ShowTrickCard(s, card);
    if (IsTrump(card)) voice_.Sound(sndPlayTrump);
    if (s == seSouth) Selected = 1;  // back to the first card, without speech
    TWhistSeat& seat = game.Seats[At(s)];
    // The cards behind the gap move up one place, since a hand must fill places 1 to Count without
    // holes. The last place is cleared after that.
    for (int i = position; i < seat.Count; ++i) seat.Cards[std::size_t(i - 1)] = seat.Cards[std::size_t(i)];
    seat.Cards[std::size_t(seat.Count - 1)] = 0;
    seat.Count -= 1;
    table_.DrawHand(s);
    if (s == seSouth) {
        // Gives 0, nothing selected, once South's last card has been played, and otherwise leaves
        // the first card selected.
        Selected = std::min(Selected, seat.Count);
        table_.ShowSelection();
    }
    voice_.SayAndWait((s == seSouth ? std::string("You play ") : SeatName(s) + " plays ") + GetCardName(card) +
                          ".");
    const TSeat next = NextSeat(s);
    // When the turn comes back to the leader, four cards lie on the table.
    if (next == game.Leader) {
        SetGameState(gs_TrickComplete);
        return;
    }
    SeatTurn(next, gs_ComputerPlays, gs_SouthPlays);
}

// ---- the computer's card -------------------------------------------------------------------

int Whist::FindCard(int rank, int suit) const {
    const TSeat s = ToPlay();
    for (int p = 1; p <= Count(s); ++p) {
        const int c = Card(s, p);
        if ((rank == 0 || CardRank(c) == rank) && (suit == 0 || CardSuit(c) == suit)) return p;
    }
    return 0;
}

// Tries the ranks from the ace down, so the hand need not be sorted. With suit 0 it finds the
// highest card of the whole hand.
int Whist::HighestOfSuit(int suit) const {
    for (int rank : {1, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})
        if (const int p = FindCard(rank, suit)) return p;
    return 0;
}

// The same search from the two up, with the ace last because it is the strongest.
int Whist::LowestOfSuit(int suit) const {
    for (int rank : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1})
        if (const int p = FindCard(rank, suit)) return p;
    return 0;
}

// Takes the best card of each suit but trumps and keeps the highest. Of equal values the first
// suit found stays, clubs before spades. In a hand without trumps no suit is left out. The result
// is 0 if only trumps are held.
int Whist::HighestNonTrump() const {
    int best = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        if (suit == game.Trumps) continue;
        const int p = HighestOfSuit(suit);
        if (p && (best == 0 || CardValue(Card(ToPlay(), p)) > CardValue(Card(ToPlay(), best)))) best = p;
    }
    return best;
}

int Whist::LowestNonTrump() const {
    int best = 0;
    for (int suit = 1; suit <= 4; ++suit) {
        if (suit == game.Trumps) continue;
        const int p = LowestOfSuit(suit);
        if (p && (best == 0 || CardValue(Card(ToPlay(), p)) < CardValue(Card(ToPlay(), best)))) best = p;
    }
    return best;
}

// The cards from the leader up to the seat to play, in the order played. It stops at SeatToPlay,
// so it is right only while that seat has not yet played.
std::vector<int> Whist::TrickSoFar() const {
    std::vector<int> t;
    if (!tricks::IsSeat(game.Leader)) return t;
    TSeat s = static_cast<TSeat>(game.Leader);
    for (int i = 0; i < tricks::kSeats && s != game.SeatToPlay; ++i, s = NextSeat(s))
        if (game.Trick[At(s)] != 0) t.push_back(game.Trick[At(s)]);
    return t;
}

// The value of the highest card of a suit in the trick, or 0 if there is none, so that any card of
// a suit not yet played beats it.
int Whist::HighestInTrick(int suit) const {
    int high = 0;
    for (int c : TrickSoFar())
        if (CardSuit(c) == suit) high = std::max(high, CardValue(c));
    return high;
}

// Goes through the neighbouring cards of the suit from the first one on and keeps the last that
// beats the trick. In a run from high to low that is the cheapest winner: with king, jack and 9
// against a 10 it is the jack. It gives 0 if none wins.
int Whist::LowestWinner(int suit) const {
    const int top = HighestInTrick(suit);
    int found = 0;
    for (int p = FindCard(0, suit); p && p <= Count(ToPlay()) && CardSuit(Card(ToPlay(), p)) == suit; ++p)
        if (CardValue(Card(ToPlay(), p)) > top) found = p;
    return found;
}

// Takes the first card in the run that stays under the trick's highest. With king, jack and 9 from
// high to low against a queen it is the jack, the strongest card that loses.
int Whist::HighestBelow(int suit) const {
    const int top = HighestInTrick(suit);
    for (int p = FindCard(0, suit); p && p <= Count(ToPlay()) && CardSuit(Card(ToPlay(), p)) == suit; ++p)
        if (CardValue(Card(ToPlay(), p)) < top) return p;
    return 0;
}

// Tells whether a card is already beaten: a plain card by any trump, and otherwise a card by a
// higher one of its own suit. It is asked about cards of the suit led and about trumps. A discard
// from a third suit is not recognised as losing.
bool Whist::CannotWin(int position) const {
    const int c = Card(ToPlay(), position);
    bool trumpInTrick = false;
    for (int t : TrickSoFar()) trumpInTrick = trumpInTrick || IsTrump(t);
    if (!IsTrump(c) && trumpInTrick) return true;
    return CardValue(c) < HighestInTrick(CardSuit(c));
}

bool Whist::HoldsSuitLed() const { return FindCard(0, game.SuitLed) != 0; }
bool Whist::HoldsTrump() const { return game.Trumps != kNoTrumps && FindCard(0, game.Trumps) != 0; }
// A card may be played if it follows the suit led, or if the seat has none of that suit.
bool Whist::CanPlayCard(int suit) const { return suit == game.SuitLed || !HoldsSuitLed(); }

// Chooses a position in the hand of the computer to play. A seat that has exactly the tricks it
// bid tries to lose, and any other seat tries to win. The choice goes by what the rules allow: to
// lead, to follow the suit led, to trump, and last to throw a card away.
int Whist::ChooseWhistPlay() const {
    const TSeat s = ToPlay();
    const int made = game.Made[At(s)];
    const int bid = game.Bids[At(s)];
    const bool exact = made == bid;
    const int led = game.SuitLed;
    const int played = int(TrickSoFar().size());
    auto orElse = [](int p, int q) { return p ? p : q; };
    // A seat content with its tricks leads its lowest plain card, and a trump only if it holds
    // nothing else. A seat that wants tricks leads its highest card of any suit.
    if (s == game.Leader || played == 0) return exact ? orElse(LowestNonTrump(), LowestOfSuit(0)) : HighestOfSuit(0);
    if (HoldsSuitLed()) {
        const bool last = played == tricks::kSeats - 1;
        if (exact) {
            // To lose, play the highest card that stays below the trick: under a queen, with king,
            // jack and 4 in hand, the jack goes and the 4 is kept. If every card is above the
            // trick's best, the highest goes, or the lowest when a trump has already taken the
            // trick.
            if (const int p = HighestBelow(led)) return p;
            const int high = HighestOfSuit(led);
            return CannotWin(high) ? LowestOfSuit(led) : high;
        }
        // The last to play sees the whole trick and wins as cheaply as it can. An earlier seat
        // puts up its highest card, since others may still go over it, but saves it if it cannot
        // win.
        if (last) return orElse(LowestWinner(led), LowestOfSuit(led));
        const int high = HighestOfSuit(led);
        return CannotWin(high) ? LowestOfSuit(led) : high;
    }
    if (HoldsTrump()) {
        const int trumps = game.Trumps;
        // Here the suit led is missing. A seat that has its bid throws its highest plain card, and
        // trumps only when it holds nothing but trumps.
        if (exact) return orElse(HighestNonTrump(), HighestOfSuit(trumps));
        // A seat short of its bid trumps as low as will win. One that is already over it uses its
        // highest trump. If the chosen trump is beaten by one in the trick, a low plain card goes
        // in its place.
        const int pick = made < bid ? orElse(LowestWinner(trumps), LowestOfSuit(trumps)) : HighestOfSuit(trumps);
        return CannotWin(pick) ? orElse(LowestNonTrump(), HighestOfSuit(trumps)) : pick;
    }
    // Neither the suit led nor a trump is held, so the trick cannot be won. A seat that has its
    // bid gets rid of its highest card, which could win later, and the others give up their
    // lowest.
    return exact ? HighestOfSuit(0) : LowestOfSuit(0);
}

// ---- tricks and scores ------------------------------------------------------------------------

TSeat Whist::TrickWinner() const {
    std::array<tricks::TrickCard, tricks::kSeats> t{};
    for (int i = 0; i < tricks::kSeats; ++i) {
        const int c = game.Trick[At(tricks::SeatAfter(static_cast<TSeat>(game.Leader), i))];
        t[std::size_t(i)] = {CardSuit(c), CardValue(c)};
    }
    const int w = tricks::WinningCard(t, game.SuitLed, game.Trumps == kNoTrumps ? 0 : game.Trumps);
    return tricks::SeatAfter(static_cast<TSeat>(game.Leader), w);
}

void Whist::CompleteTrick() {
    const TSeat w = TrickWinner();
    std::array<int, tricks::kSeats> order{};
    for (int i = 0; i < tricks::kSeats; ++i)
        order[std::size_t(i)] = game.Trick[At(tricks::SeatAfter(static_cast<TSeat>(game.Leader), i))];
    // The table gets the leader and the cards in playing order while both are still in place. The
    // trick is cleared and the leader replaced further down.
    table_.TrickTaken(static_cast<TSeat>(game.Leader), order, w);
    game.Made[At(w)] += 1;
    table_.ShowMade(w);
    const int bid = game.Bids[At(w)];
    const int made = game.Made[At(w)];
    std::string text = w == seSouth ? "You win the trick. You bid " : SeatName(w) + " wins the trick. " + SeatName(w) + " bid ";
    text += bid == 1 ? std::string("one trick") : Num(bid) + " tricks";
    text += (w == seSouth ? ", and have made " : ", and has made ") + Num(made) + ".";
    voice_.SayAndWait(text);
    table_.HideTrick();
    // An empty place means that a seat has not played yet, here and in the check of a saved game,
    // so the trick must be cleared before the next turn begins.
    game.Trick.fill(0);
    // After a full trick all seats hold the same number of cards, so the winner's hand tells
    // whether another trick follows.
    if (Count(w) > 0) {
        game.Leader = w;
        SeatTurn(w, gs_ComputerPlays, gs_SouthPlays);
        return;
    }
    SetGameState(gs_HandComplete);
}

// Scores the hand and prepares the next. With a bid of 3, three tricks score 13, five score 5 and
// two score nothing. A bid of 0 that is kept scores the bonus of 10 alone.
void Whist::ScoreRound() {
    game.SeatToPlay = seNone;
    table_.HideTrumps();
    voice_.SayAndWait("Here are the scores for this round.");
    for (TSeat s : tricks::kAllSeats) {
        const int bid = game.Bids[At(s)];
        const int made = game.Made[At(s)];
        const bool you = s == seSouth;
        const std::string name = SeatName(s);
        std::string text;
        if (made == bid) {
            game.HandScores[At(s)] = made + 10;
            text = you ? "You made exactly what you bid. With a bonus of 10 points, you score "
                       : name + " made exactly what they bid. With a bonus of 10 points, " + name + " scores ";
            text += Num(made + 10);
        } else if (made > bid) {
            game.HandScores[At(s)] = made;
            text = you ? "You made more tricks than you bid. You score "
                       : name + " made more tricks than they bid. " + name + " scores ";
            text += Num(made);
        } else {
            game.HandScores[At(s)] = 0;
            text = you ? "You failed to make the number of tricks you bid. You score nothing."
                       : name + " failed to make the number of tricks they bid. " + name + " scores nothing.";
        }
        table_.ShowHandScore(s, made == bid);
        voice_.SayAndWait(text);
    }
    for (std::size_t i = 0; i < game.Totals.size(); ++i)
        if (game.HandScores[i] > 0) game.Totals[i] += game.HandScores[i];
    table_.ShowTotals();
    table_.HandScored();
    // The totals are spoken to their end before the next prompt.
    voice_.SayAndWait(TotalScoresText());
    table_.ClearHandPanels();
    if (game.HandSize == 1) {
        SetGameState(gs_GameComplete);
        return;
    }
    game.HandSize -= 1;
    table_.ShowHandSize();
    // The deal moves on by one seat and the leader stays the seat after the dealer. The bids,
    // tricks and hand scores are kept as they are until the next bids, so they can still be asked
    // for.
    game.Dealer = NextSeat(static_cast<TSeat>(game.Dealer));
    game.Leader = NextSeat(static_cast<TSeat>(game.Dealer));
    SetGameState(gs_WaitingToDeal);
}

std::array<TSeat, tricks::kSeats> Whist::Ranking() const { return RankSeats(game.Totals); }

// Reads out the places, records the result and ends the game. The options are saved after both
// statistics have been brought up to date, and only then is the saved game given up and the state
// set to none.
void Whist::FinalResults() {
    const auto rank = Ranking();
    voice_.SayAndWait("The final results are: ");
    static constexpr std::array<const char*, 4> kYou = {
        "Congratulations! You have won the game with ", "You are in second place with ",
        "You are in third place with ", "Unfortunately, you are in last place with "};
    for (std::size_t i = 0; i < rank.size(); ++i) {
        const TSeat s = rank[i];
        const std::string total = Num(game.Totals[At(s)]);
        voice_.SayAndWait(s == seSouth ? kYou[i] + total + " points."
                                           : kPlaces[i] + SeatName(s) + " with " + total + " points.");
    }
    // The general statistics stop counting at kMostCount games.
    if (options_.GeneralGames() < kMostCount) options_.GeneralWon[At(rank[0])] += 1;
    const auto news = cards::RecordGameResult(options_.Personal, game.Totals[0], rank[0] == seSouth);
    if (news == cards::HighScoreNews::BeatHighestEver)
        voice_.SayAndWait("Congratulations! Not only have you beaten your highest score, but you have beaten "
                              "your highest score ever!");
    else if (news == cards::HighScoreNews::BeatHighest)
        voice_.SayAndWait("Congratulations! You have beaten your highest score.");
    table_.SaveOptions();
    table_.SavedGameEnded();
    SetGameState(gs_None);
}

// ---- South's selection -------------------------------------------------------------------------

void Whist::SelectCard(int position, bool quiet) {
    const int count = Count(seSouth);
    if (count == 0) return;
    if (position < 1) position = count;
    if (position > count) position = 1;
    Selected = position;
    table_.ShowSelection();
    if (IsTrump(Card(seSouth, Selected))) voice_.Sound(sndTrumpInHand);
    if (!quiet) SpeakSelectedCard();
}

// The states in which South holds cards that may be read out. In the others the spoken card and
// the leader stay silent.
bool Whist::InfoState() const {
    const auto s = game.State;
    return s == gs_HandDealt || s == gs_SouthBids || s == gs_BiddingOver || s == gs_SouthPlays;
}

void Whist::SpeakSelectedCard() {
    if (!InfoState() || Selected < 1 || Selected > Count(seSouth)) return;
    voice_.Say(GetCardName(Card(seSouth, Selected)) + ".");
}

// Moves to the next or the previous suit in the hand, where direction is 1 or -1, and goes round
// at the ends.
void Whist::MoveToSuit(int direction) {
    const int count = Count(seSouth);
    if (count == 0) return;
    // The selection may be 0, so it is brought into the hand before a card is read from it.
    int p = std::clamp(Selected, 1, count);
    const int suit = CardSuit(Card(seSouth, p));
    // Positions count from 1 but the remainder works from 0. With 5 cards, one step back from 1
    // gives (0 - 1 + 5) % 5 + 1 = 5.
    auto step = [&](int q) { return (q - 1 + direction + count) % count + 1; };
    int q = step(p);
    while (q != p && CardSuit(Card(seSouth, q)) == suit) q = step(q);
    if (q == p) {  // the whole hand is of one suit
        SpeakSelectedCard();
        return;
    }
    // Going back meets the other suit at its last card, so the search runs on to the first card of
    // that group. With two spades, two hearts and a club, back from the club reaches place 4 and
    // then settles on 3. It stops at place 1 and does not go round.
    if (direction < 0) {
        const int other = CardSuit(Card(seSouth, q));
        while (q > 1 && CardSuit(Card(seSouth, q - 1)) == other) --q;
    }
    SelectCard(q, false);
}

// The first place of a suit in South's hand, or 0 if there is none. In a sorted hand that is also
// the highest card of the suit.
int Whist::FirstOfSuit(int suit) const {
    for (int p = 1; p <= Count(seSouth); ++p)
        if (CardSuit(Card(seSouth, p)) == suit) return p;
    return 0;
}

// Puts the selection where South is likely to play: on the suit led, or without it on the first
// trump, or else on the first card. When South leads there is no suit to follow and the first card
// is taken.
void Whist::SelectForTurn(bool quiet) {
    int p = 0;
    if (game.Leader != seSouth) {
        p = FirstOfSuit(game.SuitLed);
        if (!p && game.Trumps != kNoTrumps) p = FirstOfSuit(game.Trumps);
    }
    SelectCard(p ? p : 1, quiet);
}

// Selects a card of the suit led, or says why there is none to select. When South leads, SuitLed
// may still be that of the trick before, so that case is answered first.
void Whist::SelectSuitLed() {
    if (game.Leader == seSouth) {
        voice_.SayAndWait(voice_.Verbose() ? "It is your lead to the current trick." : "Your lead.");
        return;
    }
    if (const int p = FirstOfSuit(game.SuitLed)) {
        SelectCard(p, false);
        return;
    }
    voice_.SayAndWait(voice_.Verbose() ? "You have no cards of the suit led." : "No cards of suit led.");
    SpeakSelectedCard();
}

void Whist::SelectHighestTrump() {
    if (game.Trumps == kNoTrumps) {
        SpeakTrumps();
        return;
    }
    if (const int p = FirstOfSuit(game.Trumps)) {
        SelectCard(p, false);
        return;
    }
    // Spoken to its end, so that the name of the selected card does not cut it off.
    voice_.SayAndWait(voice_.Verbose() ? "You do not have any trumps." : "You have no trumps.");
    SpeakSelectedCard();
}

// ---- spoken information --------------------------------------------------------------------------

void Whist::SpeakTrumps() { voice_.Say(TrumpsText(game.Trumps)); }

void Whist::SpeakLeader() {
    if (!InfoState() || !tricks::IsSeat(game.Leader)) return;
    voice_.Say(game.Leader == seSouth ? std::string("You leed to the current trick.")
                                          : SeatName(game.Leader) + " leeds to the current trick.");
}

// Reads the cards in the order they were played. Each is spoken to its end, since a plain Say
// would be cut off by the next.
void Whist::SpeakTrickSoFar() {
    const std::vector<int> t = TrickSoFar();
    if (game.Leader == seSouth && t.empty()) {
        voice_.Say("It is your turn to lead to a new trick.");
        return;
    }
    voice_.SayAndWait("Cards played so far: ");
    for (int c : t) voice_.SayAndWait(GetCardName(c) + ".");
}

std::string Whist::HandSummaryText() const {
    const int count = Count(seSouth);
    if (count == 1) return "You have one card in your hand. ";
    std::string t = "You have " + Num(count) + " cards consisting of ";
    static constexpr std::array<std::pair<int, const char*>, 4> kSuits = {
        {{4, " Spade"}, {3, " Heart"}, {2, " Diamond"}, {1, " Club"}}};
    // Suits that are not held are left out. With two spades and three hearts the text is "You have
    // 5 cards consisting of 2 Spades, 3 Hearts, ".
    for (const auto& [suit, word] : kSuits) {
        int n = 0;
        for (int p = 1; p <= count; ++p) n += CardSuit(Card(seSouth, p)) == suit;
        if (n > 0) t += Num(n) + word + (n == 1 ? ", " : "s, ");
    }
    return t;
}

std::string Whist::BiddingSoFarText() const {
    if (game.Dealer == seSouth) return "You are the first player to bid. There are " + Num(game.HandSize) + " tricks available.";
    std::string t;
    // Goes from the dealer to the seat before South, which are the seats that bid ahead of South.
    // The case of South as dealer, with no one before, has already returned.
    for (TSeat s = static_cast<TSeat>(game.Dealer); s != seSouth; s = NextSeat(s))
        t += SeatName(s) + " bid " + Num(game.Bids[At(s)]) + " tricks. ";
    t += "For a total of " + Num(BidsSoFar()) + " tricks. There are " + Num(game.HandSize) + " tricks available. ";
    const int forbidden = ForbiddenBid();
    // The forbidden bid depends on whose turn it is, so it is named only while the turn is
    // South's.
    if (forbidden >= 0 && ToPlay() == seSouth) {
        t += "The exact bidding option is off. As the last player to bid, you are not allowed to bid ";
        t += forbidden == 1 ? std::string("one trick. ") : Num(forbidden) + " tricks. ";
    }
    return t;
}

std::string Whist::BidsAndMadeText() const {
    std::string t = "You bid " + Num(game.Bids[0]) + " and have made " + Num(game.Made[0]) + ". ";
    for (TSeat s : {seWest, seNorth, seEast})
        t += SeatName(s) + " bid " + Num(game.Bids[At(s)]) + " and has made " + Num(game.Made[At(s)]) + ". ";
    return t;
}

std::string Whist::TotalScoresText() const {
    // Goes by the hand size, which is 1 during the whole last hand, so the totals are also called
    // final when they are asked for before that hand is scored.
    std::string t = game.HandSize == 1 ? "The final total scores are: " : "The total scores so far are: ";
    auto points = [&](TSeat s) {
        const int n = game.Totals[At(s)];
        const std::string who = s == seSouth ? "You have " : SeatName(s) + " has ";
        return n == 1 ? who + "one point. " : who + Num(n) + " points. ";
    };
    for (TSeat s : tricks::kAllSeats) t += points(s);
    return t;
}

std::string Whist::PersonalStatisticsText() const {
    return "Here are your personal statistics. " + cards::StatisticsFigures(options_.Personal);
}

std::string Whist::GeneralStatisticsText() const {
    // Ranks by games won with the same rule as the results of a game, so with equal wins South is
    // named first.
    const auto r = RankSeats(options_.GeneralWon);
    static constexpr std::array<const char*, 4> kYou = {"You are in first place with ", "You are in second place with ",
                                                        "You are in third place with ", "You are in last place with "};
    std::string t = "Here are the general statistics: ";
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::string won = Num(options_.GeneralWon[At(r[i])]) + " games won. ";
        t += r[i] == seSouth ? kYou[i] + won : kPlaces[i] + SeatName(r[i]) + " with " + won;
    }
    return t;
}

}  // namespace korvane::trickbid
