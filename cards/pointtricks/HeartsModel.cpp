/*
 * Plays a four-seat game of hearts from the deal to the final score, speaking through voice_ and
 * reporting changes to table_. Control runs through SetGameState: entering a state can itself set
 * the next one, so one card from South may carry play through the computer seats and the scoring
 * before the call returns. InitDeck must have filled the deck before the first deal. Card choices
 * depend on hands being kept in the order SortCards gives them. The record functions save a game
 * at rest, and reading turns down values that such a game could not hold.
 */
#include "HeartsModel.h"

#include <algorithm>
#include <numeric>

namespace korvane::pointtricks {

using tricks::At;
using tricks::NextSeat;
using tricks::SeatName;

namespace {

// The order must agree with SuitNumber, since the per-suit arrays are indexed by SuitIndex: C is
// 0, D is 1, H is 2 and S is 3. That is why hearts appear below as index 2 and spades as index 3.
constexpr std::string_view kSuitLetters = "CDHS";  // by SuitNumber
constexpr int kQueen = 12;
constexpr int kKing = 13;
constexpr int kAce = 14;

// Needs a known suit letter. SuitNumber gives 0 for anything else, which would become index -1
// here.
int SuitIndex(char s) { return SuitNumber(s) - 1; }

std::string Num(int n) { return std::to_string(n); }

}  // namespace

// ---- cards -----------------------------------------------------------------

int SuitNumber(char suit) {
    // Zero is kept for an unknown letter, and read() uses that to test a stored suit.
    switch (suit) {
        case 'C': return 1;
        case 'D': return 2;
        case 'H': return 3;
        case 'S': return 4;
        default: return 0;
    }
}

std::string SuitName(char suit) {
    switch (suit) {
        case 'C': return "clubs";
        case 'D': return "diamonds";
        case 'H': return "hearts";
        case 'S': return "spades";
        default: return "unknown";
    }
}

std::string GetCardName(const TDeckCard& c) {
    return cards::GetCardName(c.Rank, SuitNumber(c.Suit), cards::Ace::High);
}

bool IsHeart(const TDeckCard& c) { return c.Suit == 'H'; }
bool IsQueenOfSpades(const TDeckCard& c) { return c.Suit == 'S' && c.Rank == kQueen; }

int PenaltyPoints(const TDeckCard& c) {
    if (IsHeart(c)) return 1;
    if (IsQueenOfSpades(c)) return 13;
    return 0;
}

// Rebuilds the card from its Id and compares the whole of it, so a rank or suit that disagrees
// with the Id fails. The mark in Flag is not part of a card's identity; it is copied over before
// the comparison and only has to be 0 or 1.
bool IsValidCard(const TDeckCard& c) {
    // CardOf is reached only with an Id that has passed this test.
    if (!cards::IsCardId(c.Id)) return false;
    TDeckCard d = CardOf(c.Id);
    d.Flag = c.Flag;
    return d == c && c.Flag <= 1;
}

// Sorts in place, highest Id first. The span limits the work to the places in use, so SortHand can
// leave the unused tail of a hand alone.
void SortCards(std::span<TDeckCard> cards) {
    // For each place from the first, the card of highest Id among it and
    // the places after it is swapped into it.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            if (cards[j].Id > cards[best].Id) best = j;
        std::swap(cards[i], cards[best]);
    }
}

// ---- the record ----------------------------------------------------------------

namespace {

// Byte offsets of the fields in the saved record, with the state in byte 0. Arrays follow one
// another by size: the deck runs from 20 to 436, which is 416 bytes or 52 cards of 8 bytes, and
// the hands fill the same 416 bytes from 440 to 856. Changing an offset or an array length makes
// existing records unreadable.
constexpr std::size_t kScores = 4;
constexpr std::size_t kDeck = 20;
constexpr std::size_t kDeckCount = 436;
constexpr std::size_t kHands = 440;
constexpr std::size_t kHandCounts = 856;
constexpr std::size_t kSkill = 872;
constexpr std::size_t kPenalty = 876;
constexpr std::size_t kPenaltyCounts = 1324;
constexpr std::size_t kTrick = 1340;
constexpr std::size_t kTrickCount = 1372;
constexpr std::size_t kLeader = 1376;
constexpr std::size_t kSuitLed = 1377;
constexpr std::size_t kFirstTrick = 1378;
constexpr std::size_t kPassDirection = 1379;
constexpr std::size_t kCursor = 1380;
constexpr std::size_t kFaces = 1387;
constexpr std::size_t kTimesLed = 1440;
constexpr std::size_t kVoidShown = 1456;
constexpr std::size_t kCardsPlayed = 1460;
constexpr std::size_t kQueenTaken = 1476;
constexpr std::size_t kCard = TDeckCard::kSize;

// Integers take four bytes apiece, so entry i lies at off + 4 * i; four scores from offset 4 end
// just before the deck at 20.
template <std::size_t N>
void WriteInts(RecordBuffer& b, std::size_t off, const std::array<std::int32_t, N>& v) {
    for (std::size_t i = 0; i < N; ++i) b.setInteger(off + 4 * i, v[i]);
}
template <std::size_t N>
void ReadInts(const RecordBuffer& b, std::size_t off, std::array<std::int32_t, N>& v) {
    for (std::size_t i = 0; i < N; ++i) v[i] = b.getInteger(off + 4 * i);
}
template <std::size_t N>
bool AllWithin(const std::array<std::int32_t, N>& v, int lo, int hi) {
    return std::all_of(v.begin(), v.end(), [&](std::int32_t x) { return x >= lo && x <= hi; });
}
template <std::size_t N>
bool AllFlags(const std::array<std::uint8_t, N>& v) {
    return std::all_of(v.begin(), v.end(), [](std::uint8_t x) { return x <= 1; });
}

}  // namespace

// Only states in which the game can rest are accepted. Computer turns, dealing and the pass itself
// are passed through inside one call, so a record holding one of them is refused.
bool IsSaveState(int state) {
    return state == gs_WaitingToDeal || state == gs_ChoosingPass || state == gs_PassChosen ||
           state == gs_WaitingToPlay || state == gs_SouthTurn || state == gs_RoundComplete;
}

// Has to stay in step with read(), field by field and offset by offset. Whole arrays are written,
// including places beyond the counts, so the record length does not depend on how far the round
// has gone.
RecordBuffer THeartsGame::write() const {
    RecordBuffer b(kSize);
    b.setByte(0, State);
    WriteInts(b, kScores, Scores);
    cards::WriteRecords(b, kDeck, Deck);
    b.setInteger(kDeckCount, DeckCount);
    for (std::size_t s = 0; s < tricks::kSeats; ++s) cards::WriteRecords(b, kHands + s * kHandSize * kCard, Hands[s]);
    WriteInts(b, kHandCounts, HandCounts);
    for (std::size_t i = 0; i < Skill.size(); ++i) b.setByte(kSkill + i, Skill[i]);
    for (std::size_t s = 0; s < tricks::kSeats; ++s)
        cards::WriteRecords(b, kPenalty + s * kPenaltyCards * kCard, Penalty[s]);
    WriteInts(b, kPenaltyCounts, PenaltyCounts);
    cards::WriteRecords(b, kTrick, Trick);
    b.setInteger(kTrickCount, TrickCount);
    b.setByte(kLeader, Leader);
    b.setByte(kSuitLed, static_cast<std::uint8_t>(SuitLed));
    b.setByte(kFirstTrick, FirstTrick);
    b.setByte(kPassDirection, PassDirection);
    b.setInteger(kCursor, Cursor);
    for (std::size_t i = 0; i < Faces.size(); ++i) b.setByte(kFaces + i, Faces[i]);
    WriteInts(b, kTimesLed, TimesLed);
    for (std::size_t i = 0; i < VoidShown.size(); ++i) b.setByte(kVoidShown + i, VoidShown[i]);
    WriteInts(b, kCardsPlayed, CardsPlayed);
    b.setByte(kQueenTaken, QueenTaken);
    return b;
}

// Fills a fresh game first and then checks it, returning nothing at the first value that does not
// fit. The caller's current game is not touched by a failed read.
std::optional<THeartsGame> THeartsGame::read(const RecordBuffer& b) {
    // The size is tested before any offset is read, since the offsets below assume a record of
    // exactly this length.
    if (b.size() != kSize) return std::nullopt;
    THeartsGame g;
    g.State = b.getByte(0);
    ReadInts(b, kScores, g.Scores);
    cards::ReadRecords(b, kDeck, g.Deck);
    g.DeckCount = b.getInteger(kDeckCount);
    for (std::size_t s = 0; s < tricks::kSeats; ++s) cards::ReadRecords(b, kHands + s * kHandSize * kCard, g.Hands[s]);
    ReadInts(b, kHandCounts, g.HandCounts);
    for (std::size_t i = 0; i < g.Skill.size(); ++i) g.Skill[i] = b.getByte(kSkill + i);
    for (std::size_t s = 0; s < tricks::kSeats; ++s)
        cards::ReadRecords(b, kPenalty + s * kPenaltyCards * kCard, g.Penalty[s]);
    ReadInts(b, kPenaltyCounts, g.PenaltyCounts);
    cards::ReadRecords(b, kTrick, g.Trick);
    g.TrickCount = b.getInteger(kTrickCount);
    g.Leader = b.getByte(kLeader);
    g.SuitLed = static_cast<char>(b.getByte(kSuitLed));
    g.FirstTrick = b.getByte(kFirstTrick);
    g.PassDirection = b.getByte(kPassDirection);
    g.Cursor = b.getInteger(kCursor);
    for (std::size_t i = 0; i < g.Faces.size(); ++i) g.Faces[i] = b.getByte(kFaces + i);
    ReadInts(b, kTimesLed, g.TimesLed);
    for (std::size_t i = 0; i < g.VoidShown.size(); ++i) g.VoidShown[i] = b.getByte(kVoidShown + i);
    ReadInts(b, kCardsPlayed, g.CardsPlayed);
    g.QueenTaken = b.getByte(kQueenTaken);

    // Every value in range.
    if (!IsSaveState(g.State)) return std::nullopt;
    // A round that leaves a seat at 100 ends the game, so a game in play
    // has every score below it; each round shares out 26 points (78 when
    // the moon is shot), so the scores add up to a multiple of 26.
    if (!AllWithin(g.Scores, 0, kGameEndScore - 1) || g.DeckCount != cards::kDeckSize) return std::nullopt;
    // As an example, round scores of 10, 16, 0 and 0 add 26, and a moon round adds 0, 26, 26 and
    // 26, which is 78 or three times 26.
    if (std::accumulate(g.Scores.begin(), g.Scores.end(), 0) % kRoundPoints != 0) return std::nullopt;
    // These counts are used as loop limits and array indexes further down, so they must be in
    // range before the cards are looked at.
    if (!AllWithin(g.HandCounts, 0, kHandSize) || !AllWithin(g.PenaltyCounts, 0, kPenaltyCards)) return std::nullopt;
    if (g.TrickCount < 0 || g.TrickCount > tricks::kSeats) return std::nullopt;
    if (g.Leader > seEast || g.FirstTrick > 1 || g.PassDirection > pdNone || g.QueenTaken > 1)
        return std::nullopt;
    // Zero is allowed for the suit led because no card may have been led yet.
    if (g.SuitLed != 0 && SuitNumber(g.SuitLed) == 0) return std::nullopt;
    if (g.Cursor < 0 || g.Cursor > kHandSize) return std::nullopt;
    if (!AllFlags(g.Faces) || !AllFlags(g.VoidShown) || !AllWithin(g.TimesLed, 0, kHandSize) ||
        !AllWithin(g.CardsPlayed, 0, kHandSize))
        return std::nullopt;
    if (!std::all_of(g.Skill.begin(), g.Skill.end(), [](std::uint8_t s) { return s <= 1; })) return std::nullopt;
    // The deck holds every card once; the cards in the hands and the trick
    // are valid and appear once between them.
    std::array<bool, cards::kDeckSize + 1> seen{};
    for (const TDeckCard& c : g.Deck) {
        // Validity is tested first because the Id is then used as an index into seen. With as many
        // places as cards and no repeats, the deck must hold them all.
        if (!IsValidCard(c) || seen[std::size_t(c.Id)]) return std::nullopt;
        seen[std::size_t(c.Id)] = true;
    }
    // The deck array keeps its cards after they are dealt, so hands and trick are counted afresh;
    // otherwise every dealt card would look like a duplicate.
    seen.fill(false);
    auto take = [&](const TDeckCard& c) {
        if (!IsValidCard(c) || seen[std::size_t(c.Id)]) return false;
        seen[std::size_t(c.Id)] = true;
        return true;
    };
    // Counts the cards in the hands by suit, for comparison with CardsPlayed below.
    SuitInts held{};
    for (std::size_t s = 0; s < tricks::kSeats; ++s)
        for (int i = 0; i < g.HandCounts[s]; ++i) {
            const TDeckCard& c = g.Hands[s][std::size_t(i)];
            if (!take(c)) return std::nullopt;
            held[std::size_t(SuitIndex(c.Suit))] += 1;
        }
    // The penalty cards taken are hearts and the queen of spades, each
    // once, and none of them still in a hand (the last trick of a round
    // lies in the trick and among them at once).
    std::array<bool, cards::kDeckSize + 1> taken{};
    for (std::size_t s = 0; s < tricks::kSeats; ++s)
        for (int i = 0; i < g.PenaltyCounts[s]; ++i) {
            const TDeckCard& c = g.Penalty[s][std::size_t(i)];
            if (!IsValidCard(c) || !IsPenaltyCard(c) || seen[std::size_t(c.Id)] || taken[std::size_t(c.Id)])
                return std::nullopt;
            taken[std::size_t(c.Id)] = true;
        }
    // The trick is added to seen only now. Added before the penalty check, it would make a
    // finished round fail, because the penalty cards of its last trick are also listed as taken.
    for (int i = 0; i < g.TrickCount; ++i)
        if (!take(g.Trick[std::size_t(i)])) return std::nullopt;
    // From the deal to the round's end every card of a suit is in a hand or
    // counted as played.
    const bool dealt = g.State != gs_WaitingToDeal;
    // If the hands hold 9 clubs, 4 must have been played. A card sitting in the trick has already
    // been counted by PlayCardToTrick.
    for (std::size_t k = 0; k < held.size(); ++k)
        if (dealt && held[k] + g.CardsPlayed[k] != kHandSize) return std::nullopt;
    if (g.State == gs_SouthTurn) {
        // South is next to play: the seats that played to the trick hold
        // one card fewer than South, the others as many.
        if (!tricks::IsSeat(g.Leader) || g.HandCounts[0] == 0) return std::nullopt;
        const TSeat leader = static_cast<TSeat>(g.Leader);
        // The seat to play is the leader moved on by the cards already in the trick. Seats run
        // South, West, North, East, so with North leading and two cards down the turn is South's.
        if (tricks::SeatAfter(leader, g.TrickCount) != seSouth) return std::nullopt;
        for (int i = 0; i < tricks::kSeats; ++i)
            if (g.HandCounts[tricks::At(tricks::SeatAfter(leader, i))] != g.HandCounts[0] - (i < g.TrickCount ? 1 : 0))
                return std::nullopt;
        // The led suit decides which cards South may play and which suit is noted as void, so it
        // must be the suit of the first card in the trick.
        if (g.TrickCount > 0 && g.SuitLed != g.Trick[0].Suit) return std::nullopt;
    }
    return g;
}

// ---- states ------------------------------------------------------------------

void Hearts::SetGameState(std::uint8_t state) {
    previous_ = game.State;
    game.State = state;
    OnEnterState(state);
}

// Sets the idle state directly instead of going through OnEnterState, and asks for the after-game
// prompt, so the welcome is not spoken.
void Hearts::EnterIdleAfterGame() {
    previous_ = gs_GameOver;
    game.State = gs_NoGame;
    SpeakIdlePrompt(true);
}

void Hearts::SpeakIdlePrompt(bool afterGame) {
    const std::string prompt = std::string(table_.SavedGameExists() ? "Hit R to re-zoom your saved game. " : "") +
                               "Hit N to start a new game. Hit Q to quit the program.";
    if (!afterGame) voice_.Say(std::string("Welcome to Korvane ") + kGameName + ".");
    voice_.Say(prompt);
}

// Runs what belongs to arriving in a state. Computer turns, the finished trick and the finished
// round act at once and move on, while the states that wait for the player only speak, so the
// chain of calls ends there.
void Hearts::OnEnterState(std::uint8_t state) {
    switch (state) {
        case gs_NoGame: SpeakIdlePrompt(previous_ == gs_GameOver); break;
        case gs_WaitingToDeal: voice_.Say("Hit Enter to deal the cards."); break;
        case gs_ChoosingPass: {
            // Indexed by pass direction and seen from South, so the order has to match PassTarget:
            // the next seat is West, three seats on is East and two on is North.
            static const char* const kTo[] = {"West.", "East.", "North."};
            const std::string rest =
                std::string("Select 3 cards to pass to ") + (game.PassDirection < pdNone ? kTo[game.PassDirection] : "");
            // The longer message follows a deal; the short one is for coming back here after
            // DeselectPassCard.
            voice_.Say(previous_ == gs_Dealing ? "The cards are dealt. " + rest : rest);
            break;
        }
        case gs_PassChosen: voice_.Say("Hit Enter to pass your cards."); break;
        case gs_WaitingToPlay:
            // ExchangeCards has already told the player to hit Enter, so after an exchange only
            // the void check is left and nothing more is said unless it succeeds.
            if (previous_ == gs_ComputersPass)
                AfterExchange();
            else if (previous_ == gs_Dealing || game.PassDirection == pdNone)
                voice_.Say("There are no cards to pass this round. Hit enter to begin play.");
            else
                voice_.Say("Hit Enter to accept the passed cards and begin play.");
            break;
        case gs_WestTurn: ComputerPlayTurn(seWest); break;
        case gs_NorthTurn: ComputerPlayTurn(seNorth); break;
        case gs_EastTurn: ComputerPlayTurn(seEast); break;
        case gs_SouthTurn:
            // The cursor is placed before it is highlighted and spoken, so the player hears the
            // suggested card and not the one left from the last turn.
            SetCursorForTurn();
            table_.HighlightCursorCard();
            if (game.Cursor >= 1 && game.Cursor <= HandCount(seSouth))
                voice_.Say("It is your turn to play. " + GetCardName(HandCard(seSouth, game.Cursor)));
            break;
        case gs_TrickComplete:
            game.FirstTrick = 0;
            CompleteTrick();
            break;
        case gs_RoundComplete: ScoreRound(); break;
        // Starts the timer only. The result is announced by GameOver(), which has to be called
        // separately, as AutoStep does.
        case gs_GameOver: table_.StartEndTimer(); break;
        default: break;  // 2 dealing, 5 computers passing: nothing
    }
}

std::uint8_t Hearts::TurnState(TSeat s) {
    switch (s) {
        case seSouth: return gs_SouthTurn;
        case seWest: return gs_WestTurn;
        case seNorth: return gs_NorthTurn;
        default: return gs_EastTurn;
    }
}

// ---- the flow ------------------------------------------------------------------

void Hearts::InitDeck() {
    for (int k = 0; k < cards::kDeckSize; ++k) game.Deck[std::size_t(k)] = CardOf(k + 1);
    game.DeckCount = cards::kDeckSize;
}

void Hearts::ShuffleDeck() { cards::ShuffleDeck(game.Deck, cards::ShuffleRuleFor("pointtricks"), rng_); }

// Clears what a displayed score is made of, both the totals and the penalty cards taken, before
// the table is told to show the scores.
void Hearts::StartNewGame() {
    Finished = false;
    // DealCards moves the direction on before it deals, so starting from pdNone makes the first
    // round a pass to the left.
    game.PassDirection = pdNone;
    game.Cursor = 0;
    game.HandCounts.fill(0);
    game.Scores.fill(0);
    game.TrickCount = 0;
    game.PenaltyCounts.fill(0);
    table_.ShowRunningScores();
    SetGameState(gs_WaitingToDeal);
}

// Starts a round by resetting everything that is counted per round; Scores is left alone. Each
// reset matters to the computer players, who read these counts to judge what has been played.
void Hearts::DealCards() {
    SetStateQuietly(gs_Dealing);
    game.HandCounts.fill(0);
    game.TrickCount = 0;
    game.PenaltyCounts.fill(0);
    game.FirstTrick = 1;
    game.TimesLed.fill(0);
    game.VoidShown.fill(0);
    game.CardsPlayed.fill(0);
    game.QueenTaken = 0;
    table_.HideTrick();
    NextPassDirection(game.PassDirection);
    ShuffleDeck();
    for (int k = 0; k < cards::kDeckSize; ++k) {
        // Cards go round the table one at a time: place 5 in the deck goes to seat 1, and 52 cards
        // give each seat 13.
        const std::size_t s = std::size_t(k % tricks::kSeats);
        TDeckCard c = game.Deck[std::size_t(k)];
        c.Flag = 0;
        game.Hands[s][std::size_t(game.HandCounts[s]++)] = c;
    }
    // Sorting comes before the layout so that the table shows the hands in the order that the
    // cursor positions refer to.
    SortAllHands();
    for (TSeat s : tricks::kAllSeats) table_.LayOutHand(s);
    game.Cursor = 1;
    game.Skill.fill(1);
    table_.ShowRunningScores();
    if (game.PassDirection == pdNone) {
        // A hand of 13 penalty cards cannot play to the first trick: the
        // round is void, as after an exchange.
        if (DeclareVoidRound()) return;
        SetGameState(gs_WaitingToPlay);
    } else {
        SetGameState(gs_ChoosingPass);
    }
    table_.HighlightCursorCard();
    SpeakCursorCard();
}

// Steps through left, right, across and none, then starts again at left. Any value at or beyond
// pdNone also wraps to left.
void Hearts::NextPassDirection(std::uint8_t& direction) { direction = direction >= pdNone ? pdLeft : direction + 1; }

// Seats are counted in playing order, so moving on three seats is the same as moving back one:
// from South that is East. With no pass this round the result is seNone.
TSeat Hearts::PassTarget(TSeat from, std::uint8_t direction) {
    switch (direction) {
        case pdLeft: return NextSeat(from);
        case pdRight: return tricks::SeatAfter(from, 3);
        case pdAcross: return tricks::SeatAfter(from, 2);
        default: return seNone;
    }
}

// Looks for the giver by trying the seats until one passes to South. On a left pass that is East,
// since West is the one who receives South's cards.
TSeat Hearts::PassSource(std::uint8_t direction) {
    for (TSeat s : tricks::kAllSeats)
        if (direction < pdNone && PassTarget(s, direction) == seSouth) return s;
    return seNone;
}

void Hearts::SortHand(TSeat s) {
    auto& hand = game.Hands[At(s)];
    SortCards(std::span(hand).first(std::size_t(game.HandCounts[At(s)])));
}

void Hearts::SortAllHands() {
    for (TSeat s : tricks::kAllSeats) SortHand(s);
}

// Positions in a hand count from 1 so that 0 can mean the card is not there. The array index is
// one less.
int Hearts::FindInHand(TSeat s, int id) const {
    for (int p = 1; p <= HandCount(s); ++p)
        if (HandCard(s, p).Id == id) return p;
    return 0;
}

int Hearts::MarkedCount(TSeat s) const {
    int n = 0;
    for (int p = 1; p <= HandCount(s); ++p) n += HandCard(s, p).Flag != 0;
    return n;
}

// Marks three cards to pass. High spades go, and hearts too if the hand has fewer than five of
// them, taken in hand order until three are marked. Any shortfall is filled at random, from clubs
// and diamonds where there are enough of these.
void Hearts::ChoosePassCards(TSeat s) {
    auto& hand = game.Hands[At(s)];
    const int count = HandCount(s);
    int hearts = 0, minors = 0;
    for (int i = 0; i < count; ++i) {
        hearts += IsHeart(hand[std::size_t(i)]);
        minors += hand[std::size_t(i)].Suit == 'C' || hand[std::size_t(i)].Suit == 'D';
    }
    int marked = 0;
    for (int i = 0; i < count && marked < 3; ++i) {
        TDeckCard& c = hand[std::size_t(i)];
        const bool highSpade = c.Suit == 'S' && c.Rank >= kQueen;
        if (highSpade || (IsHeart(c) && hearts < 5)) {
            c.Flag = 1;
            ++marked;
        }
    }
    // With fewer than three cards in the hand the loop below could not reach three marks and would
    // not end.
    if (marked >= 3 || count < 3) return;
    // True when clubs and diamonds cannot fill the gap. With one card marked and a single diamond
    // in the hand, two more are needed and only one minor is there, so any suit must be allowed or
    // the loop would run for ever. The first pass marks no minors, so all those counted are still
    // free.
    const bool anySuit = minors < 3 - marked;
    while (marked < 3) {
        TDeckCard& c = hand[std::size_t(rng_.below(count))];
        if (c.Flag != 0) continue;
        if (!anySuit && (c.Suit == 'H' || c.Suit == 'S')) continue;
        c.Flag = 1;
        ++marked;
    }
}

// Works in two steps. The marked cards of all seats are copied out first, because replacing them
// hand by hand would overwrite cards that a later seat still has to pass on.
void Hearts::ExchangePassedCards() {
    std::array<std::vector<TDeckCard>, tricks::kSeats> passed;
    for (TSeat s : tricks::kAllSeats) {
        for (int p = 1; p <= HandCount(s); ++p)
            if (HandCard(s, p).Flag != 0) passed[At(s)].push_back(HandCard(s, p));
        table_.CardsPassed(s, passed[At(s)]);
    }
    for (TSeat from : tricks::kAllSeats) {
        const TSeat to = PassTarget(from, game.PassDirection);
        if (to == seNone) continue;
        const auto& incoming = passed[At(from)];
        std::size_t next = 0;
        auto& hand = game.Hands[At(to)];
        for (int i = 0; i < HandCount(to) && next < incoming.size(); ++i) {
            // Received cards are marked as well, so the mark alone does not tell whose card it is;
            // the lookup does. The copies were taken with the mark set, so comparing whole cards
            // finds them.
            TDeckCard& c = hand[std::size_t(i)];
            // A place still holding one of the receiver's own marked cards.
            const bool own = c.Flag != 0 && std::find(passed[At(to)].begin(), passed[At(to)].end(), c) !=
                                                passed[At(to)].end();
            if (!own) continue;
            // The new card takes the place of one given away, so the hand keeps its count but
            // loses its order until it is sorted again.
            c = incoming[next++];
            c.Flag = 1;
        }
    }
}

// Completes the pass once South's cards are marked. The computer seats choose only now, so their
// choices rest on the hands as dealt.
void Hearts::ExchangeCards() {
    SetStateQuietly(gs_ComputersPass);
    for (TSeat s : {seWest, seNorth, seEast}) ChoosePassCards(s);
    ExchangePassedCards();
    // Received cards sit where the passed ones were, and the cursor and the card choices both need
    // sorted hands.
    SortAllHands();
    for (TSeat s : tricks::kAllSeats) table_.LayOutHand(s);
    std::string text = "You have received ";
    auto& south = game.Hands[At(seSouth)];
    for (int i = 0; i < HandCount(seSouth); ++i) {
        TDeckCard& c = south[std::size_t(i)];
        // At this point a mark in South's hand means a received card, since South's own marked
        // cards have been replaced.
        if (c.Flag == 0) continue;
        text += GetCardName(c) + ", ";
        c.Flag = 0;
    }
    text += " from " + SeatName(PassSource(game.PassDirection)) + ". Hit Enter to begin play.";
    voice_.Say(text);
    for (auto& hand : game.Hands)
        for (TDeckCard& c : hand) c.Flag = 0;
    SetGameState(gs_WaitingToPlay);
}

// There are 14 penalty cards, so a full hand of them is possible: 13 hearts, or 12 hearts with the
// queen of spades. Both counts are compared so that a hand partly played out is not taken for one.
TSeat Hearts::FindVoidHand() const {
    for (TSeat s : tricks::kAllSeats) {
        int n = 0;
        for (int p = 1; p <= HandCount(s); ++p) n += IsPenaltyCard(HandCard(s, p));
        if (n == kHandSize && HandCount(s) == kHandSize) return s;
    }
    return seNone;
}

// The result is not needed here, because a void round changes the state itself and otherwise the
// game simply stays waiting to play.
void Hearts::AfterExchange() { DeclareVoidRound(); }

bool Hearts::DeclareVoidRound() {
    const TSeat v = FindVoidHand();
    if (v == seNone) return false;
    table_.RoundVoid(v);
    voice_.Say((v == seSouth ? std::string("You have ") : SeatName(v) + " has ") +
                   "13 penalty cards and therefore cannot play to the first trick. ");
    voice_.Say("The hand has been declared void and must be re-dealt.");
    // Three steps in a cycle of four amount to one step back, and the next deal steps forward
    // again, so the round is dealt with the same direction. From right it goes across, none, left,
    // and the deal makes it right.
    for (int i = 0; i < 3; ++i) NextPassDirection(game.PassDirection);
    SetGameState(gs_WaitingToDeal);
    return true;
}

void Hearts::BeginPlay() {
    game.Cursor = 1;
    table_.HighlightCursorCard();
    FindFirstLeader();
}

// Entering the turn state starts play at once, so when a computer seat holds the card this call
// returns only after play has come round to South. The leader must be set first, since TrickWinner
// counts from it.
void Hearts::FindFirstLeader() {
    const int twoOfClubs = cards::HeartsIdOf('C', 2);
    for (TSeat s : tricks::kAllSeats) {
        if (FindInHand(s, twoOfClubs) != 0) {
            game.Leader = s;
            SetGameState(TurnState(s));
            return;
        }
    }
}

// The reverse of TurnState; states that are nobody's turn give seNone.
TSeat Hearts::TurnSeat(std::uint8_t state) const {
    switch (state) {
        case gs_SouthTurn: return seSouth;
        case gs_WestTurn: return seWest;
        case gs_NorthTurn: return seNorth;
        case gs_EastTurn: return seEast;
        default: return seNone;
    }
}

// Suggests a card to start from and decides nothing: CheckHumanPlay still judges what is played.
// When leading it skips hearts until they are broken; when following it prefers the led suit, then
// a penalty card, then the first card.
void Hearts::SetCursorForTurn() {
    const int count = HandCount(seSouth);
    if (count == 0) return;
    if (game.TrickCount == 0) {
        if (game.FirstTrick) {
            const int p = FindInHand(seSouth, cards::HeartsIdOf('C', 2));
            if (p) game.Cursor = p;
        } else if (HeartsAreBroken()) {
            game.Cursor = 1;
        } else {
            // With nothing but hearts in the hand the loop finds no card and the cursor stays
            // where it was, subject to the limit below.
            for (int p = 1; p <= count; ++p) {
                if (!IsHeart(HandCard(seSouth, p))) {
                    game.Cursor = p;
                    break;
                }
            }
        }
    } else {
        // The second search runs only if the first found nothing, because at then stops its loop
        // from starting.
        int at = 0;
        for (int p = 1; p <= count && !at; ++p)
            if (HandCard(seSouth, p).Suit == game.SuitLed) at = p;
        for (int p = 1; p <= count && !at; ++p)
            if (IsPenaltyCard(HandCard(seSouth, p))) at = p;
        game.Cursor = at ? at : 1;
    }
    // A cursor left beyond a hand that has shrunk stays on a card.
    game.Cursor = std::clamp(game.Cursor, 1, count);
}

// Tests the card under the cursor against the rules in turn and plays it if none objects. A
// refusal only speaks and returns, leaving state, hand and trick as they were, so it remains
// South's turn. Candidates holds the same rules for the computer seats, and the two have to be
// changed together.
void Hearts::CheckHumanPlay() {
    const int count = HandCount(seSouth);
    if (game.Cursor < 1 || game.Cursor > count) {
        InternalError("2d", "Card cannot be located!");
        return;
    }
    const TDeckCard c = HandCard(seSouth, game.Cursor);
    const bool empty = game.TrickCount == 0;
    auto refuse = [&](const std::string& text) { voice_.Say(text); };
    if (game.FirstTrick && empty) {
        if (FindInHand(seSouth, cards::HeartsIdOf('C', 2)) == 0) {
            InternalError("2b", "Card cannot be located!");
            return;
        }
        if (!(c.Suit == 'C' && c.Rank == 2)) return refuse("You must lead the 2 of clubs. Try again.");
    }
    if (empty && !HeartsAreBroken() && IsHeart(c)) {
        // A hand of hearts alone may lead one, since otherwise South would have no legal card.
        bool allHearts = true;
        for (int p = 1; p <= count; ++p) allHearts = allHearts && IsHeart(HandCard(seSouth, p));
        if (!allHearts) return refuse("You cannot lead a heart until hearts have been broken. Try again.");
    }
    if (!empty && c.Suit != game.SuitLed) {
        for (int p = 1; p <= count; ++p)
            if (HandCard(seSouth, p).Suit == game.SuitLed)
                return refuse("You must play " + SuitName(game.SuitLed) + " when you have one. Try again.");
    }
    // Reached with a card of another suit only when South cannot follow. A hand of 13 penalty
    // cards is declared void before play, so some other card is there to be played.
    if (!empty && game.FirstTrick) {
        if (IsQueenOfSpades(c)) return refuse("You cannot play the Queen of spades on the first trick. Try again.");
        if (IsHeart(c)) return refuse("You cannot play a heart on the first trick. Try again.");
    }
    PlayCardToTrick(seSouth, game.Cursor);
    // West sits next after South, so unless South's card was the fourth the turn passes there.
    SetGameState(game.TrickCount == tricks::kSeats ? gs_TrickComplete : gs_WestTurn);
}

// Plays one card for a computer seat and hands on the turn. The next seat plays inside the last
// call, so several seats may play before this returns.
void Hearts::ComputerPlayTurn(TSeat s) {
    int pos = 0;
    if (game.FirstTrick && game.TrickCount == 0) {
        pos = FindInHand(s, cards::HeartsIdOf('C', 2));
        if (pos == 0) {
            InternalError("2c", "Card cannot be located!");
            return;
        }
    } else {
        cand_ = Candidates(s);
        if (cand_.empty()) {
            InternalError("1", "No cards copied.");
            return;
        }
        const TDeckCard chosen = ChooseHeartsPlay(s);
        // Positions in the candidate list are not positions in the hand, so the chosen card is
        // looked up again by its Id.
        pos = FindInHand(s, chosen.Id);
        if (pos == 0) {
            InternalError("2a", "Card cannot be located!");
            return;
        }
    }
    PlayCardToTrick(s, pos);
    SetGameState(game.TrickCount == tricks::kSeats ? gs_TrickComplete : TurnState(NextSeat(s)));
}

// Speaks and reports the problem but does not stop the caller; the callers return straight after
// it without playing a card.
void Hearts::InternalError(const std::string& number, const std::string& what) {
    voice_.Say("Error number " + number + ". " + what + " Internal error - closing program.");
    const std::string shown = number == "1" ? "Error # 1. " : "Error #" + number + ". ";
    table_.InternalError(shown + what + " Internal error - closing program.");
}

// Takes the card at a position counted from 1, which the caller must have checked, and puts it in
// the trick. It updates the counts that later choices depend on but leaves the state to the
// caller.
void Hearts::PlayCardToTrick(TSeat s, int pos) {
    auto& hand = game.Hands[At(s)];
    // Copied and not referred to, because the shift below overwrites its place.
    const TDeckCard c = hand[std::size_t(pos - 1)];
    game.TrickCount += 1;
    const int count = HandCount(s);
    // Closes the gap while keeping the hand sorted. With 5 cards and position 2, the cards at
    // indexes 2 to 4 move down to 1 to 3, and index 4 is then cleared.
    for (int i = pos; i < count; ++i) hand[std::size_t(i - 1)] = hand[std::size_t(i)];
    hand[std::size_t(count - 1)] = TDeckCard{};
    game.HandCounts[At(s)] = count - 1;
    table_.LayOutHand(s);
    const bool first = game.TrickCount == 1;
    // The suit led is set before it is compared further down, so a leading card can never count as
    // a failure to follow.
    if (first) {
        game.SuitLed = c.Suit;
        game.TimesLed[std::size_t(SuitIndex(c.Suit))] += 1;
    }
    if (IsHeart(c))
        voice_.Sound(HeartsAreBroken() ? sndHeartPlayed : sndBrokenHearts);
    else if (IsQueenOfSpades(c))
        voice_.Sound(sndQSPlayed);
    else
        voice_.Sound(sndCardMove);
    game.CardsPlayed[std::size_t(SuitIndex(c.Suit))] += 1;
    // Noted per suit and not per seat: it says that someone has run out of that suit, which is
    // what FindSafeLeadSuits asks.
    if (c.Suit != game.SuitLed) game.VoidShown[std::size_t(SuitIndex(game.SuitLed))] = 1;
    game.Trick[std::size_t(game.TrickCount - 1)] = c;
    table_.ShowTrickCard(s, c);
    const std::string verb = first ? " lead " : " play ";
    if (s == seSouth) {
        voice_.StopSpeech();
        voice_.SayAndWait("You" + verb + GetCardName(c));
    } else {
        voice_.SayAndWait(SeatName(s) + (first ? " leads " : " plays ") + GetCardName(c));
    }
}

// WinningCard gives a place in the trick, counted from the leader. If North led and the third card
// wins, w is 2 and the winner is South.
TSeat Hearts::TrickWinner() const {
    std::array<tricks::TrickCard, tricks::kSeats> t{};
    for (int i = 0; i < game.TrickCount; ++i)
        t[std::size_t(i)] = {SuitNumber(game.Trick[std::size_t(i)].Suit), game.Trick[std::size_t(i)].Rank};
    const int w = tricks::WinningCard(std::span(t).first(std::size_t(game.TrickCount)), SuitNumber(game.SuitLed));
    return tricks::SeatAfter(static_cast<TSeat>(game.Leader), w);
}

void Hearts::CompleteTrick() {
    game.FirstTrick = 0;
    const TSeat winner = TrickWinner();
    // Done before the leader changes, because TakeTrick reports the trick with the seat that led
    // it.
    TakeTrick(winner);
    table_.ShowRunningScores();
    // All four seats have played the same number of cards when a trick is complete, so South's
    // empty hand stands for the others. The last trick is left in place; the next deal clears it.
    if (HandCount(seSouth) == 0) {
        SetGameState(gs_RoundComplete);
        return;
    }
    table_.HideTrick();
    // The new trick must be empty and have its leader before the turn starts, since a computer
    // seat plays within the call.
    game.TrickCount = 0;
    game.Leader = winner;
    SetGameState(TurnState(winner));
}

// Records only penalty cards; the others in the trick are not kept. QueenTaken is set here, when
// the trick is won, so during the trick in which she falls it still reads 0.
void Hearts::TakeTrick(TSeat winner) {
    table_.TrickTaken(static_cast<TSeat>(game.Leader), std::span(game.Trick).first(std::size_t(game.TrickCount)),
                      winner);
    std::string text = winner == seSouth ? "You have won " : SeatName(winner) + " has won ";
    for (int i = 0; i < game.TrickCount; ++i) {
        const TDeckCard& c = game.Trick[std::size_t(i)];
        if (!IsPenaltyCard(c)) continue;
        // A reference, so storing the card also raises the winner's count.
        auto& n = game.PenaltyCounts[At(winner)];
        if (n < kPenaltyCards) game.Penalty[At(winner)][std::size_t(n++)] = c;
        if (IsQueenOfSpades(c)) game.QueenTaken = 1;
        text += GetCardName(c) + ". ";
    }
    voice_.Say(text);
}

int Hearts::CountPenaltyPoints(TSeat s) const {
    int points = 0;
    for (int i = 0; i < game.PenaltyCounts[At(s)]; ++i) points += PenaltyPoints(game.Penalty[At(s)][std::size_t(i)]);
    return points;
}

// Turns the penalty cards taken into points and adds them to the totals. If West holds all 14,
// West gets 0 and the others 26 each; otherwise the points shared out add up to 26.
void Hearts::ScoreRound() {
    std::string text;
    SeatInts points{};
    const TSeat moon = MoonShooter();
    if (moon != seNone) {
        text = moon == seSouth ? "You have managed to shoot the moon!"
                               : SeatName(moon) + " has managed to shoot the moon!";
        text += " everyone else scores 26 penalty points.";
        for (TSeat s : tricks::kAllSeats)
            if (s != moon) points[At(s)] = kMoonPoints;
    } else {
        text = "This round,";
        for (TSeat s : tricks::kAllSeats) {
            points[At(s)] = CountPenaltyPoints(s);
            text += s == seSouth ? " you have scored " : " " + SeatName(s) + " has scored ";
            text += Num(points[At(s)]) + " penalty points.";
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) game.Scores[i] += points[i];
    table_.RoundScored(points);
    // These cards are now part of Scores, and RunningScore adds both. Without the reset a seat on
    // 20 that took 6 points would be shown 32 instead of 26.
    game.PenaltyCounts.fill(0);
    table_.ShowRunningScores();
    voice_.Say(text);
    SetGameState(IsGameOver() ? gs_GameOver : gs_WaitingToDeal);
}

bool Hearts::IsGameOver() const {
    return std::any_of(game.Scores.begin(), game.Scores.end(), [](std::int32_t s) { return s >= kGameEndScore; });
}

// Returns 1 when South has won and 2 when not. Only a strictly lower score beats South, so a tie
// for lowest, such as 40 against 40, counts as a win.
int Hearts::GameWinner() const {
    for (std::size_t i = 1; i < game.Scores.size(); ++i)
        if (game.Scores[i] < game.Scores[0]) return 2;
    return 1;
}

void Hearts::GameOver() {
    const bool won = GameWinner() == 1;
    table_.GameResult(won);
    if (won) {
        voice_.Sound(sndGameWon);
        voice_.Say("Congratulations! You have won the game.");
    } else {
        voice_.Say("Bad luck! You have lost the game. Better luck next time.");
    }
    // Lets RunningScoresText go on giving the final scores after the state has left gs_GameOver.
    Finished = true;
    voice_.Say(RunningScoresText());
    table_.HideAllCards();
    SetGameState(gs_NoGame);
}

// Moves the game on by one step without a player, using the computer's choices for South. The
// result tells whether a step was made; states not listed here give false.
bool Hearts::AutoStep() {
    switch (game.State) {
        case gs_WaitingToDeal: DealCards(); return true;
        case gs_ChoosingPass:
            ChoosePassCards(seSouth);
            SetStateQuietly(gs_PassChosen);
            ExchangeCards();
            return true;
        case gs_WaitingToPlay: BeginPlay(); return true;
        case gs_SouthTurn: {
            game.Cursor = FindInHand(seSouth, ChooseHeartsPlay(seSouth).Id);
            const int before = HandCount(seSouth);
            CheckHumanPlay();
            // CheckHumanPlay returns nothing, so a smaller hand is the sign that the card was
            // accepted. The comparison holds even at the end of a round, because no new hand is
            // dealt until the next step.
            return HandCount(seSouth) < before;
        }
        case gs_GameOver:
            GameOver();
            StartNewGame();
            return true;
        default: return false;
    }
}

// ---- South's cursor and passing ----------------------------------------------------

void Hearts::MoveCursorLeft(bool toSuitStart) {
    voice_.StopSpeech();
    const int count = HandCount(seSouth);
    if (count == 0) return;
    int& c = game.Cursor;
    // An out-of-range cursor is treated as being on the first card, so a single step left lands on
    // the last one. MoveCursorRight mirrors this and lands on the first.
    if (c < 1 || c > count) c = 1;
    if (toSuitStart) {
        const char suit = HandCard(seSouth, c).Suit;
        while (c > 1 && HandCard(seSouth, c - 1).Suit == suit) --c;
    } else {
        c = c == 1 ? count : c - 1;
    }
    table_.HighlightCursorCard();
    SpeakCursorCard();
}

void Hearts::MoveCursorRight(bool toSuitEnd) {
    voice_.StopSpeech();
    const int count = HandCount(seSouth);
    if (count == 0) return;
    int& c = game.Cursor;
    if (c < 1 || c > count) c = count;
    if (toSuitEnd) {
        // Cards of one suit lie together in a sorted hand, so comparing neighbours is enough to
        // find the end of the suit.
        const char suit = HandCard(seSouth, c).Suit;
        while (c < count && HandCard(seSouth, c + 1).Suit == suit) ++c;
    } else {
        c = c == count ? 1 : c + 1;
    }
    table_.HighlightCursorCard();
    SpeakCursorCard();
}

void Hearts::SpeakCursorCard() {
    if (game.Cursor < 1 || game.Cursor > HandCount(seSouth)) return;
    const TDeckCard& c = HandCard(seSouth, game.Cursor);
    voice_.Say(GetCardName(c) + "." + (c.Flag ? " Selected." : ""));
}

// Marks the card under the cursor. It does not look at the state, so it is to be called only while
// cards are being chosen. The third mark moves the game on to the confirmation.
void Hearts::SelectPassCard() {
    voice_.StopSpeech();
    if (game.Cursor < 1 || game.Cursor > HandCount(seSouth)) return;
    TDeckCard& c = game.Hands[At(seSouth)][std::size_t(game.Cursor - 1)];
    // Tested before the limit, so choosing one of three marked cards again is reported as already
    // selected and not as one too many.
    if (c.Flag) {
        voice_.Say(GetCardName(c) + " is already selected.");
        return;
    }
    if (MarkedCount(seSouth) >= 3) {
        voice_.Say("You cannot select more than 3 cards to pass.");
        return;
    }
    c.Flag = 1;
    table_.PassMarkShown(c, true);
    voice_.Say("Selected.");
    if (MarkedCount(seSouth) == 3) SetGameState(gs_PassChosen);
}

void Hearts::DeselectPassCard() {
    voice_.StopSpeech();
    if (game.Cursor < 1 || game.Cursor > HandCount(seSouth)) return;
    TDeckCard& c = game.Hands[At(seSouth)][std::size_t(game.Cursor - 1)];
    if (!c.Flag) {
        voice_.Say(GetCardName(c) + " is already deselected.");
        return;
    }
    c.Flag = 0;
    table_.PassMarkShown(c, false);
    voice_.Say("Deselected.");
    // Taking back a mark leaves fewer than three, so the game returns to choosing and the prompt
    // is spoken again.
    SetGameState(gs_ChoosingPass);
}

// ---- spoken information ----------------------------------------------------------------

std::string Hearts::TrickCardsText() const {
    if (game.TrickCount == 0) return "No cards have yet been played to the current trick.";
    std::string text = "Cards played so far. ";
    for (int i = 0; i < game.TrickCount; ++i) text += GetCardName(game.Trick[std::size_t(i)]) + ". ";
    return text;
}

// Gives numbers of cards and not points, so the queen of spades counts as one here.
std::string Hearts::PenaltyCountsText() const {
    std::string text = "Penalty cards won so far this round. You, " + Num(game.PenaltyCounts[0]) + ". ";
    for (TSeat s : {seWest, seNorth, seEast}) text += SeatName(s) + ", " + Num(game.PenaltyCounts[At(s)]) + ". ";
    return text;
}

// Scores changes only at the end of a round, so the points of the cards taken so far are added to
// give the standing during play.
int Hearts::RunningScore(TSeat s) const { return game.Scores[At(s)] + CountPenaltyPoints(s); }

std::string Hearts::RunningScoresText() const {
    if (!GameInProgress() && !Finished && game.State != gs_GameOver) return {};
    std::string text = "You have " + Num(RunningScore(seSouth)) + " penalty points. ";
    for (TSeat s : {seWest, seNorth, seEast})
        text += SeatName(s) + " has " + Num(RunningScore(s)) + " penalty points. ";
    return text;
}

std::string Hearts::ScoreLabel(TSeat s) const { return SeatName(s) + " : " + Num(RunningScore(s)); }

// ---- the computer players ------------------------------------------------------------------

std::vector<TDeckCard> Hearts::Candidates(TSeat s) const {
    std::vector<TDeckCard> c;
    const int count = HandCount(s);
    if (game.TrickCount > 0) {
        for (int p = 1; p <= count; ++p)
            if (HandCard(s, p).Suit == game.SuitLed) c.push_back(HandCard(s, p));
        // Nothing of the led suit in the hand, so any card will do, except that penalty cards are
        // held back on the first trick.
        if (c.empty())
            for (int p = 1; p <= count; ++p)
                if (!(game.FirstTrick && IsPenaltyCard(HandCard(s, p)))) c.push_back(HandCard(s, p));
        return c;
    }
    if (game.FirstTrick) {
        // The first lead is the two of clubs.
        const int p = FindInHand(s, cards::HeartsIdOf('C', 2));
        if (p) c.push_back(HandCard(s, p));
        return c;
    }
    for (int p = 1; p <= count; ++p)
        if (HeartsAreBroken() || !IsHeart(HandCard(s, p))) c.push_back(HandCard(s, p));
    // Only hearts are left, so they may be led although they are not broken.
    if (c.empty())
        for (int p = 1; p <= count; ++p) c.push_back(HandCard(s, p));
    return c;
}

TDeckCard Hearts::ChooseHeartsPlay(TSeat s) {
    cand_ = Candidates(s);
    if (cand_.empty()) return TDeckCard{};
    if (game.TrickCount == 0) return ChooseLeadCard(s);
    // Candidates offers cards of the led suit alone whenever there are any, so the first one is
    // enough to tell following from discarding.
    if (cand_.front().Suit == game.SuitLed) return ChooseFollowCard(s);
    return ChooseDiscard(s);
}

int Hearts::CountCandidatesOfSuit(char s) const {
    return static_cast<int>(std::count_if(cand_.begin(), cand_.end(), [&](const TDeckCard& c) { return c.Suit == s; }));
}

int Hearts::FirstCandidateOfSuit(char s) const {
    for (int p = 1; p <= int(cand_.size()); ++p)
        if (cand(p).Suit == s) return p;
    return 0;
}

int Hearts::LastCandidateOfSuit(char s) const {
    for (int p = int(cand_.size()); p >= 1; --p)
        if (cand(p).Suit == s) return p;
    return 0;
}

// The first match is the highest only because ranks fall within a suit. From king, 9 and 4 with a
// limit of 10 it finds the 9; 0 means there is none.
int Hearts::HighestCandidateBelow(int rank, char s) const {
    for (int p = 1; p <= int(cand_.size()); ++p)
        if (cand(p).Suit == s && cand(p).Rank < rank) return p;
    return 0;
}

// Searches from the back, so the first match is the lowest: above 5, the same king, 9 and 4 again
// give the 9.
int Hearts::LowestCandidateAbove(int rank, char s) const {
    for (int p = int(cand_.size()); p >= 1; --p)
        if (cand(p).Suit == s && cand(p).Rank > rank) return p;
    return 0;
}

int Hearts::FindCandidate(int rank, char s) const {
    for (int p = 1; p <= int(cand_.size()); ++p)
        if (cand(p).Suit == s && cand(p).Rank == rank) return p;
    return 0;
}

int Hearts::LowestCandidate() const {
    int best = 0;
    // Equal ranks keep the earlier candidate, since only a strictly lower one replaces it.
    for (int p = 1; p <= int(cand_.size()); ++p)
        if (best == 0 || cand(p).Rank < cand(best).Rank) best = p;
    return best;
}

// Picks at random among suits of equal length. Three clubs, three diamonds and two spades leave
// clubs and diamonds to draw from. It returns 0 when there are no candidates.
char Hearts::LongestSuit() {
    std::string ties;
    int most = 0;
    for (char s : kSuitLetters) {
        const int n = CountCandidatesOfSuit(s);
        if (n == 0) continue;
        if (n > most) {
            most = n;
            ties.clear();
        }
        if (n == most) ties += s;
    }
    return ties.empty() ? 0 : ties[std::size_t(rng_.below(int(ties.size())))];
}

char Hearts::ShortestSuit() {
    std::string ties;
    int fewest = 0;
    for (char s : kSuitLetters) {
        const int n = CountCandidatesOfSuit(s);
        // Suits with no candidates are passed over, as a card of the result is going to be played;
        // this also keeps 0 free to mean that no suit has been counted yet.
        if (n == 0) continue;
        if (fewest == 0 || n < fewest) {
            fewest = n;
            ties.clear();
        }
        if (n == fewest) ties += s;
    }
    return ties.empty() ? 0 : ties[std::size_t(rng_.below(int(ties.size())))];
}

int Hearts::LowestOfSuits(std::string_view suits) const {
    int best = 0;
    // This fixed order settles ties, whatever the order of the letters passed in: a heart and a
    // club of equal rank give the heart.
    for (char s : std::string_view("HCDS")) {
        if (suits.find(s) == std::string_view::npos) continue;
        const int p = LastCandidateOfSuit(s);
        if (p && (best == 0 || cand(p).Rank < cand(best).Rank)) best = p;
    }
    return best;
}

// Lists the suits a low card can be led from with little risk of drawing penalty cards. A suit
// that someone has failed to follow is left out, since that seat could throw a penalty card on it.
std::string Hearts::FindSafeLeadSuits(TSeat) const {
    std::string safe;
    auto noVoid = [&](char s) { return game.VoidShown[std::size_t(SuitIndex(s))] == 0; };
    for (char s : std::string_view("CD"))
        if (CountCandidatesOfSuit(s) > 0 && noVoid(s)) safe += s;
    const int hearts = CountCandidatesOfSuit('H');
    // Hearts need a card below 5 and at least four hearts in other hands. With 3 held and 6 played
    // the sum is 9, which leaves 4 elsewhere; a sum of 10 would leave 3 and is refused.
    if (hearts > 0 && hearts + game.CardsPlayed[2] < 10 && cand(LastCandidateOfSuit('H')).Rank < 5 && noVoid('H'))
        safe += 'H';
    // Spades qualify only when the queen has been taken and can no longer fall on the trick.
    if (game.QueenTaken && CountCandidatesOfSuit('S') > 0 && noVoid('S')) safe += 'S';
    // In suit order, so that the random pick is the same for every caller.
    std::string ordered;
    for (char s : kSuitLetters)
        if (safe.find(s) != std::string::npos) ordered += s;
    return ordered;
}

// Tries a list of rules in order and leads by the first that applies, so moving one changes how
// the computer plays. The candidates must have been set for this seat, as ChooseHeartsPlay does.
TDeckCard Hearts::ChooseLeadCard(TSeat s) {
    const int n = HandCount(s);
    // No penalty card is left to win, so any legal lead is as good as another.
    if (AllPenaltyCardsGone()) return cand(rng_.below(int(cand_.size())) + 1);
    if (n <= 4) {
        const int low = LowestCandidate();
        if (!IsQueenOfSpades(cand(low))) return cand(low);
    }
    // Leads spades to draw out the queen. With none of the top three in hand the lead is a jack at
    // most, which cannot win a trick the queen falls on. From jack, 7 and 3 the jack goes on the
    // first spade lead and the lowest spade on later ones.
    if (!HeartsAreBroken() && !game.QueenTaken && !HoldsCard(s, 'S', kAce) && !HoldsCard(s, 'S', kKing) &&
        !HoldsCard(s, 'S', kQueen) && CountCandidatesOfSuit('S') > 0) {
        const bool led = game.TimesLed[3] > 0;
        return cand(led ? LastCandidateOfSuit('S') : FirstCandidateOfSuit('S'));
    }
    const std::string safe = FindSafeLeadSuits(s);
    if (!safe.empty()) {
        const char suit = safe[std::size_t(rng_.below(int(safe.size())))];
        return cand(LastCandidateOfSuit(suit));
    }
    const TDeckCard a = cand(LastCandidateOfSuit(LongestSuit()));
    if (a.Suit == 'S' && a.Rank >= kQueen && !game.QueenTaken) {
        // A high spade could win the queen, so the lowest card of another suit is led instead. If
        // only spades are there, p is 0 and the highest one goes.
        const int p = LowestOfSuits("HCD");
        return cand(p ? p : FirstCandidateOfSuit('S'));
    }
    if (IsHeart(a) && a.Rank > 5) {
        const int p = LowestOfSuits("CD");
        return cand(p ? p : LastCandidateOfSuit(LongestSuit()));
    }
    return a;
}

// Chooses a card of the led suit. The usual aim is to stay under the highest one played; the
// exceptions are a trick without penalty cards and the risk of giving oneself the queen of spades.
TDeckCard Hearts::ChooseFollowCard(TSeat s) {
    const char led = game.SuitLed;
    const int top = HighestRankInTrick(led);
    // The queen dropped on the ace or king of spades.
    if (led == 'S' && HoldsCard(s, 'S', kQueen) && top > kQueen) return cand(FindCandidate(kQueen, 'S'));
    const bool noPenalty = PenaltyCardsInTrick() == 0;
    if (game.TrickCount == 1 || game.TrickCount == 2) {
        // TimesLed already includes this trick, so 1 means the suit's first lead. Most hands can
        // still follow then, and the highest card is played in two cases of three. The draw comes
        // last in the condition, so no random number is used when the rest fails.
        if (noPenalty && game.TimesLed[std::size_t(SuitIndex(led))] == 1 && (led == 'C' || led == 'D') &&
            rng_.below(3) > 0)
            return cand(FirstCandidateOfSuit(led));
        const int below = HighestCandidateBelow(top, led);
        // With 10 on the table and king, 9 and 4 in hand, the 9 goes: the highest card that still
        // loses.
        if (below) return cand(below);
        const int above = LowestCandidateAbove(top, led);
        // If the queen is the lowest card above, the highest spade is played instead, so king and
        // queen over a jack give the king. When she is the only choice she is still played.
        if (above && IsQueenOfSpades(cand(above))) return cand(FirstCandidateOfSuit(led));
        return cand(above ? above : FirstCandidateOfSuit(led));
    }
    // The last seat sees the whole trick and can win it at no cost with its highest card. The
    // queen would bring her own 13 points, so from queen, 8 and 3 of spades the 8 is played.
    if (noPenalty) {
        const TDeckCard high = cand(FirstCandidateOfSuit(led));
        if (!IsQueenOfSpades(high)) return high;
        const int lower = HighestCandidateBelow(kQueen, 'S');
        return lower ? cand(lower) : high;
    }
    const int below = HighestCandidateBelow(top, led);
    if (below) return cand(below);
    // The seat must win the trick, so it gets rid of its highest card. If that is the queen, the
    // lowest card above is taken, which spares her when a jack will do.
    const TDeckCard high = cand(FirstCandidateOfSuit(led));
    if (IsQueenOfSpades(high)) {
        const int above = LowestCandidateAbove(top, led);
        if (above) return cand(above);
    }
    return high;
}

TDeckCard Hearts::ChooseDiscard(TSeat) {
    // On the first trick Candidates has already left out penalty cards, so neither this nor the
    // heart below is found then.
    if (const int q = FindCandidate(kQueen, 'S')) return cand(q);
    if (!game.QueenTaken) {
        // The ace and king of spades can be forced to win the queen while she is still out, so
        // they go next.
        if (const int a = FindCandidate(kAce, 'S')) return cand(a);
        if (const int k = FindCandidate(kKing, 'S')) return cand(k);
    }
    // One seat holding all of more than seven penalty cards may be on the way to shooting the
    // moon, so hearts are no longer thrown first.
    if (PenaltyCardsTaken() > 7 && OnlyOneSeatPenalised()) return cand(FirstCandidateOfSuit(ShortestSuit()));
    if (const int h = FirstCandidateOfSuit('H')) return cand(h);
    return cand(FirstCandidateOfSuit(ShortestSuit()));
}

// Ranks start above 0, so 0 means that no card of the suit is in the trick.
int Hearts::HighestRankInTrick(char s) const {
    int high = 0;
    for (int i = 0; i < game.TrickCount; ++i)
        if (game.Trick[std::size_t(i)].Suit == s) high = std::max<int>(high, game.Trick[std::size_t(i)].Rank);
    return high;
}

int Hearts::PenaltyCardsInTrick() const {
    int n = 0;
    for (int i = 0; i < game.TrickCount; ++i) n += IsPenaltyCard(game.Trick[std::size_t(i)]);
    return n;
}

// Index 2 is hearts. The queen counts by having been taken, which holds true by the time the next
// card is led.
bool Hearts::AllPenaltyCardsGone() const { return game.CardsPlayed[2] == kHandSize && game.QueenTaken; }

int Hearts::PenaltyCardsTaken() const {
    int n = 0;
    for (std::int32_t c : game.PenaltyCounts) n += c;
    return n;
}

bool Hearts::OnlyOneSeatPenalised() const {
    return std::count_if(game.PenaltyCounts.begin(), game.PenaltyCounts.end(), [](std::int32_t c) { return c > 0; }) ==
           1;
}

// One seat must have all 14 penalty cards. This has to be asked before ScoreRound clears the
// counts.
TSeat Hearts::MoonShooter() const {
    for (TSeat s : tricks::kAllSeats)
        if (game.PenaltyCounts[At(s)] == kPenaltyCards) return s;
    return seNone;
}

}  // namespace korvane::pointtricks
