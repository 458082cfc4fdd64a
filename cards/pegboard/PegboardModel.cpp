/*
 * Runs a game of cribbage against the computer as a state machine, with its words, its saved
 * record and the peg positions. Keys call AdvanceGame, the cursor methods or the typed entries;
 * these change game_ and move on through SetGameState, whose entry action may speak, score, start
 * the computer's timer or enter the next state at once. A round goes from cut or deal through
 * discards, turn-up, pegging and show. Points go through AddScore, and a true result means the
 * game has ended and the caller must stop.
 */
#include "PegboardModel.h"

#include <algorithm>

#include "Counts.h"
#include "Keys.h"
#include "TextUtil.h"

namespace korvane::pegboard {

namespace cr = cribbage;

namespace {

// Byte offsets of the card arrays and blocks in the saved record. A card takes 12 bytes, and the
// counts sit right behind their arrays: 32 + 52 * 12 = 656 is DeckCount, and 728 + 6 * 12 = 800 is
// PlayerHandCount. Changing one offset or array size breaks the files already written.
constexpr std::size_t kDeckOffset = 32;
constexpr std::size_t kTurnUpOffset = 660;
constexpr std::size_t kPlayedRanksOffset = 676;
constexpr std::size_t kKeyFlagsOffset = 720;
constexpr std::size_t kPlayerHandOffset = 728;
constexpr std::size_t kComputerHandOffset = 808;
constexpr std::size_t kPlayerPlayedOffset = 884;
constexpr std::size_t kComputerPlayedOffset = 944;
constexpr std::size_t kCribOffset = 1000;
constexpr std::size_t kShowOrderOffset = 1056;


// An empty slot, with rank and suit 0, does not pass. Callers therefore check just the counted
// cards of a pile.
bool ValidCard(const CribbageCard& c) {
    return c.Rank >= 1 && c.Rank <= 13 && c.Suit >= 1 && c.Suit <= 4 && (c.Selected == 0 || c.Selected == 1);
}
template <std::size_t N>
bool ValidCards(const std::array<CribbageCard, N>& cards, int count) {
    // The count comes from a file, so it is held against the array size before it is used to form
    // an iterator. Slots beyond the count are not looked at.
    if (count < 0 || count > static_cast<int>(N)) return false;
    return std::all_of(cards.begin(), cards.begin() + count, ValidCard);
}

// Marks a valid card as seen: false when it was seen already.
bool Once(std::array<bool, cards::kDeckSize>& seen, const CribbageCard& c) {
    // Numbers the cards 0 to 51 by suit and rank: suit 2, rank 3 gives 13 + 2 = 15. The card must
    // have passed ValidCard, otherwise the index leaves the array.
    const std::size_t at = std::size_t((c.Suit - 1) * 13 + c.Rank - 1);
    if (seen[at]) return false;
    seen[at] = true;
    return true;
}

bool IsShowStep(int s) {
    return s == gs_ScoreComputerHand || s == gs_ScoreComputerCrib || s == gs_ScorePlayerHand ||
           s == gs_ScorePlayerCrib || s == gs_CompleteShowPhase;
}

cr::ScoreCard Score(const CribbageCard& c) { return cr::ToScoreCard(c); }

cr::Hand HandOf(std::span<const CribbageCard> four) {
    cr::Hand h{};
    // Takes at most four cards; with fewer, the remaining places keep their zero value.
    for (std::size_t i = 0; i < 4 && i < four.size(); ++i) h[i] = Score(four[i]);
    return h;
}

std::string Number(int n) { return std::to_string(n); }

template <std::size_t N>
void RemoveAt(std::array<CribbageCard, N>& cards, std::int32_t& count, int index0) {
    // Closes the gap, then clears the slot that fell free. With six cards and index 1, cards 2 to
    // 5 move down, the count becomes 5 and slot 5 is emptied. The index must lie below the count.
    for (int k = index0; k + 1 < count; ++k) cards[k] = cards[k + 1];
    --count;
    cards[count] = CribbageCard{};
}

template <std::size_t N>
void Append(std::array<CribbageCard, N>& cards, std::int32_t& count, CribbageCard c) {
    // A full pile drops the card without a word. The discard mark is cleared on the way in, so
    // cards that reach the crib or a played pile are unmarked.
    if (count >= static_cast<std::int32_t>(N)) return;
    c.Selected = 0;
    cards[count++] = c;
}

}  // namespace

bool WaitsForPlayer(int s) {
    // The states in which the game rests until the player acts. Saving, resuming and deleting can
    // start just from these, and a record in another state is refused when read. States the game
    // passes through by itself must stay out of this list.
    switch (s) {
    case gs_None:
    case gs_FirstDeal:
    case gs_DealTheCards:
    case gs_ClickOnDiscards:
    case gs_PlayerDiscard:
    case gs_TurnUpACard:
    case gs_PlayPhase:
    case gs_PlayerPlayCard:
    case gs_ShowPhase:
    case gs_GetPlayerHandScore:
    case gs_GetPlayerCribScore:
    case gs_AnotherGame: return true;
    default: return false;
    }
}

// ---- records ------------------------------------------------------------------

void TCribbageGame::write(RecordBuffer& b) const {
    // Field positions are fixed and have to agree with readRaw. The bytes between fields, such as
    // 1 to 3 after State, are not written here.
    b.setByte(0, State);
    b.setInteger(4, HandTop);
    b.setInteger(8, ComputerScore);
    b.setInteger(12, PlayerScore);
    b.setInteger(16, ComputerPegFrom);
    b.setInteger(20, PlayerPegFrom);
    b.setInteger(24, ComputerSeriesWins);
    b.setInteger(28, PlayerSeriesWins);
    cards::WriteRecords(b, kDeckOffset, Deck);
    b.setInteger(656, DeckCount);
    TurnUp.write(b, kTurnUpOffset);
    b.setByte(672, CribOwner);
    for (int i = 0; i < cr::PeggingSequence::kSlots; ++i)
        b.setInteger(kPlayedRanksOffset + 4 * i, Pegging.playedRanks[i]);
    b.setInteger(708, Pegging.playedCount);
    b.setInteger(712, Pegging.roundTotal);
    b.setInteger(716, Pegging.sequenceStart);
    b.setBytes(kKeyFlagsOffset, KeyFlags.data(), KeyFlags.size());
    cards::WriteRecords(b, kPlayerHandOffset, PlayerHand);
    b.setInteger(800, PlayerHandCount);
    b.setInteger(804, ActiveCard);
    cards::WriteRecords(b, kComputerHandOffset, ComputerHand);
    b.setInteger(880, ComputerHandCount);
    cards::WriteRecords(b, kPlayerPlayedOffset, PlayerPlayed);
    b.setInteger(932, PlayerPlayedCount);
    b.setInteger(936, PlayerPlayedActive);
    b.setInteger(940, PlayerPlayedHidden);
    cards::WriteRecords(b, kComputerPlayedOffset, ComputerPlayed);
    b.setInteger(992, ComputerPlayedCount);
    b.setInteger(996, ComputerPlayedHidden);
    cards::WriteRecords(b, kCribOffset, Crib);
    b.setInteger(1048, CribCount);
    b.setInteger(1052, CribActive);
    b.setBytes(kShowOrderOffset, ShowOrder.data(), ShowOrder.size());
}

RecordBuffer TCribbageGame::write() const {
    RecordBuffer b(kSize);
    write(b);
    return b;
}

// Copies the fields without judging them, apart from trimming the discard marks. Counts may be out
// of range here; read() is the call that checks them.
TCribbageGame TCribbageGame::readRaw(const RecordBuffer& b) {
    TCribbageGame g;
    g.State = b.getByte(0);
    g.HandTop = b.getInteger(4);
    g.ComputerScore = b.getInteger(8);
    g.PlayerScore = b.getInteger(12);
    g.ComputerPegFrom = b.getInteger(16);
    g.PlayerPegFrom = b.getInteger(20);
    g.ComputerSeriesWins = b.getInteger(24);
    g.PlayerSeriesWins = b.getInteger(28);
    cards::ReadRecords(b, kDeckOffset, g.Deck);
    g.DeckCount = b.getInteger(656);
    g.TurnUp = CribbageCard::read(b, kTurnUpOffset);
    g.CribOwner = b.getByte(672);
    for (int i = 0; i < cr::PeggingSequence::kSlots; ++i)
        g.Pegging.playedRanks[i] = b.getInteger(kPlayedRanksOffset + 4 * i);
    g.Pegging.playedCount = b.getInteger(708);
    g.Pegging.roundTotal = b.getInteger(712);
    g.Pegging.sequenceStart = b.getInteger(716);
    b.getBytes(kKeyFlagsOffset, g.KeyFlags.data(), g.KeyFlags.size());
    cards::ReadRecords(b, kPlayerHandOffset, g.PlayerHand);
    g.PlayerHandCount = b.getInteger(800);
    g.ActiveCard = b.getInteger(804);
    cards::ReadRecords(b, kComputerHandOffset, g.ComputerHand);
    g.ComputerHandCount = b.getInteger(880);
    cards::ReadRecords(b, kPlayerPlayedOffset, g.PlayerPlayed);
    g.PlayerPlayedCount = b.getInteger(932);
    g.PlayerPlayedActive = b.getInteger(936);
    g.PlayerPlayedHidden = b.getInteger(940);
    cards::ReadRecords(b, kComputerPlayedOffset, g.ComputerPlayed);
    g.ComputerPlayedCount = b.getInteger(992);
    g.ComputerPlayedHidden = b.getInteger(996);
    cards::ReadRecords(b, kCribOffset, g.Crib);
    g.CribCount = b.getInteger(1048);
    g.CribActive = b.getInteger(1052);
    b.getBytes(kShowOrderOffset, g.ShowOrder.data(), g.ShowOrder.size());
    // A card's discard mark is the low byte of its Selected field; the
    // three bytes above it carry nothing.
    auto markOnly = [](std::span<CribbageCard> cards) {
        for (CribbageCard& c : cards) c.Selected &= 0xFF;
    };
    markOnly(g.Deck);
    markOnly(std::span(&g.TurnUp, 1));
    markOnly(g.PlayerHand);
    markOnly(g.ComputerHand);
    markOnly(g.PlayerPlayed);
    markOnly(g.ComputerPlayed);
    markOnly(g.Crib);
    return g;
}

// Returns a game just when the whole record holds together, since the rest of the code uses its
// counts as array bounds without testing them again. Ranges come first, then the contents of the
// piles, then the check for cards that appear twice.
std::optional<TCribbageGame> TCribbageGame::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    const TCribbageGame g = readRaw(b);
    auto in = [](std::int32_t v, int lo, int hi) { return v >= lo && v <= hi; };
    // gs_None waits for the player too, but there is no game in it to resume.
    if (!WaitsForPlayer(g.State) || g.State == gs_None) return std::nullopt;
    if (g.CribOwner != kPlayersCrib && g.CribOwner != kComputersCrib) return std::nullopt;
    // A game that ended waits in gs_AnotherGame with its winning score and
    // the win counted in the series; in any other state both sides are
    // still short of the game hole.
    if (!in(g.ComputerScore, 0, kMostScore) || !in(g.PlayerScore, 0, kMostScore)) return std::nullopt;
    // A peg walk starts from PegFrom and goes up to the score, so the start cannot lie beyond it.
    if (!in(g.ComputerPegFrom, 0, g.ComputerScore) || !in(g.PlayerPegFrom, 0, g.PlayerScore)) return std::nullopt;
    // A side that reaches kSeriesLength ends the series in gs_None, where saving is refused. A
    // saved game can hold at most one win less.
    if (!in(g.ComputerSeriesWins, 0, kSeriesLength - 1) || !in(g.PlayerSeriesWins, 0, kSeriesLength - 1))
        return std::nullopt;
    const bool computerWon = g.ComputerScore >= kGameHole, playerWon = g.PlayerScore >= kGameHole;
    // After a game exactly one side has reached the game hole, so equal answers, both or neither,
    // are refused. In the other states one side there is enough to refuse.
    if (g.State == gs_AnotherGame ? computerWon == playerWon : computerWon || playerWon) return std::nullopt;
    if ((computerWon && g.ComputerSeriesWins == 0) || (playerWon && g.PlayerSeriesWins == 0)) return std::nullopt;
    if (!ValidCards(g.Deck, cards::kDeckSize) || !in(g.DeckCount, 0, cards::kDeckSize)) return std::nullopt;
    const bool noTurnUp = g.TurnUp.Rank == 0 && g.TurnUp.Suit == 0;
    if (!noTurnUp && !ValidCard(g.TurnUp)) return std::nullopt;
    // From the play phase to the last typed score a turn-up must be out. The comparison relies on
    // the numeric order of the state constants, so a new state must be placed with care.
    if (g.State >= gs_PlayPhase && g.State <= gs_GetPlayerCribScore && noTurnUp) return std::nullopt;
    const auto& p = g.Pegging;
    if (!in(p.playedCount, 0, cr::PeggingSequence::kSlots) || !in(p.roundTotal, 0, 31) || p.sequenceStart != 0)
        return std::nullopt;
    for (int i = 0; i < p.playedCount; ++i)
        if (!in(p.playedRanks[i], 1, 13)) return std::nullopt;
    // ActiveCard counts from 1, and 0 means no card. That is why its range runs up to the count
    // itself.
    if (!ValidCards(g.PlayerHand, g.PlayerHandCount) || !in(g.ActiveCard, 0, g.PlayerHandCount)) return std::nullopt;
    if (!ValidCards(g.ComputerHand, g.ComputerHandCount)) return std::nullopt;
    if (!ValidCards(g.PlayerPlayed, g.PlayerPlayedCount) || !in(g.PlayerPlayedActive, 0, g.PlayerPlayedCount) ||
        !in(g.PlayerPlayedHidden, 0, g.PlayerPlayedCount))
        return std::nullopt;
    if (!ValidCards(g.ComputerPlayed, g.ComputerPlayedCount) || !in(g.ComputerPlayedHidden, 0, g.ComputerPlayedCount))
        return std::nullopt;
    if (!ValidCards(g.Crib, g.CribCount) || !in(g.CribActive, 0, g.CribCount)) return std::nullopt;
    // Zeros stand for a game that has not come to its first show. Later rounds still carry the
    // order of the last one, so an order is accepted in states outside the show too.
    const bool noOrder = std::all_of(g.ShowOrder.begin(), g.ShowOrder.end(), [](auto s) { return s == 0; });
    if (!noOrder && !std::all_of(g.ShowOrder.begin(), g.ShowOrder.end(), [](auto s) { return IsShowStep(s); }))
        return std::nullopt;
    // The show's typed scores need the order in which the hands are counted.
    if ((g.State == gs_GetPlayerHandScore || g.State == gs_GetPlayerCribScore) && noOrder) return std::nullopt;
    // The deck is the 52 cards; on the table each card lies in one place
    // (the turn-up too while it is out: before that it may be the last
    // round's).
    std::array<bool, cards::kDeckSize> inDeck{};
    // 52 valid cards with no repeat can only be the full deck.
    if (!std::all_of(g.Deck.begin(), g.Deck.end(), [&](const CribbageCard& c) { return Once(inDeck, c); }))
        return std::nullopt;
    std::array<bool, cards::kDeckSize> onTable{};
    // One table of seen cards is shared by the five piles, so a card in the hand and again in the
    // crib is caught as well as a pair within one pile.
    auto placedOnce = [&](std::span<const CribbageCard> cards) {
        return std::all_of(cards.begin(), cards.end(), [&](const CribbageCard& c) { return Once(onTable, c); });
    };
    if (!placedOnce(std::span(g.PlayerHand).first(std::size_t(g.PlayerHandCount))) ||
        !placedOnce(std::span(g.ComputerHand).first(std::size_t(g.ComputerHandCount))) ||
        !placedOnce(std::span(g.PlayerPlayed).first(std::size_t(g.PlayerPlayedCount))) ||
        !placedOnce(std::span(g.ComputerPlayed).first(std::size_t(g.ComputerPlayedCount))) ||
        !placedOnce(std::span(g.Crib).first(std::size_t(g.CribCount))))
        return std::nullopt;
    // Comes last so that the turn-up is compared with the piles already marked.
    if (g.State >= gs_PlayPhase && g.State <= gs_GetPlayerCribScore && !Once(onTable, g.TurnUp)) return std::nullopt;
    return g;
}

RecordBuffer TCribbageOptions::write() const {
    RecordBuffer b(kSize);
    // The fields shared with the frame's options are written by the helper; the lines below add
    // the game's own at their fixed offsets, matching read().
    WriteRecordShellFields(b, kShellFields, *this);
    b.setByte(0, ScoreMode);
    b.setByte(3, PromptsOnly);
    b.setByte(4, ReadHand);
    b.setByte(5, SortHand);
    b.setInteger(12, OverallComputerWins);
    b.setInteger(16, OverallPlayerWins);
    return b;
}

std::optional<TCribbageOptions> TCribbageOptions::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TCribbageOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.ScoreMode = b.getByte(0);
    o.PromptsOnly = b.getByte(3);
    o.ReadHand = b.getByte(4);
    o.SortHand = b.getByte(5);
    o.OverallComputerWins = b.getInteger(12);
    o.OverallPlayerWins = b.getInteger(16);
    // One value out of range refuses the whole record, not just that field, so a caller never gets
    // a half-valid set. ScoreMode starts at 1, the other choices at 0.
    if (o.ScoreMode < 1 || o.ScoreMode > 3 || o.SortHand > 2 || o.PromptsOnly > 1 || o.ReadHand > 1)
        return std::nullopt;
    if (o.VoiceRate < -10 || o.VoiceRate > 10) return std::nullopt;
    if (o.OverallComputerWins < 0 || o.OverallPlayerWins < 0 || !CountReadable(o.OverallGames())) return std::nullopt;
    return o;
}

// ---- words ----------------------------------------------------------------------

std::string CardWords(const CribbageCard& c) {
    static const char* const kSuits[] = {" of clubs.", " of diamonds.", " of hearts.", " of spades."};
    // A suit out of range leaves just the full stop after the rank name.
    const std::string suit = c.Suit >= 1 && c.Suit <= 4 ? kSuits[c.Suit - 1] : ".";
    return cards::RankName(c.Rank) + suit;
}

std::string ShortCardName(const CribbageCard& c) {
    static const char* const kRanks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    // An empty slot has rank 0 and yields an empty text, so the table below is not read outside
    // its 13 entries.
    if (c.Rank < 1 || c.Rank > 13) return "";
    return std::string(kRanks[c.Rank - 1]) + " " + cards::SuitLetter(c.Suit);
}

std::string PlayWords(bool player, int rank) {
    static const char* const kRanks[] = {"an Ace.", "a two.",  "a three.", "a four.", "a five.",
                                         "a six.",  "a seven.", "an eight.", "a nine.", "a ten.",
                                         "a Jack.", "a Queen.", "a King."};
    // The words include their article and full stop, so a rank out of range gives no sentence at
    // all rather than half of one.
    if (rank < 1 || rank > 13) return {};
    return std::string(player ? "You play " : "I play ") + kRanks[rank - 1];
}

std::string KeyHelpText(int vk) {
    // The texts are looked up by key alone. Uses with Shift are therefore described within the
    // same text, as for F6, F9 and F11, and a changed command needs its text changed here too.
    switch (vk) {
    case VK_RETURN:
        return "Hit the Enter key when requested to do so. As an alternative, you can hit the space bar instead.";
    case VK_SPACE: return "You can always hit the space bar as an alternative to the Enter key.";
    case VK_LEFT: return "Hit the left arrow key to move to the left through your cards.";
    case VK_UP: return "Hit the up arrow key to select the current active card as one of your discards.";
    case VK_RIGHT: return "Hit the right arrow key to move to the right through your cards.";
    case VK_DOWN: return "Hit the down arrow key to deselect a selected card.";
    case 'D': return "Hit the Dee key to delete one of your saved games.";
    case 'M':
        return "Hit the M key to toggle between a normalized and a maximized window. The maximized window is ideal "
               "for vision impaired players.";
    case 'N': return "Hit the N key when not playing a game, to start a new game.";
    case 'Q':
        return "Hit the Q key to quit Korvane Cribbage. You will be asked to hit the Q key again to confirm that you "
               "really want to quit.";
    case 'R': return "Hit the R key to resume a previously saved game.";
    case 'S': return "Hit the S key when playing a game, to save the current game for later.";
    case VK_ADD: return "Hit the plus key on the numeric keypad to increase the voice speed.";
    case VK_SUBTRACT: return "Hit the minus key on the numeric keypad to decrease the voice speed.";
    case VK_F1: return "Hit F 1 to display the on-line help.";
    case VK_F2: return "Hit F 2 to repeat the last prompt.";
    case VK_F3: return "Hit F 3 to speak the round total and the cards played in the current round.";
    case VK_F4: return "Hit F 4 to speak your score and the computer's score for the current game";
    case VK_F5:
        return "Hit F 5 to find out how many games you have won, and how many games the computer has won, in the "
               "current series of games. It also tells you the number of games you and the computer have won "
               "overall, and gives you the opportunity to zeroize the overall scores.";
    case VK_F6:
        return "Hit F 6 to hear the program credits and version number. Hit Shift F 6 to hear just the version "
               "number.";
    case VK_F7: return "Hit F 7 to cycle between Auto Score Hand, Self Score Hand, and Self Score Hand with Muggins.";
    case VK_F8: return "Hit F 8 to decrease the voice speed. Hit Shift F 8 to increase the voice speed.";
    case VK_F9:
        return "Hit F 9 to hear the current setting of the background music option. Hit F 9 again to toggle the "
               "background music on and off. Hit Shift F 9 to hear the current setting of the soud effects option. "
               "Hit Shift F 9 again to toggle the sound effects option on and off. ";
    case VK_F10:
        return "Hit F 10 to hear the current setting of the Prompts Only option. Hit F 10 again to toggle this "
               "option on and off.";
    case VK_F11:
        return "Hit F 11 to hear the current setting of the Read Hand option. Hit F 11 again to toggle this option "
               "on and off. Hit Shift F 11 to read your hand and the turnup when you have elected to self-score.";
    case VK_F12:
        return "Hit F 12 to hear the current setting of the Sort Hand option. Hit F 12 again to toggle the Sort Hand "
               "option on and off.";
    default: return "This key is not used by Korvane Cribbage.";
    }
}

// ---- the computer's choices ----------------------------------------------------

std::array<int, 2> ChooseDiscards(std::span<const CribbageCard, 6> hand, std::span<const CribbageCard> starters) {
    // Tries the 15 ways to keep four of the six cards and adds up what each four would score with
    // every possible starter. The four with the largest sum stay; the other two positions are
    // returned in ascending order, which ChooseComputerDiscards relies on. What the two cards are
    // worth in the crib is not weighed.
    std::array<cr::ScoreCard, 6> cards6{};
    for (int i = 0; i < 6; ++i) cards6[i] = Score(hand[i]);
    std::vector<cr::ScoreCard> starts;
    starts.reserve(starters.size());
    for (const auto& s : starters) starts.push_back(Score(s));

    // Starting at -1 lets the first four be taken even when its sum is 0. Later ones must be
    // strictly better, so among equals the earliest combination stays.
    long best = -1;
    std::array<int, 4> kept{0, 1, 2, 3};
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            for (int k = j + 1; k < 6; ++k)
                for (int l = k + 1; l < 6; ++l) {
                    const cr::Hand four{cards6[i], cards6[j], cards6[k], cards6[l]};
                    long sum = 0;
                    for (const auto& s : starts) sum += cr::ScoreCribbageHand(four, s, false).total;
                    if (sum > best) {
                        best = sum;
                        kept = {i, j, k, l};
                    }
                }
    std::array<int, 2> out{};
    int n = 0;
    // Collects the two positions that are not kept. Going upward gives for example {1, 4} and not
    // {4, 1}.
    for (int p = 0; p < 6; ++p)
        if (std::find(kept.begin(), kept.end(), p) == kept.end()) out[n++] = p;
    return out;
}

// An empty hand counts as unable to play, since no card in it fits. At a total of 25 a card may be
// worth at most 6. The pegging code relies on the empty case to pass the turn and to award the go.
bool CannotPlay(std::span<const CribbageCard> hand, int roundTotal) {
    return std::none_of(hand.begin(), hand.end(),
                        [&](const CribbageCard& c) { return cr::CardValue(c.Rank) <= 31 - roundTotal; });
}

// Returns a position from 0, or -1 when no card fits under 32. A first pass, for a count of 4 or
// less, leaves out cards that help the player reach fifteen. When it finds nothing, a second pass
// looks at the whole hand.
int ChoosePeggingCard(std::span<const CribbageCard> computerHand, std::span<const CribbageCard> playerHand,
                      const cr::PeggingSequence& seq) {
    const int count = seq.roundTotal;
    auto playable = [&](const CribbageCard& c) { return cr::CardValue(c.Rank) + count < 32; };
    auto evaluate = [&](const CribbageCard& c) {
        cr::PeggingSequence s = seq;
        // The card is tried on a copy of the sequence, so the real count is unchanged.
        if (!s.play(c.Rank)) return 0;
        // The candidate stays in the computer's hand while it is weighed.
        return cr::ScorePegging(s, CannotPlay(playerHand, s.roundTotal), CannotPlay(computerHand, s.roundTotal))
            .total;
    };
    int choice = -1;
    int best = 0;
    if (count <= 4) {
        for (int i = 0; i < static_cast<int>(computerHand.size()); ++i) {
            const CribbageCard& c = computerHand[i];
            if (!playable(c)) continue;
            const int value = cr::CardValue(c.Rank);
            if (count == 0 && value == 5) continue;    // leading, a five gives away fifteen
            if (count >= 1 && value == 10) continue;  // under five, a ten gives away fifteen
            const int score = evaluate(c);
            // With >= a later card replaces an earlier one of equal score. Leading from 2, 7 and
            // 9, where none scores, the 9 is chosen because it comes last.
            if (score >= best) {
                best = score;
                choice = i;
            }
        }
    }
    // When the first pass skipped the whole hand, say a lead from nothing but fives, choice is
    // still -1 and best still 0, and the search below starts afresh.
    if (choice >= 0) return choice;
    for (int i = 0; i < static_cast<int>(computerHand.size()); ++i) {
        const CribbageCard& c = computerHand[i];
        if (!playable(c)) continue;
        const int score = evaluate(c);
        // The first playable card is taken whatever it scores. After that a higher score wins, and
        // between equal scores the card of higher value: a 9 is preferred to a 3.
        if (choice < 0 || score > best ||
            (score == best && cr::CardValue(c.Rank) > cr::CardValue(computerHand[choice].Rank))) {
            best = score;
            choice = i;
        }
    }
    return choice;
}

// ---- the pegboard --------------------------------------------------------------

Point PegHolePosition(int hole, Side side, const BoardScale& s) {
    const bool computer = side == Side::Computer;
    // The game hole lies apart from the lanes, and a score beyond it is drawn there too.
    if (hole >= kGameHole) return {s.x(11), s.y(computer ? 41 : 62)};
    // Holes count from 1 and are laid out in lanes of 30. Hole 0, the start, is drawn like hole 1.
    const int h = std::max(hole, 1) - 1;
    const int lane = h / 30;
    const int p = h % 30;
    // Holes are 11 units apart with 2 more after each group of five. For p = 29 this gives 319 +
    // 10 = 329, so a lane that starts at 11 ends at 340, where the returning lane begins.
    const int d = 11 * p + 2 * (p / 5);
    // Just the parity of the lane counts, so the second lap uses the same holes: hole 61 is drawn
    // where hole 1 is.
    if (lane % 2 == 0) return {s.x(11) + s.x(d), s.y(computer ? 11 : 92)};
    // Odd lanes run from right to left. Hole 37 has h = 36, lane 1 and p = 6, so d is 68 and x is
    // 340 - 68 = 272.
    return {s.x(340) - s.x(d), s.y(computer ? 26 : 77)};
}

Point SeriesPegPosition(int wins, Side side, const BoardScale& s) {
    // The first win lies at 150 and further ones 13 units apart: the third is at 26 + 150 = 176.
    return {s.x(13 * (wins - 1)) + s.x(150), s.y(side == Side::Computer ? 45 : 62)};
}

// ---- the game ---------------------------------------------------------------------

PegboardGame::PegboardGame(CribbageTable& table, Random& rng, std::string savedGamesFolder)
    : table_(table), rng_(rng), folder_(std::move(savedGamesFolder)) {
    // Lays out the deck and makes no call on the table. The window's pointer to this game is not
    // yet set while the constructor runs.
    cards::InitDeck(std::span<CribbageCard>(game_.Deck));
}

// The way to move on in the game. The entry action may itself call SetGameState, so on return the
// state can already be a later one. Callers therefore make this their last step or count on a
// passing state that has no entry action. previous_ keeps the state left behind, to which a
// cancelled save or choice returns.
void PegboardGame::SetGameState(std::uint8_t state) {
    previous_ = game_.State;
    game_.State = state;
    table_.StateChanged(state);
    EnterState(state);
}

// Changes the state without its entry action and without touching previous_. Used where the entry
// would repeat a prompt or undo a cursor position.
void PegboardGame::SetGameStateDirectly(std::uint8_t state) {
    game_.State = state;
    table_.StateChanged(state);
}

void PegboardGame::SpeakPieces(const std::vector<std::string>& pieces) {
    for (const auto& p : pieces) table_.SayAndWait(p);
}

void PegboardGame::SpeakCard(const CribbageCard& c, bool wait) {
    if (wait)
        table_.SayAndWait(CardWords(c));
    else
        table_.Say(CardWords(c));
}

void PegboardGame::SpeakRoundTotal() { SpeakPieces(cr::RoundTotalPieces(game_.Pegging.roundTotal)); }

std::vector<std::string> PegboardGame::StatePrompt(int state) const {
    // The computer speaks in the first person, so its own crib is "mine" here.
    const bool mine = game_.CribOwner == kComputersCrib;
    switch (state) {
    case gs_None:
        if (SavedGamesExist())
            return {"Hit enter to start a new game. Hit R to rezoom your saved game. Hit Q to quit the program."};
        return {"Hit enter to start a new game. Hit Q to quit the program."};
    case gs_FirstDeal: return {"Hit enter to cut for first deal."};
    case gs_DealTheCards:
        return {mine ? "It is my crib. Hit enter to deal the cards." : "It is your crib. Hit enter to deal the cards."};
    case gs_ClickOnDiscards:
        return {mine ? "It is my crib. Use the arrow keys to select your discards."
                     : "It is your crib. Use the arrow keys to select your discards."};
    case gs_PlayerDiscard: return {"Hit enter to discard your cards to the crib."};
    case gs_TurnUpACard: return {"Hit enter to turn up a card."};
    case gs_PlayPhase: return {"Hit enter to begin the play phase."};
    case gs_PlayerPlayCard: {
        // The count comes ahead of the call to play, so repeating the prompt also tells the player
        // where the round stands.
        auto pieces = cr::RoundTotalPieces(game_.Pegging.roundTotal);
        pieces.push_back("It is your turn to play. Hit Enter to play your card.");
        return pieces;
    }
    case gs_ShowPhase: return {"Hit enter to begin the show phase."};
    case gs_GetPlayerHandScore: return {"Enter the score for your hand."};
    case gs_GetPlayerCribScore: return {"Enter the score for your crib."};
    case gs_AnotherGame: return {"Hit enter if you want to play another game."};
    case gs_EnterNameForSave: return {"Enter a name for your saved game. Alphabetic characters only."};
    case gs_SelectGameToResume:
        return {"Use the arrow keys to cycle through your saved games. Hit Enter to resume."};
    case gs_SelectGameToDelete:
        return {"Use the arrow keys to cycle through your saved games, then hit Delete to delete it."};
    default: return {};
    }
}

void PegboardGame::SpeakStatePrompt() {
    const auto pieces = StatePrompt(game_.State);
    if (game_.State == gs_None) {
        // In the idle state the text is only started, not waited for, so the call returns while
        // the prompt is still heard.
        for (const auto& p : pieces) table_.Say(p);
        return;
    }
    SpeakPieces(pieces);
}

// The work done on arriving in a state. Some branches call SetGameState again and so run several
// states in one call; each returns right after it. Resuming a saved game skips this function, so
// nothing here may be the sole place that restores needed data.
void PegboardGame::EnterState(std::uint8_t state) {
    switch (state) {
    case gs_CutSameRank:
        table_.SayAndWait("We have both drawn the same rank. We must cut again.");
        ClearPlayedPiles();
        table_.Show();
        // Both cards are cleared first, then the game is back at the cut and waits for Enter; the
        // new cut is not made by itself.
        SetGameState(gs_FirstDeal);
        return;
    case gs_DealTheCards:
        cribLabelShown_ = true;
        ClearPlayedPiles();
        table_.Show();
        SpeakStatePrompt();
        return;
    case gs_ClickOnDiscards:
        // The computer discards before the player is asked, so its two cards are the first in the
        // crib. The count check inside keeps a second entry from discarding again.
        ChooseComputerDiscards();
        SpeakStatePrompt();
        game_.ActiveCard = game_.PlayerHandCount > 0 ? 1 : 0;
        table_.Show();
        if (!options.PromptsOnly && game_.ActiveCard > 0) SpeakCard(game_.PlayerHand[0]);
        return;
    case gs_PlayerPlayCard:
        // When both hands are empty nothing is said. Otherwise a player who cannot play, also for
        // want of cards, says go here and the turn passes to the computer, which is why
        // PlayPeggingCard does not check for it.
        if (game_.PlayerHandCount > 0 || game_.ComputerHandCount > 0) {
            if (PlayerCannotPlay()) {
                table_.SoundAndWait(sndKnock);
                table_.SayAndWait("You say Go.");
                SetGameState(gs_ComputerPlayCard);
            } else {
                table_.SayAndWait("Your turn to play.");
            }
        }
        return;
    // The card is played when the timer fires, not within this call. That breaks the chain of
    // nested state changes between the two sides and lets the window work in between.
    case gs_ComputerPlayCard: table_.StartComputerPlayTimer(); return;
    case gs_ScoreComputerHand: ScoreComputerHand(); return;
    case gs_ScoreComputerCrib: ScoreComputerCrib(); return;
    case gs_ScorePlayerHand: ScorePlayerHand(); return;
    case gs_ScorePlayerCrib: ScorePlayerCrib(); return;
    case gs_GetPlayerHandScore:
        // Digits left from an earlier entry would otherwise be read as part of this score.
        typed_.clear();
        SpeakStatePrompt();
        return;
    case gs_GetPlayerCribScore:
        // Speaks nothing, because ScorePlayerCrib has just asked for the crib to be scored.
        game_.PlayerPlayedActive = 0;
        typed_.clear();
        table_.Show();
        return;
    case gs_CompleteShowPhase: FinishRound(); return;
    case gs_AnotherGame:
        // The cards go, but the scores and pegs stay as they ended until the player starts the
        // next game.
        ClearTable();
        table_.Show();
        SpeakStatePrompt();
        return;
    case gs_EnterNameForSave:
        typedName_.clear();
        SpeakStatePrompt();
        return;
    case gs_SelectGameToResume:
    case gs_SelectGameToDelete:
        RefreshSavedGames();
        chosen_ = 0;
        SpeakStatePrompt();
        return;
    case gs_None:
    case gs_FirstDeal:
    case gs_PlayerDiscard:
    case gs_TurnUpACard:
    case gs_PlayPhase:
    case gs_ShowPhase: SpeakStatePrompt(); return;
    default: return;  // the steps pass through the other states silently
    }
}

// ---- the deck, the cut and the deal -----------------------------------------------

void PegboardGame::ShuffleDeck() {
    // The dealt cards return simply by raising the count: dealing copies cards and leaves the deck
    // array with its 52.
    game_.DeckCount = cards::kDeckSize;
    cards::ShuffleDeck(std::span<CribbageCard>(game_.Deck), cards::ShuffleRuleFor("pegboard"), rng_);
}

void PegboardGame::ClearPlayedPiles() {
    game_.PlayerPlayed = {};
    game_.PlayerPlayedCount = game_.PlayerPlayedActive = game_.PlayerPlayedHidden = 0;
    game_.ComputerPlayed = {};
    game_.ComputerPlayedCount = game_.ComputerPlayedHidden = 0;
}

// Empties hands, piles, crib and count. The turn-up stays in the record and is just no longer
// shown, so until the next one is drawn TurnUp can be last round's card.
void PegboardGame::ClearTable() {
    game_.PlayerHand = {};
    game_.PlayerHandCount = game_.ActiveCard = 0;
    game_.ComputerHand = {};
    game_.ComputerHandCount = 0;
    ClearPlayedPiles();
    game_.Crib = {};
    game_.CribCount = game_.CribActive = 0;
    game_.Pegging.reset();
    turnUpShown_ = false;
}

void PegboardGame::NewGame() {
    ClearTable();
    // The wins of the series are cleared here and not in ResetGameScores, which also starts the
    // further games of a running series.
    game_.ComputerSeriesWins = game_.PlayerSeriesWins = 0;
    ResetGameScores();
    SetGameState(gs_FirstDeal);
}

void PegboardGame::ResetGameScores() {
    // Score and peg start go to zero together; a start left above the score would keep the peg
    // from walking.
    game_.ComputerScore = game_.PlayerScore = 0;
    game_.ComputerPegFrom = game_.PlayerPegFrom = 0;
    game_.Pegging.playedCount = 0;
    playerPegs_ = {};
    computerPegs_ = {};
    cribLabelShown_ = false;
    ClearTable();
    table_.Show();
}

void PegboardGame::CutForDeal() {
    // A state in which AdvanceGame does nothing, so Enter pressed while the cards are spoken does
    // not cut again.
    SetGameState(gs_DrawingCards);
    ShuffleDeck();
    ClearPlayedPiles();
    // Copies of the first two cards of the shuffled deck. They are different cards, so at most
    // their ranks can be equal.
    const CribbageCard mine = game_.Deck[0];
    const CribbageCard yours = game_.Deck[1];
    Append(game_.ComputerPlayed, game_.ComputerPlayedCount, mine);
    table_.Show();
    table_.SayAndWait("I have drawn");
    SpeakCard(mine);
    Append(game_.PlayerPlayed, game_.PlayerPlayedCount, yours);
    table_.Show();
    table_.SayAndWait("You have drawn");
    SpeakCard(yours);
    if (mine.Rank == yours.Rank) {
        SetGameState(gs_CutSameRank);
        return;
    }
    // The lower rank gets the first crib, and the ace, rank 1, is lowest: my ace against your nine
    // makes it the computer's crib.
    game_.CribOwner = mine.Rank < yours.Rank ? kComputersCrib : kPlayersCrib;
    SetGameState(gs_DealTheCards);
}

void PegboardGame::SortCards(std::span<CribbageCard> cards) const {
    // Setting 0, and any other value, leaves the cards as dealt.
    if (options.SortHand != 1 && options.SortHand != 2) return;
    const bool ascending = options.SortHand == 1;
    // A bubble sort on the rank alone. Equal ranks are not swapped and keep their order. Writing
    // pass + 1 < size avoids the unsigned wrap that size - 1 would give for no cards.
    for (std::size_t pass = 0; pass + 1 < cards.size(); ++pass)
        for (std::size_t i = 0; i + 1 < cards.size() - pass; ++i) {
            const bool swap = ascending ? cards[i].Rank > cards[i + 1].Rank : cards[i].Rank < cards[i + 1].Rank;
            if (swap) std::swap(cards[i], cards[i + 1]);
        }
}

// Deals twelve cards from the end of the deck, alternating between the sides. The player's six are
// first sorted among their own places in the deck, so they are dealt and spoken in the chosen
// order while the computer's cards stay where they are.
void PegboardGame::DealCards() {
    SetGameState(gs_Dealing);
    ShuffleDeck();
    game_.ActiveCard = 0;
    // Deck[52] down to Deck[41], the non-dealer first.
    const bool computerFirst = game_.CribOwner == kPlayersCrib;
    std::array<CribbageCard*, 6> players{};
    // Indexes from 0: when the computer is dealt first the player gets 50, 48 down to 40,
    // otherwise 51, 49 down to 41. The choice must agree with toComputer in the loop below.
    for (int n = 0; n < 6; ++n) players[n] = &game_.Deck[(computerFirst ? 50 : 51) - 2 * n];
    // The player's six are sorted where they lie in the deck.
    std::array<CribbageCard, 6> sorted{};
    for (int n = 0; n < 6; ++n) sorted[n] = *players[n];
    SortCards(sorted);
    for (int n = 0; n < 6; ++n) *players[n] = sorted[n];

    for (int k = 52; k > 40; --k) {
        const CribbageCard& c = game_.Deck[k - 1];
        // The distance from 52 is even for the first, third and further odd deals. Those go to the
        // computer when it is dealt first, and to the player when it is not.
        const bool toComputer = ((52 - k) % 2 == 0) == computerFirst;
        if (toComputer) {
            Append(game_.ComputerHand, game_.ComputerHandCount, c);
            table_.Show();
        } else {
            Append(game_.PlayerHand, game_.PlayerHandCount, c);
            table_.Show();
            if (!options.PromptsOnly) SpeakCard(c);
        }
    }
    // The first 40 places are the undealt cards. The choice of discards and the turn-up draw just
    // from these.
    game_.DeckCount = 40;
    SetGameState(gs_ClickOnDiscards);
}

void PegboardGame::ChooseComputerDiscards() {
    // The fixed span of six below needs a full hand. It also makes a second call harmless once the
    // two cards are gone.
    if (game_.ComputerHandCount != 6) return;
    // The starters weighed are the undealt cards, so the player's hand does not enter the choice.
    const std::span<const CribbageCard> starters(game_.Deck.data(), std::clamp(game_.DeckCount, 0, 52));
    const auto out = ChooseDiscards(std::span<const CribbageCard, 6>(game_.ComputerHand), starters);
    // The higher position goes first.
    for (int k = 1; k >= 0; --k) {
        // For positions 1 and 4 the card at 4 goes first. Removing 1 first would move the other
        // card down to 3.
        Append(game_.Crib, game_.CribCount, game_.ComputerHand[out[k]]);
        RemoveAt(game_.ComputerHand, game_.ComputerHandCount, out[k]);
    }
    table_.Show();
}

void PegboardGame::DiscardSelectedCards() {
    SetGameState(gs_PlayerDiscarding);
    // Runs from the last card to the first, since a removal shifts the cards behind it. CursorUp
    // has let exactly two be marked by the time Enter leads here.
    for (int i = game_.PlayerHandCount; i >= 1; --i) {
        if (game_.PlayerHand[i - 1].Selected == 0) continue;
        Append(game_.Crib, game_.CribCount, game_.PlayerHand[i - 1]);
        RemoveAt(game_.PlayerHand, game_.PlayerHandCount, i - 1);
    }
    game_.ActiveCard = game_.PlayerHandCount > 0 ? 1 : 0;
    table_.Show();
    SetGameState(gs_TurnUpACard);
}

void PegboardGame::TurnUpStarter() {
    SetGameState(gs_TurningACard);
    // Any of the undealt cards, index 0 to 39 after a normal deal. The maximum keeps the range
    // given to the generator at 1 or more.
    game_.TurnUp = game_.Deck[rng_.below(std::max(game_.DeckCount, 1))];
    game_.TurnUp.Selected = 0;
    turnUpShown_ = true;
    table_.Show();
    if (!options.PromptsOnly) {
        table_.SayAndWait("The turn-up is: ");
        SpeakCard(game_.TurnUp);
    }
    // A jack turned up gives the dealer two points. These can win the game, and then the step to
    // the play phase must not follow, or it would replace the state that DeclareWinner has set.
    if (game_.TurnUp.Rank == cards::kJack) {
        const bool players = game_.CribOwner == kPlayersCrib;
        table_.SayAndWait(players ? "You score two for his heels." : "I score two for his heels.");
        if (AddScore(players ? Side::Player : Side::Computer, 2)) return;
    }
    SetGameState(gs_PlayPhase);
}

// ---- the pegging play ---------------------------------------------------------------

bool PegboardGame::PlayerCanPlay(int i) const {
    // Positions count from 1 here, as ActiveCard does, so 0 for no card is answered with false.
    if (i < 1 || i > game_.PlayerHandCount) return false;
    return cr::CardValue(game_.PlayerHand[i - 1].Rank) + game_.Pegging.roundTotal < 32;
}

bool PegboardGame::ComputerCanPlay(int i) const {
    if (i < 1 || i > game_.ComputerHandCount) return false;
    return cr::CardValue(game_.ComputerHand[i - 1].Rank) + game_.Pegging.roundTotal < 32;
}

bool PegboardGame::PlayerCannotPlay() const {
    return CannotPlay(std::span(game_.PlayerHand.data(), game_.PlayerHandCount), game_.Pegging.roundTotal);
}

bool PegboardGame::ComputerCannotPlay() const {
    return CannotPlay(std::span(game_.ComputerHand.data(), game_.ComputerHandCount), game_.Pegging.roundTotal);
}

// Turns the position from 0 into one from 1. The -1 for no playable card becomes 0, which
// ComputerPlayCard tests for.
int PegboardGame::ChooseComputerPlay() const {
    return ChoosePeggingCard(std::span(game_.ComputerHand.data(), game_.ComputerHandCount),
                             std::span(game_.PlayerHand.data(), game_.PlayerHandCount), game_.Pegging) +
           1;
}

void PegboardGame::StorePeggingParts(const cr::PeggingParts& p) {
    // parts_ is shared with the show: 1 to 3 and 6 mean fifteens, pairs, runs and the total in
    // both, 8 and 9 belong to pegging, 4, 5 and 7 to the show.
    parts_[1] = p.fifteen;
    parts_[2] = p.pairs;
    parts_[3] = p.run;
    parts_[8] = p.thirtyOne;
    parts_[9] = p.go;
    parts_[6] = p.total;
}

void PegboardGame::ResetCount() {
    game_.Pegging.reset();
    // The new count of zero is spoken just when there is a card left to play. After the last card
    // the show follows instead.
    if (game_.PlayerHandCount > 0 || game_.ComputerHandCount > 0) {
        table_.Show();
        SpeakRoundTotal();
    }
    // Marks the cards played so far as belonging to finished counts. The show sets these numbers
    // back to 0 to bring the whole hand out again.
    game_.PlayerPlayedHidden = game_.PlayerPlayedCount;
    game_.ComputerPlayedHidden = game_.ComputerPlayedCount;
    table_.Show();
}

void PegboardGame::PlayerPlayCard() {
    const int a = game_.ActiveCard;
    if (a < 1 || a > game_.PlayerHandCount) {
        table_.SoundAndWait(sndIllegalAction);
        return;
    }
    // A card that would pass 31 is refused and the state stays, so the player can move to another
    // card. At a total of 24 an eight is refused, a seven is not.
    if (!PlayerCanPlay(a)) {
        table_.SoundAndWait(sndIllegalAction);
        // Spoken to its end: the round total follows at once.
        table_.SayAndWait("You cannot play that card. Play a card which does not take the total over thirty-one");
        SpeakRoundTotal();
        return;
    }
    // Leaves the waiting state before anything is spoken, so that Enter does not play a second
    // card meanwhile.
    SetGameState(gs_PlayerPlaying);
    PlayPeggingCard(Side::Player, a);
}

void PegboardGame::ComputerPlayTimer() {
    // A timer that outlived the computer's turn (a rezoomed or new game) does nothing.
    if (game_.State != gs_ComputerPlayCard) return;
    ComputerPlayCard();
}

void PegboardGame::ComputerPlayCard() {
    if (game_.ComputerHandCount == 0) return;
    // A position from 1; 0 means that no card fits, and then nothing is played.
    const int c = ChooseComputerPlay();
    if (c < 1) return;
    PlayPeggingCard(Side::Computer, c);
}

// The common path of both sides: move the card, score it, then decide who plays next. The position
// counts from 1 and must have been checked by the caller. The order is fixed, since the scoring
// looks at the new total and at the hands without the card.
void PegboardGame::PlayPeggingCard(Side side, int index) {
    const bool player = side == Side::Player;
    auto& hand = player ? game_.PlayerHand : game_.ComputerHand;
    auto& count = player ? game_.PlayerHandCount : game_.ComputerHandCount;
    // A copy, because RemoveAt shifts the hand and a reference would then show the next card.
    const CribbageCard card = hand[index - 1];
    if (player)
        Append(game_.PlayerPlayed, game_.PlayerPlayedCount, card);
    else
        Append(game_.ComputerPlayed, game_.ComputerPlayedCount, card);
    game_.Pegging.play(card.Rank);
    RemoveAt(hand, count, index - 1);
    // The cursor returns to the first card, or to 0 when the hand is empty, so it cannot point
    // past the shortened hand.
    if (player) game_.ActiveCard = count > 0 ? 1 : 0;
    table_.Show();
    if (!options.PromptsOnly) table_.SayAndWait(PlayWords(player, card.Rank));

    // Both sides are asked after the card has left the hand and joined the count. When neither can
    // go on, the point for the go falls to the side that just played.
    const cr::PeggingParts parts = cr::ScorePegging(game_.Pegging, PlayerCannotPlay(), ComputerCannotPlay());
    StorePeggingParts(parts);
    if (parts.total > 0) {
        SpeakPieces(cr::PeggingScorePieces(player ? cr::Who::Player : cr::Who::Computer, parts));
        // A win during pegging ends the game here; the steps below would set a further state over
        // it.
        if (AddScore(side, parts.total)) return;
    }
    const std::uint8_t own = player ? gs_PlayerPlayCard : gs_ComputerPlayCard;
    const std::uint8_t other = player ? gs_ComputerPlayCard : gs_PlayerPlayCard;
    auto otherCannot = [&] { return player ? ComputerCannotPlay() : PlayerCannotPlay(); };
    if (parts.go == 1 || parts.thirtyOne == 2) {
        // The count is over; a side without cards leaves the next count to the other.
        ResetCount();
        // The count has just gone back to zero, so a side that cannot play now has no cards. With
        // one hand empty the other side leads, whoever played last; with both empty the show
        // begins.
        if (game_.PlayerHandCount == 0 && game_.ComputerHandCount == 0)
            SetGameState(gs_ShowPhase);
        else
            SetGameState(otherCannot() ? own : other);
        return;
    }
    // The computer has no turn in which to say go, so it is said here and the player plays on.
    if (player && otherCannot()) {
        table_.SoundAndWait(sndKnock);
        table_.SayAndWait("I say Go.");
        SpeakRoundTotal();
        SetGameState(gs_PlayerPlayCard);
        return;
    }
    // The player's turn says go for him when he cannot play.
    SpeakRoundTotal();
    SetGameState(other);
}

// ---- the show --------------------------------------------------------------------------

void PegboardGame::BeginShowPhase() {
    SetGameState(gs_ScoringHands);
    game_.Pegging.reset();
    SortCards(std::span(game_.ComputerPlayed.data(), game_.ComputerPlayedCount));
    SortCards(std::span(game_.PlayerPlayed.data(), game_.PlayerPlayedCount));
    SortCards(std::span(game_.Crib.data(), game_.CribCount));
    table_.Show();
    // The side without the crib counts first, as in the rules of cribbage, because the first to
    // reach the game hole wins even if the other hand is worth more.
    if (game_.CribOwner == kPlayersCrib)
        game_.ShowOrder = {gs_ScoreComputerHand, gs_ScorePlayerHand, gs_ScorePlayerCrib, gs_CompleteShowPhase};
    else
        game_.ShowOrder = {gs_ScorePlayerHand, gs_ScoreComputerHand, gs_ScoreComputerCrib, gs_CompleteShowPhase};
    SetGameState(game_.ShowOrder[0]);
}

// Looks up the present state in the order and enters the one after it. The state must be one of
// the scoring steps; otherwise nothing happens. The search stops at the third, as the last entry
// has no successor.
void PegboardGame::NextShowStep() {
    for (int i = 0; i < 3; ++i)
        if (game_.ShowOrder[i] == game_.State) {
            SetGameState(game_.ShowOrder[i + 1]);
            return;
        }
}

void PegboardGame::StoreShowParts(const cr::ShowParts& p) {
    // Fills the places the show uses. Place 7, the claimed score, is set apart from these, and 8
    // and 9 keep what pegging left.
    parts_[1] = p.fifteens;
    parts_[2] = p.pairs;
    parts_[3] = p.runs;
    parts_[4] = p.flush;
    parts_[5] = p.nob;
    parts_[6] = p.total;
}

int PegboardGame::TrueScore(bool crib) const {
    // Computes the worth afresh and leaves parts_ alone, so it can be asked at any point without
    // disturbing a claim.
    const auto cards = crib ? std::span<const CribbageCard>(game_.Crib.data(), game_.CribCount)
                            : std::span<const CribbageCard>(game_.PlayerPlayed.data(), game_.PlayerPlayedCount);
    return cr::ScoreCribbageHand(HandOf(cards), Score(game_.TurnUp), crib).total;
}

void PegboardGame::ReadHand(int kind, std::span<const CribbageCard> cards) {
    // In a self-scoring mode the player needs to hear his cards, so they are read whatever the
    // reading options say. This holds just in the two states in which his hand or crib is scored;
    // ReadScoredCards enters one of them for that purpose.
    const bool selfScoring = (options.ScoreMode == 2 || options.ScoreMode == 3) &&
                             (game_.State == gs_ScorePlayerHand || game_.State == gs_ScorePlayerCrib);
    const bool reading = (options.ReadHand && !options.PromptsOnly) || selfScoring;
    if (!reading) return;
    static const char* const kOpening[] = {"Your hand contains", "My hand contains", "The crib contains"};
    table_.SayAndWait(kOpening[std::clamp(kind, 0, 2)]);
    for (const auto& c : cards) SpeakCard(c);
    table_.SayAndWait("The turnup is:");
    SpeakCard(game_.TurnUp);
}

void PegboardGame::ScoreComputerHand() {
    // Brings back the cards that were put aside at the end of a count, so the four lie in view
    // while they are counted.
    game_.ComputerPlayedHidden = 0;
    table_.Show();
    table_.SayAndWait(game_.State == game_.ShowOrder[0] ? "It is my first take." : "Now it is my take.");
    const std::span<const CribbageCard> cards(game_.ComputerPlayed.data(), game_.ComputerPlayedCount);
    ReadHand(1, cards);
    const cr::ShowParts p = cr::ScoreCribbageHand(HandOf(cards), Score(game_.TurnUp), false);
    StoreShowParts(p);
    SpeakPieces(cr::HandScorePieces(p, cr::Variant::Pegboard));
    // When these points win, the remaining hands are not counted and NextShowStep must not run.
    if (AddScore(Side::Computer, p.total)) return;
    NextShowStep();
}

void PegboardGame::ScoreComputerCrib() {
    table_.Show();
    table_.SayAndWait("Now score my crib.");
    const std::span<const CribbageCard> cards(game_.Crib.data(), game_.CribCount);
    ReadHand(2, cards);
    // The last argument tells the scorer that this is a crib, which the hand above passes as
    // false.
    const cr::ShowParts p = cr::ScoreCribbageHand(HandOf(cards), Score(game_.TurnUp), true);
    StoreShowParts(p);
    SpeakPieces(cr::HandScorePieces(p, cr::Variant::Pegboard));
    if (AddScore(Side::Computer, p.total)) return;
    NextShowStep();
}

void PegboardGame::ScorePlayerHand() {
    game_.PlayerPlayedHidden = 0;
    table_.Show();
    table_.SayAndWait(game_.State == game_.ShowOrder[0] ? "It is your first take." : "Now it is your take.");
    const std::span<const CribbageCard> cards(game_.PlayerPlayed.data(), game_.PlayerPlayedCount);
    StoreShowParts(cr::ScoreCribbageHand(HandOf(cards), Score(game_.TurnUp), false));
    // In auto mode the claim is set to the true worth, so ClaimMuggins pegs it and finds nothing
    // undervalued. In the other modes the game waits here, and CheckClaimedScore goes on once the
    // digits are entered.
    if (options.ScoreMode == 1) {
        parts_[7] = parts_[6];
        ReadHand(0, cards);
        ClaimMuggins(false);
    } else {
        SetGameState(gs_GetPlayerHandScore);
    }
}

void PegboardGame::ScorePlayerCrib() {
    table_.Show();
    table_.SayAndWait("Now score your crib.");
    const std::span<const CribbageCard> cards(game_.Crib.data(), game_.CribCount);
    // Scored with the crib flag before the mode is looked at, so both ways find the parts ready.
    // The rest follows ScorePlayerHand.
    StoreShowParts(cr::ScoreCribbageHand(HandOf(cards), Score(game_.TurnUp), true));
    if (options.ScoreMode == 1) {
        parts_[7] = parts_[6];
        ReadHand(2, cards);
        ClaimMuggins(true);
    } else {
        SetGameState(gs_GetPlayerCribScore);
    }
}

// Judges the typed score. No digits or too many points ask again and stay in the same state; a
// right or too low claim is accepted and pegged by ClaimMuggins.
void PegboardGame::CheckClaimedScore() {
    const bool crib = game_.State == gs_GetPlayerCribScore;
    // The typed digits; more than a few can only be too many points.
    int claim = -1;
    // More than four digits are not converted, which keeps std::stoi within the range of an int.
    // 9999 is above what a hand can be worth, 29 at most, and so is refused below.
    if (!typed_.empty()) claim = typed_.size() > 4 ? 9999 : std::stoi(typed_);
    parts_[7] = claim;
    const auto cards = crib ? std::span<const CribbageCard>(game_.Crib.data(), game_.CribCount)
                            : std::span<const CribbageCard>(game_.PlayerPlayed.data(), game_.PlayerPlayedCount);
    // Scored again from the cards: parts_ is not saved, so after a resumed game it holds nothing
    // for this hand.
    StoreShowParts(cr::ScoreCribbageHand(HandOf(cards), Score(game_.TurnUp), crib));
    if (claim == -1) {
        typed_.clear();
        table_.Say(crib ? "You didn't enter your crib score. Try again" : "You didn't enter your hand score. Try again");
        return;
    }
    if (claim > parts_[6]) {
        // The refusal quotes the typed digits, so they are cleared after it and not before.
        table_.Say(std::string(crib ? "Your crib is not worth " : "Your hand is not worth ") + typed_ + ". Try again");
        typed_.clear();
        return;
    }
    if (claim == parts_[6]) table_.SayAndWait("Correct.");
    // Back to the scoring state that NextShowStep finds in the order. The direct change is needed:
    // the entry action would ask for the score once more.
    SetGameStateDirectly(crib ? gs_ScorePlayerCrib : gs_ScorePlayerHand);
    ClaimMuggins(crib);
}

// Speaks what the hand holds, pegs the claim and settles the rest. With a worth of 8 and a claim
// of 6 the player pegs 6 and hears of 2 points undervalued; in mode 3 the computer then pegs those
// 2.
void PegboardGame::ClaimMuggins(bool crib) {
    cr::ShowParts p;
    p.fifteens = parts_[1];
    p.pairs = parts_[2];
    p.runs = parts_[3];
    p.flush = parts_[4];
    p.nob = parts_[5];
    p.total = parts_[6];
    SpeakPieces(cr::HandScorePieces(p, cr::Variant::Pegboard));
    const int claim = parts_[7];
    const int worth = parts_[6];
    // The player's claim goes first. If it wins, the computer has no chance to take the missing
    // points.
    if (AddScore(Side::Player, claim)) return;
    if ((options.ScoreMode == 2 || options.ScoreMode == 3) && claim < worth) {
        const int short_ = worth - claim;
        std::string text = std::string(crib ? "You have undervalued your crib by " : "You have undervalued your hand by ") +
                           Number(short_) + (short_ == 1 ? " point." : " points.");
        if (options.ScoreMode == 3) text += " I claim muggins!";
        table_.SayAndWait(text);
        if (options.ScoreMode == 3 && AddScore(Side::Computer, short_)) return;
    }
    NextShowStep();
}

void PegboardGame::FinishRound() {
    ClearTable();
    table_.Show();
    // The crib changes hands after each round; the deal that follows asks CribOwner who is dealt
    // first.
    game_.CribOwner = game_.CribOwner == kPlayersCrib ? kComputersCrib : kPlayersCrib;
    if (!options.PromptsOnly) {
        if (game_.ComputerScore == game_.PlayerScore) {
            table_.SayAndWait("At the end of the round our scores are equal! We both have " +
                              Number(game_.PlayerScore));
        } else {
            table_.SayAndWait("At the end of the round, my score is " + Number(game_.ComputerScore));
            table_.SayAndWait("Your score is " + Number(game_.PlayerScore));
        }
    }
    SetGameState(gs_DealTheCards);
}

// ---- pegs and the end of a game ---------------------------------------------------------

bool PegboardGame::AddScore(Side side, int points) {
    // Nothing to peg and no win, so a hand worth 0 passes through without a sound or a peg move.
    if (points <= 0) return false;
    // A reference into the record, so the score is already raised when MovePeg reads it. True is
    // returned after DeclareWinner has set the next state, which is why the callers return at
    // once.
    std::int32_t& score = side == Side::Player ? game_.PlayerScore : game_.ComputerScore;
    score += points;
    MovePeg(side);
    if (score >= kGameHole) {
        DeclareWinner(side);
        return true;
    }
    return false;
}

// Walks one peg hole by hole from the old score to the new. Each side has two pegs, and the one
// behind moves past the one in front: from 10 with 3 points it stops at 11, 12 and 13 while the
// other stays at 10.
void PegboardGame::MovePeg(Side side) {
    const bool player = side == Side::Player;
    PegPair& pegs = player ? playerPegs_ : computerPegs_;
    std::int32_t& from = player ? game_.PlayerPegFrom : game_.ComputerPegFrom;
    const int score = player ? game_.PlayerScore : game_.ComputerScore;
    if (score <= from) return;
    // The walk ends in the game hole even when the score goes beyond it. The number shown
    // afterwards is the full score.
    for (int h = from + 1; h <= score && h <= kGameHole; ++h) {
        table_.Pause(kPegStepMs);
        pegs.hole[pegs.next] = h;
        pegs.shownScore = h;
        table_.Show();
        table_.SoundAndWait(sndPegClick);
    }
    pegs.shownScore = score;
    // The peg that has just moved is in front now, so the other is due next.
    pegs.next ^= 1;
    from = score;
    table_.Show();
}

void PegboardGame::DeclareWinner(Side side) {
    const bool player = side == Side::Player;
    table_.SoundAndWait(player ? sndPlayerWinsGame : sndComputerWinsGame);
    table_.SayAndWait(player ? "Congratulations! You have won the game." : "Bad luck. I have won the game.");
    std::int32_t& wins = player ? game_.PlayerSeriesWins : game_.ComputerSeriesWins;
    // The win is counted before the state changes, so a game saved in gs_AnotherGame already
    // includes it, as TCribbageGame::read requires.
    ++wins;
    // The overall results stop counting at kMostCount games.
    if (options.OverallGames() < kMostCount) (player ? options.OverallPlayerWins : options.OverallComputerWins) += 1;
    // Has the overall wins stored at once and not at the end of the program. Games beyond the
    // limit leave them unchanged.
    table_.OptionsChanged();
    table_.Show();
    // A won series goes back to the idle state, from which NewGame clears the wins. Otherwise the
    // next game is offered and they stand.
    if (wins >= kSeriesLength) {
        const int other = player ? game_.ComputerSeriesWins : game_.PlayerSeriesWins;
        // Spoken to its end: the start prompt follows at once.
        table_.SayAndWait(std::string(player ? "You have beaten me, 5 games to " : "I have beaten you, 5 games to ") +
                          Number(other));
        SetGameState(gs_None);
        return;
    }
    SetGameState(gs_AnotherGame);
}

// ---- keys --------------------------------------------------------------------------------------

void PegboardGame::AdvanceGame() {
    // What Enter does in each waiting state. The states the game runs through by itself fall to
    // the default, so a key pressed while it speaks or plays has no effect.
    switch (game_.State) {
    case gs_None: NewGame(); return;
    case gs_FirstDeal: CutForDeal(); return;
    case gs_DealTheCards: DealCards(); return;
    case gs_ClickOnDiscards: table_.Say("You must select two cards to discard to the crib."); return;
    case gs_PlayerDiscard: DiscardSelectedCards(); return;
    case gs_TurnUpACard: TurnUpStarter(); return;
    case gs_PlayPhase:
        // The side without the crib leads the first count.
        SetGameState(game_.CribOwner == kPlayersCrib ? gs_ComputerPlayCard : gs_PlayerPlayCard);
        return;
    case gs_PlayerPlayCard: PlayerPlayCard(); return;
    case gs_ShowPhase: BeginShowPhase(); return;
    case gs_GetPlayerHandScore:
    case gs_GetPlayerCribScore: CheckClaimedScore(); return;
    case gs_AnotherGame:
        // Scores and pegs start over but the series goes on; the crib is settled by a new cut.
        ResetGameScores();
        SetGameState(gs_FirstDeal);
        return;
    default: return;
    }
}

namespace {
bool DiscardState(int s) { return s == gs_ClickOnDiscards || s == gs_PlayerDiscard; }
}  // namespace

void PegboardGame::MoveCursor(int step) {
    const int s = game_.State;
    // Works on whichever cursor it is given. The cursor is a reference into the record, so the
    // move is part of what a save keeps.
    auto move = [&](std::int32_t& active, int count, std::span<const CribbageCard> cards) {
        if (count <= 0) return;
        // From the first to the last and the other way round.
        active = active < 1 || active > count ? 1 : (active - 1 + step + count) % count + 1;
        table_.Show();
        // Started without waiting, so quick presses do not have to hear each card out.
        if (!options.PromptsOnly) SpeakCard(cards[active - 1], false);
        if (DiscardState(s) && cards[active - 1].Selected) table_.SoundAndWait(sndSelected);
    };
    // The cursor belongs to the hand while discarding and playing, and to the cards being counted
    // while a score is typed.
    if (DiscardState(s) || s == gs_PlayerPlayCard)
        move(game_.ActiveCard, game_.PlayerHandCount, game_.PlayerHand);
    else if (s == gs_GetPlayerHandScore)
        move(game_.PlayerPlayedActive, game_.PlayerPlayedCount, game_.PlayerPlayed);
    else if (s == gs_GetPlayerCribScore)
        move(game_.CribActive, game_.CribCount, game_.Crib);
    else
        table_.SoundAndWait(sndIllegalAction);
}

// The common part of Up and Down. A null result means the key has been dealt with, or there is no
// card under the cursor, and the caller has nothing left to do. The pointer leads into PlayerHand
// and holds until a card is removed.
CribbageCard* PegboardGame::CardUnderUpOrDown() {
    const int s = game_.State;
    if (TypingScore()) {
        table_.SayAndWait("The turnup is:");
        SpeakCard(game_.TurnUp, false);
        return nullptr;
    }
    if (!DiscardState(s) && s != gs_PlayerPlayCard) {
        table_.SoundAndWait(sndIllegalAction);
        return nullptr;
    }
    const int a = game_.ActiveCard;
    if (a < 1 || a > game_.PlayerHandCount) return nullptr;
    return &game_.PlayerHand[a - 1];
}

void PegboardGame::CursorUp() {
    CribbageCard* active = CardUnderUpOrDown();
    if (!active) return;
    CribbageCard& card = *active;
    const int s = game_.State;
    // During play Up just repeats the card; marking belongs to the discards.
    if (s == gs_PlayerPlayCard) {
        if (!options.PromptsOnly) SpeakCard(card, false);
        return;
    }
    if (card.Selected) {
        if (!options.PromptsOnly) SpeakCard(card, false);
        table_.SoundAndWait(sndSelected);
        return;
    }
    // Counts the marks afresh from the cards, so there is no separate number that could disagree
    // with them.
    const int marked = static_cast<int>(std::count_if(game_.PlayerHand.begin(),
                                                      game_.PlayerHand.begin() + game_.PlayerHandCount,
                                                      [](const CribbageCard& c) { return c.Selected != 0; }));
    if (marked >= 2) {
        table_.Say("You have already selected two discards.");
        return;
    }
    card.Selected = 1;
    table_.Show();
    table_.SoundAndWait(sndChooseDiscard);
    // marked was taken before this card, so 1 means that it is the second. The state then asks for
    // Enter; with the first card the game stays where it is.
    if (marked == 1) SetGameState(gs_PlayerDiscard);
}

void PegboardGame::CursorDown() {
    CribbageCard* active = CardUnderUpOrDown();
    if (!active) return;
    CribbageCard& card = *active;
    const int s = game_.State;
    if (DiscardState(s) && card.Selected) {
        card.Selected = 0;
        table_.Show();
        table_.SoundAndWait(sndDeselect);
        // Fewer than two cards are marked now, so Enter must not discard. The direct change keeps
        // the cursor where it is; the entry action would move it to the first card.
        SetGameStateDirectly(gs_ClickOnDiscards);
        return;
    }
    if (!options.PromptsOnly) SpeakCard(card, false);
}

void PegboardGame::TypeDigit(int digit) {
    if (!TypingScore() || digit < 0 || digit > 9) return;
    // Digits are kept as text and the whole entry is repeated: 1 and then 2 is heard as 12. The
    // length is not limited here but judged in CheckClaimedScore.
    typed_ += static_cast<char>('0' + digit);
    table_.Say(typed_);
}

void PegboardGame::CancelTypedScore() {
    if (!TypingScore()) return;
    // Just the digits go. The state stays, so the player can type the score again at once.
    typed_.clear();
    table_.Say(game_.State == gs_GetPlayerCribScore ? "Entry cancelled. Enter the score for your crib."
                                                    : "Entry cancelled. Enter the score for your hand.");
}

// Reads the cards to be scored again without leaving the entry. The state is set in the record
// alone, with no word to the window and no entry action, and is put back after the reading, so the
// digits typed so far remain.
void PegboardGame::ReadScoredCards() {
    if (!TypingScore()) return;
    const std::uint8_t back = game_.State;
    const bool crib = back == gs_GetPlayerCribScore;
    // ReadHand reads in a self-scoring mode only while the hand is scored.
    game_.State = crib ? gs_ScorePlayerCrib : gs_ScorePlayerHand;
    if (crib)
        ReadHand(2, std::span(game_.Crib.data(), game_.CribCount));
    else
        ReadHand(0, std::span(game_.PlayerPlayed.data(), game_.PlayerPlayedCount));
    game_.State = back;
}

// ---- reports -------------------------------------------------------------------------------------

std::vector<std::string> PegboardGame::CardsPlayedReport() const {
    std::vector<std::string> pieces;
    const auto& p = game_.Pegging;
    if (p.playedCount > 0) {
        std::string text = "Cards played this round are: ";
        // The bound by kSlots keeps the loop inside the array whatever the count says. Before the
        // first card of a count just the total is reported.
        for (int i = 0; i < std::min(p.playedCount, cr::PeggingSequence::kSlots); ++i)
            text += cards::RankName(p.playedRanks[i]) + " ";
        pieces.push_back(text);
    }
    for (auto& piece : cr::RoundTotalPieces(p.roundTotal)) pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> PegboardGame::ScoresReport() const {
    return {"My score is: " + Number(game_.ComputerScore), "Your score is: " + Number(game_.PlayerScore)};
}

namespace {
std::string Games(const char* one, const char* many, int n) {
    // The singular has its own full sentence; other numbers, 0 included, are put between the
    // opening and "games."
    return n == 1 ? std::string(one) : std::string(many) + Number(n) + " games.";
}
}  // namespace

std::vector<std::string> PegboardGame::SeriesReport() const {
    return {Games("I have won one game.", "I have won ", game_.ComputerSeriesWins),
            Games("You have won one game.", "You have won ", game_.PlayerSeriesWins)};
}

std::vector<std::string> PegboardGame::OverallReport() const {
    // The closing invitation is spoken last because the window takes an F5 that follows directly
    // as the order to reset.
    return {Games("Overall I have won one game.", "Overall I have won ", options.OverallComputerWins),
            Games("Overall you have won one game.", "Overall you have won ", options.OverallPlayerWins),
            "Hit F 5 again to reset the overall scores to zero"};
}

void PegboardGame::ResetOverallResults() {
    // Changes the values in memory; the caller has to save the options.
    options.OverallComputerWins = 0;
    options.OverallPlayerWins = 0;
}

// ---- display -----------------------------------------------------------------------------------

void PegboardGame::RestoreDisplay() {
    auto place = [](PegPair& pegs, int score) {
        // Where the rear peg stood is not in the record, so it is put one hole behind: a score of
        // 20 gives pegs at 20 and 19. At 0 both are at the start. The rear one is due to move
        // next.
        pegs.hole[0] = std::min(score, kGameHole);
        pegs.hole[1] = score > 0 ? std::min(score - 1, kGameHole) : 0;
        pegs.next = 1;
        pegs.shownScore = score;
    };
    place(playerPegs_, game_.PlayerScore);
    place(computerPegs_, game_.ComputerScore);
    // The peg already stands at the score, so the next walk must begin there and not repeat an
    // earlier one.
    game_.PlayerPegFrom = game_.PlayerScore;
    game_.ComputerPegFrom = game_.ComputerScore;
    cribLabelShown_ = true;
    if (game_.PlayerHandCount > 0) game_.ActiveCard = 1;
    // Whether the turn-up is out follows from the state, as it is not saved by itself. Like the
    // check in read(), this depends on the order of the state constants.
    turnUpShown_ = game_.State > gs_TurningACard && game_.State <= gs_GetPlayerCribScore;
    table_.Show();
    if (turnUpShown_ && !options.PromptsOnly) {
        table_.SayAndWait("The turn-up is: ");
        SpeakCard(game_.TurnUp);
    }
}

// ---- named saved games ---------------------------------------------------------------------------

void PegboardGame::RefreshSavedGames() {
    // Cleared before the folder is looked at, so without a folder the list is empty and not stale.
    // File names are kept without their path, and sorting gives the choice a steady order.
    savedFiles_.clear();
    if (folder_.empty()) return;
    for (const std::string& f : ListFiles(folder_, "*.gam")) savedFiles_.push_back(f);
    std::sort(savedFiles_.begin(), savedFiles_.end());
}

std::string PegboardGame::SavedGamePath(const std::string& file) const { return folder_ + "/" + file; }

std::string PegboardGame::SpelledName(const std::string& name) const {
    std::string out;
    for (char ch : name) {
        // Puts a comma between the letters, which keeps them apart in speech.
        if (!out.empty()) out += ", ";
        out += SpellPhonetic(ch, SpellTable::LetterNames);
    }
    return out;
}

void PegboardGame::ReturnToPreviousState() {
    // The entry action is not run again: the player goes on where he was.
    SetGameStateDirectly(previous_);
    SpeakStatePrompt();
}

void PegboardGame::StartSaveGame() {
    // Without a game there is nothing to write, and the player is told so. In a passing state the
    // key is ignored without a word.
    if (game_.State == gs_None) {
        table_.Say("You cannot save the current game, because you have not yet started playing a game.");
        return;
    }
    if (!WaitsForPlayer(game_.State)) return;
    SetGameState(gs_EnterNameForSave);
}

void PegboardGame::StartRezoomGame() {
    if (!WaitsForPlayer(game_.State)) return;
    // The folder is read again before the choice opens, so files added or removed since the last
    // look are taken into account.
    RefreshSavedGames();
    if (savedFiles_.empty()) {
        // Then what the player can do now.
        table_.SayAndWait("There are no saved games to rezoom.");
        SpeakStatePrompt();
        return;
    }
    SetGameState(gs_SelectGameToResume);
}

void PegboardGame::StartDeleteGame() {
    if (!WaitsForPlayer(game_.State)) return;
    RefreshSavedGames();
    if (savedFiles_.empty()) {
        table_.Say("There are no saved games to delete.");
        // Returns with the state as it was, so the player goes on from there.
        return;
    }
    SetGameState(gs_SelectGameToDelete);
}

// Takes one key of the name: a letter, Backspace, Escape or Enter. Others are ignored. The key
// code of a letter is its capital, so names consist of A to Z whichever way they are typed.
void PegboardGame::TypeSaveName(int vk, bool letterAllowed) {
    if (vk >= 'A' && vk <= 'Z') {
        if (!letterAllowed) return;
        typedName_ += static_cast<char>(vk);
        table_.Say(SpellPhonetic(static_cast<char>(vk), SpellTable::LetterNames));
    } else if (vk == VK_BACK) {
        if (typedName_.empty()) return;
        typedName_.pop_back();
        // After Backspace the remaining name is spelled out; when nothing remains there is nothing
        // to say.
        if (!typedName_.empty()) table_.Say(SpelledName(typedName_));
    } else if (vk == VK_ESCAPE) {
        table_.SayAndWait("Save game has been cancelled.");
        ReturnToPreviousState();
    } else if (vk == VK_RETURN) {
        if (typedName_.empty()) {
            table_.SoundAndWait(sndIllegalAction);
            table_.Say("The name for your saved game must contain at least one character.");
            return;
        }
        // The state goes back before the save, so the record holds the state of the game. Written
        // as gs_EnterNameForSave it would be refused by TCribbageGame::read.
        SetGameStateDirectly(previous_);
        SaveGame(typedName_);
        SpeakStatePrompt();
    }
}

namespace {
// Names a device on some systems; such a file is never written.
bool DeviceName(const std::string& name) {
    // The name is in capitals by the time it gets here, so a plain comparison is enough. Device
    // names with a digit, such as COM1, cannot pass the check for letters.
    return name == "CON" || name == "PRN" || name == "AUX" || name == "NUL";
}
}  // namespace

bool PegboardGame::SaveGame(const std::string& name) {
    // Checked again here and not just while typing, since this can be called with any name.
    // Letters alone also keep path separators and dots out of the file name.
    const bool letters = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    bool written = false;
    if (letters && !DeviceName(name) && !folder_.empty())
        written = WriteRecordFile(SavedGamePath(name + ".gam"), game_.write()).written();
    if (!written) {
        table_.SayAndWait("An error has occurred. I cannot save your game.");
        return false;
    }
    // Both spoken to their end: the state's prompt follows.
    table_.SayAndWait("Your current game has been saved as");
    table_.SayAndWait(SpelledName(name));
    RefreshSavedGames();
    return true;
}

// Handles the arrow keys for resuming and deleting alike. True means the key was an arrow and is
// used up, also when the list is empty; false leaves it to the caller.
bool PegboardGame::ChooseSavedGame(int vk) {
    const int n = static_cast<int>(savedFiles_.size());
    if (vk != VK_LEFT && vk != VK_UP && vk != VK_RIGHT && vk != VK_DOWN) return false;
    if (n == 0) return true;
    const bool back = vk == VK_LEFT || vk == VK_UP;
    // Goes round at both ends: of three files, Right leads from index 2 to 0 and Left from 0 to 2.
    chosen_ = back ? (chosen_ <= 0 ? n - 1 : chosen_ - 1) : (chosen_ >= n - 1 ? 0 : chosen_ + 1);
    table_.Say(SpelledName(FileNameNoExt(savedFiles_[chosen_])));
    return true;
}

void PegboardGame::SelectGameToResume(int vk) {
    const int n = static_cast<int>(savedFiles_.size());
    if (ChooseSavedGame(vk)) return;
    if (vk == VK_RETURN) {
        // The list may have shrunk when it was read again on entering the choice, so the index is
        // tested before it is used.
        if (chosen_ < 0 || chosen_ >= n) {
            table_.SayAndWait("There is no saved game to rezoom.");
            ReturnToPreviousState();
            return;
        }
        RezoomGame(savedFiles_[chosen_]);
    } else if (vk == VK_ESCAPE) {
        table_.SayAndWait("Rezoom has been cancelled.");
        ReturnToPreviousState();
    }
}

void PegboardGame::SelectGameToDelete(int vk) {
    const int n = static_cast<int>(savedFiles_.size());
    if (ChooseSavedGame(vk)) return;
    if (vk == VK_DELETE) {
        const std::string path = chosen_ >= 0 && chosen_ < n ? SavedGamePath(savedFiles_[chosen_]) : std::string();
        DeleteFileIfExists(path);
        // Success is judged by the file being gone, not by what the deletion reports.
        const bool deleted = !FileExists(path);
        RefreshSavedGames();
        // The list is refreshed and the state restored before anything is spoken, so the prompt at
        // the end fits what is left.
        SetGameStateDirectly(previous_);
        if (!deleted) {
            table_.SayAndWait("An error has occurred. I cannot delete your saved game.");
            SpeakStatePrompt();
            return;
        }
        table_.SayAndWait("The game has been deleted.");
        if (savedFiles_.empty()) table_.SayAndWait("There are no more saved games to delete.");
        SpeakStatePrompt();
    } else if (vk == VK_ESCAPE) {
        table_.SayAndWait("Delete saved game has been cancelled.");
        ReturnToPreviousState();
    }
}

// Replaces the running game by a saved one. The file is read and checked in full before game_ is
// touched, so after an error the player goes on with the game he had.
void PegboardGame::RezoomGame(const std::string& file) {
    const std::string path = SavedGamePath(file);
    if (!FileExists(path)) {
        table_.SayAndWait("There is no saved game to rezoom.");
        ReturnToPreviousState();
        return;
    }
    const auto rec = ReadRecordFile(path, TCribbageGame::kSize);
    const auto read = rec ? TCribbageGame::read(*rec) : std::nullopt;
    if (!read) {
        table_.SayAndWait("An error has occurred. I cannot locate your saved game.");
        ReturnToPreviousState();
        return;
    }
    const std::int32_t handTop = game_.HandTop;  // where the hand lies in this window
    game_ = *read;
    game_.HandTop = handTop;
    typed_.clear();
    // A computer move still pending from the replaced game must not play a card in this one.
    table_.StopComputerPlayTimer();
    DeleteFileIfExists(path);  // a saved game is resumed once
    RefreshSavedGames();
    // The game was assigned as a whole, so the window has to be told its state here. The entry
    // action is left out on purpose of the record: it would repeat steps already done, such as
    // moving the cursor to the first discard.
    table_.StateChanged(game_.State);
    RestoreDisplay();
    table_.SayAndWait("Your game has been rezoomed.");
    // The entry action was not run, so the prompt is spoken here to tell the player where the game
    // goes on.
    SpeakStatePrompt();
}

}  // namespace korvane::pegboard
