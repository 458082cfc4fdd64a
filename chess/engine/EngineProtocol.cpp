/*
 * Carries out text commands on the engine object, both between searches and during them. The idle
 * loop hands one command at a time to ExecuteEngineCommand, which may start a search; while that
 * runs, the search calls PollEngineInput, which answers small commands on the spot and puts others
 * in the set-aside list, stopping the search where it must. The search state carries the outcome
 * of pondering, hit or miss, from the poll back to Ponder. The idle loop empties the set-aside
 * list before it reads the mailbox again, so older commands run before newer ones.
 */
#include "EngineProtocol.h"

#include <cctype>
#include <chrono>

#include "Evaluation.h"
#include "HashTable.h"
#include "MoveGen.h"
#include "Notation.h"
#include "Position.h"

namespace korvane::chess {

// ------------------------------------------------------------ text helpers --
std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string PingReply(std::string_view command) {
    std::string out(command);
    // The "i" becomes "o" in the letter case it came in: PING 7 gives PONG 7.
    if (out.size() >= 2) out[1] = std::isupper(static_cast<unsigned char>(out[1])) ? 'O' : 'o';
    return out;
}

std::string FeatureLine() {
    return std::string("feature myname=\"") + kEngineName +
           "\" variants=\"normal\" usermove=1 setboard=1 ping=1 done=1";
}

namespace {

bool StartsWith(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && text.substr(0, word.size()) == word;
}

// A whole number from digits, saturating instead of overflowing.
int Digits(std::string_view text, std::size_t& i) {
    long long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Growth stops at 1,000,000,000, but the loop still steps over the remaining digits, so
        // the caller finds i behind the whole number. The last value to be multiplied is at most
        // 999,999,999, which a long long takes easily.
        if (value < 1000000000) value = value * 10 + (text[i] - '0');
        ++i;
    }
    return static_cast<int>(value > 1000000000 ? 1000000000 : value);
}

// The cap still fits an int. Only the upper end is limited; a negative time passes through.
int ClampMs(long long ms) {
    constexpr long long kMax = 2000000000;
    return static_cast<int>(ms > kMax ? kMax : ms);
}

}  // namespace

int ReadWholeNumber(std::string_view text, int fallback) {
    const std::string trimmed = TrimCommand(text);
    std::string_view digits = trimmed;
    bool negative = false;
    if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) return fallback;
    std::size_t i = 0;
    const int value = Digits(digits, i);
    // Anything left over after the digits spoils the number: "-3" gives -3, but "12a" gives the
    // fallback, as a lone "-" does above.
    if (i != digits.size()) return fallback;
    return negative ? -value : value;
}

bool ParseLevel(std::string_view text, TLevel& level) {
    int numbers[4] = {};
    int count = 0;
    std::size_t i = 0;
    while (i < text.size() && count < 4) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            numbers[count++] = Digits(text, i);
        } else {
            ++i;
        }
    }
    // The level is written only after this test, so a text with too few numbers leaves it as it
    // was.
    if (count < 3) return false;
    long long baseSeconds = 0;
    int increment = 0;
    // Three numbers: "40 5 0" gives 40 moves, 300000 ms and no increment. Four: "0 2:30 12" splits
    // at the colon into 0, 2, 30 and 12 and gives 150000 ms with an increment of 12000 ms.
    if (count == 3) {
        baseSeconds = numbers[1] * 60LL;
        increment = numbers[2];
    } else {
        baseSeconds = numbers[1] * 60LL + numbers[2];
        increment = numbers[3];
    }
    level.moves = numbers[0];
    level.baseMs = ClampMs(baseSeconds * 1000);
    level.incrementMs = ClampMs(increment * 1000LL);
    return true;
}

// ------------------------------------------------------------- interpreter --
namespace {

// Swallows the replies of moves that the client must not hear about (the
// predicted move played for pondering).
bool IsStopCommand(const std::string& command) {
    const std::string up = UpperCase(command);
    return up == "EXIT" || up == "QUIT" || command == "?" || up == "NEW";
}

}  // namespace

TChessInterpreter::TChessInterpreter(TChess& chess, TEngineMailbox& mailbox, korvane::Random& random)
    : chess_(chess), mailbox_(mailbox), random_(random), replies_(mailbox) {
    chess_.SetReplyChannel(&replies_);
    chess_.SetCommandPoll(this);
}

// The engine object holds pointers to this object and to its replies_, so both are cleared before
// they die. The engine object must therefore outlive the interpreter.
TChessInterpreter::~TChessInterpreter() {
    chess_.SetCommandPoll(nullptr);
    chess_.SetReplyChannel(nullptr);
}

std::string TChessInterpreter::TakeSetAside() {
    // The caller must have checked that the list is not empty: front() of an empty deque is
    // undefined.
    std::string command = std::move(setAside_.front());
    setAside_.pop_front();
    return command;
}

bool TChessInterpreter::StopPending() const {
    // The whole list is searched, not just its front: a QUIT waiting behind a USERMOVE must
    // already keep a new analysis from starting.
    for (const std::string& command : setAside_)
        if (IsStopCommand(command)) return true;
    return false;
}

void TChessInterpreter::EndAnalysis() { chess_.analysisMode = false; }

void TChessInterpreter::RunIdleLoop() {
    for (;;) {
        std::string command;
        if (!setAside_.empty()) {
            command = TakeSetAside();
        } else {
            mailbox_.WaitForCommand(command);
        }
        const std::string up = UpperCase(command);
        if (up == "QUIT") return;
        // EXIT stops an analysis (see PollEngineInput) and ends its mode.
        if (up == "EXIT") {
            EndAnalysis();
            continue;
        }
        ExecuteEngineCommand(command, replies_);
    }
}

void TChessInterpreter::SetAside(std::string command) { setAside_.push_back(std::move(command)); }

void TChessInterpreter::Board(TEngineReplyChannel& reply) {
    reply.PostEngineReply("UPD" + chess_.BoardText());
}

// A new game from a FEN text (NEW, CLEAR, SETFEN): the position, a fresh
// table, force mode off and the knights' random part drawn again.
void TChessInterpreter::SetPosition(std::string_view fen) {
    // When the text is refused, the table, force mode and the knight values are left alone.
    if (!chess_.SetPosition(fen)) return;
    chess_.BoardList().Table().NewSearch(true);
    chess_.forceMode = false;
    RandomiseKnightTable(true, random_);
}

bool TChessInterpreter::ExecuteEngineCommand(std::string_view command, TEngineReplyChannel& reply) {
    // Names are matched in upper case, but arguments are cut from the original command, because
    // letter case tells White's men from Black's in a FEN. Upper-casing keeps the length, so the
    // offsets fit both texts.
    const std::string up = UpperCase(command);

    if (up == "FORCE") {
        chess_.forceMode = true;
        return true;
    }
    // BOARD and the three settings do not exclude each other.
    bool matched = false;
    if (up == "BOARD") {
        Board(reply);
        matched = true;
    }
    if (!matched && up == "REMOVE") {
        // A full move goes back one half move at a time, with an UPD after each.
        for (int i = 0; i < 2; ++i) {
            chess_.TakeBackMove();
            Board(reply);
        }
        return true;
    }
    if (StartsWith(up, "SKILL ")) {
        chess_.SetSkill(ReadWholeNumber(command.substr(6), 0));
        matched = true;
    }
    if (StartsWith(up, "RESIGN ")) {
        chess_.SetResignThreshold(ReadWholeNumber(command.substr(7), 7));
        matched = true;
    }
    if (StartsWith(up, "HASHSIZE ")) {
        chess_.SetHashSize(ReadWholeNumber(command.substr(9), 16));
        matched = true;
    }
    if (matched) return true;

    if (up == "UNDO") {
        chess_.TakeBackMove();
        Board(reply);
        if (chess_.analysisMode) {
            chess_.forceMode = true;  // as if ANALYZE had come
            Analyze();
        }
        return true;
    }
    if (up == "WHITE") {
        chess_.SetSideToMove(kWhite);
        return true;
    }
    if (up == "BLACK") {
        chess_.SetSideToMove(kBlack);
        return true;
    }
    if (StartsWith(up, "SETFEN")) {
        // SETFEN is matched without a trailing blank, so the command may be just six characters
        // long; substr(7) would throw on it, hence the length test.
        SetPosition(TrimCommand(command.size() > 7 ? command.substr(7) : std::string_view{}));
        Board(reply);
        return true;
    }
    if (up == "GETFEN") {
        reply.PostEngineReply("FEN" + chess_.Fen());
        return true;
    }
    if (StartsWith(up, "USERMOVE ")) {
        UserMove(command.substr(9), reply);
        return true;
    }
    if (up == "ANALYZE") {
        chess_.forceMode = true;
        Analyze();
        return true;
    }
    if (up == "GO") {
        Go(reply);
        return true;
    }
    if (up == "PONDER") {
        Ponder(reply);
        return true;
    }
    if (up == "NEW") {
        SetPosition("");
        Board(reply);
        return true;
    }
    if (up == "CLEAR") {
        SetPosition("8/8/8/8/8/8/8/8 w");
        Board(reply);
        return true;
    }
    if (up == "POST" || up == "NOPOST") {
        chess_.posting = up == "POST";
        return true;
    }
    if (up == "EASY" || up == "HARD") {
        chess_.pondering = up == "HARD";
        return true;
    }
    if (up == ".") {
        reply.PostEngineReply(chess_.BoardList().StatusLine());
        return true;
    }
    if (StartsWith(up, "TIME ")) {
        // Centiseconds become milliseconds in a long long: TIME 30000 gives 300000 ms, and the
        // largest number that can be read is capped by ClampMs after the multiplication instead of
        // overflowing.
        const long long centiseconds = ReadWholeNumber(command.substr(5), 0);
        chess_.SetTimeControl(ClampMs(centiseconds * 10), -1, -1);
        return true;
    }
    if (StartsWith(up, "LEVEL ")) {
        TLevel level;
        // A malformed LEVEL still counts as recognised and leaves the time control alone.
        if (ParseLevel(command.substr(6), level))
            chess_.SetTimeControl(level.baseMs, level.incrementMs, level.moves);
        return true;
    }
    if (StartsWith(up, "SETBOARD ")) {
        // This goes straight to the engine object, without the NewSearch, force mode and knight
        // table steps of this class's own SetPosition, and posts no UPD.
        chess_.SetPosition(TrimCommand(command.substr(9)));
        return true;
    }
    if (StartsWith(up, "PING ")) {
        reply.PostEngineReply(PingReply(command));
        return true;
    }
    if (StartsWith(up, "PROTOVER ")) {
        reply.PostEngineReply(FeatureLine());
        return true;
    }
    return false;
}

void TChessInterpreter::UserMove(std::string_view moveText, TEngineReplyChannel& reply) {
    if (!chess_.MakeUserMove(TrimCommand(moveText))) {
        reply.PostEngineReply("BAD" + std::string(moveText));
        Board(reply);
        return;
    }
    Board(reply);
    if (chess_.CountLegalMoves() <= 0) {
        if (!chess_.analysisMode && !chess_.forceMode)
            reply.PostEngineReply("END" + chess_.GameResultText());
        return;
    }
    // A USERMOVE that stopped a running analysis arrives here from the set-aside list, and the
    // analysis begins again on the new position.
    if (chess_.forceMode && chess_.analysisMode) Analyze();
}

void TChessInterpreter::Analyze() {
    if (StopPending()) return;
    if (chess_.CountLegalMoves() <= 0) return;
    chess_.analysisMode = true;
    chess_.AnalyzeSearch();
}

std::uint32_t TChessInterpreter::ThoughtMove() {
    const std::uint32_t move = chess_.PvMove(0);
    if (move != 0 || !chess_.CanPlay()) return move;
    TChessBoardList& list = chess_.BoardList();
    return list.RootMoveCount() > 0 ? list.RootMove(0) : 0;
}

// The order matters: a resignation ends the turn without a move, and pondering comes last because
// it predicts the reply to the move just sent.
void TChessInterpreter::Go(TEngineReplyChannel& reply) {
    chess_.forceMode = false;
    if (!chess_.CanPlay() || chess_.CountLegalMoves() <= 0) return;
    const int score = chess_.ThinkForMove();
    if (chess_.EmitResignation(score, reply)) return;
    const std::uint32_t move = ThoughtMove();
    if (move == 0) return;
    if (!chess_.EmitComputerMove(move, reply)) return;
    if (chess_.pondering) Ponder(reply);
}

void TChessInterpreter::Ponder(TEngineReplyChannel& reply) {
    TChessBoardList& list = chess_.BoardList();
    for (;;) {
        // A command set aside during the last search (one that came after a
        // ponder hit, say) is carried out first: a new ponder search would
        // keep it waiting for the player's next move.
        if (HasSetAside()) return;
        const std::uint32_t predicted = chess_.PvMove(1);
        if (predicted == 0) return;
        std::uint32_t legal = 0;
        // The predicted move comes from the last search's line, so it is checked against the
        // current position; the move handed back in legal is the one used from here on.
        if (!IsLegalMove(list.Current(), predicted, chess_.SideToMove(), &legal)) return;
        if (chess_.ProbeBook()) return;

        // The predicted move is played quietly: the client hears of it only
        // when the player makes it (see PollEngineInput).
        const std::string text = MoveToText(legal);
        // The SAN is made before the move is played, while list.Current() is still the position
        // the move starts from.
        const std::string san = MoveSan(list.Current(), legal);
        chess_.SetReplyChannel(nullptr);
        const bool played = chess_.MakeUserMove(text);
        chess_.SetReplyChannel(&replies_);
        if (!played) return;
        list.SetPonderSan(san);
        ponderSan_ = san;
        chess_.SetExpectedCommand("USERMOVE " + text);
        ponderReplies_ = &reply;
        chess_.PonderSearch();
        ponderReplies_ = nullptr;
        const bool hit = list.SearchState() == kSearchPonderHit;
        chess_.SetExpectedCommand("");
        list.SetPonderSan("");
        ponderSan_.clear();
        // On a miss the predicted move goes back first, so that a set-aside USERMOVE meets the
        // real game position. On a hit it stays, since it is the player's move, and the engine
        // answers it and ponders again.
        if (!hit) {
            chess_.TakeBackMove();
            return;
        }
        // The player's move ended the game: its END has gone out already.
        if (chess_.CountLegalMoves() <= 0) return;
        const std::uint32_t move = ThoughtMove();
        if (move == 0) return;
        if (!chess_.EmitComputerMove(move, reply)) return;
    }
}

void TChessInterpreter::PollEngineInput(bool post) {
    TChessBoardList& list = chess_.BoardList();
    std::string command;
    bool taken = mailbox_.TakeEngineCommand(command);
    // A ponder search that has ended by itself calls again and again with
    // nothing searched in between: sleep on the queue instead of spinning.
    if (!taken && !post && list.SearchState() == kSearchPondering && list.Nodes() == lastPollNodes_)
        taken = mailbox_.WaitForCommand(command, std::chrono::milliseconds(50));
    lastPollNodes_ = list.Nodes();
    if (!taken) return;

    const std::string up = UpperCase(command);
    if (IsStopCommand(command)) {
        SetAside(std::move(command));
        // The miss makes Ponder take the predicted move back before the stop command is carried
        // out.
        if (list.SearchState() == kSearchPondering) list.SetSearchState(kSearchPonderMiss);
        list.StopSearch();
        return;
    }
    // None of these branches changes the position or starts a search, so they can run while a
    // search is still on the stack; UNDO or SETFEN could not.
    if (up == "." || up == "POST" || up == "NOPOST" || up == "EASY" || up == "HARD" ||
        up == "FORCE" || StartsWith(up, "PING ") || StartsWith(up, "TIME ")) {
        ExecuteEngineCommand(command, replies_);
        return;
    }
    if (StartsWith(up, "USERMOVE ") && list.SearchState() == kSearchPondering) {
        if (up == UpperCase(chess_.ExpectedCommand())) {
            // There is no StopSearch on a hit: the running search goes on, and its line supplies
            // the answer to the player's move.
            list.SetSearchState(kSearchPonderHit);
            // What the player's move would have been answered with. The
            // search may be deep below the game's position: show that one.
            TEngineReplyChannel& reply = ponderReplies_ != nullptr ? *ponderReplies_ : replies_;
            reply.PostEngineReply("SAN" + ponderSan_);
            reply.PostEngineReply("UPD" + BoardToString(list.At(list.RootIndex())));
            // No root move: the search has ended and stands on the game's
            // position, which the player's move has ended.
            if (list.RootMoveCount() == 0 && !chess_.analysisMode && !chess_.forceMode)
                reply.PostEngineReply("END" + chess_.GameResultText());
        } else {
            list.SetSearchState(kSearchPonderMiss);
            SetAside(std::move(command));
            list.StopSearch();
        }
        return;
    }
    // In analysis a move or an UNDO stops the search and, once the idle loop has carried it out,
    // starts the analysis again. While the engine thinks about its own move, the command simply
    // waits for the search to end.
    const bool stopsAnalysis =
        chess_.analysisMode && (StartsWith(up, "USERMOVE ") || up == "UNDO");
    SetAside(std::move(command));
    // While pondering, a set-aside command would wait for a move that may
    // never come: it counts as a miss.
    if (list.SearchState() == kSearchPondering) {
        list.SetSearchState(kSearchPonderMiss);
        list.StopSearch();
    } else if (stopsAnalysis) {
        list.StopSearch();
    }
}

}  // namespace korvane::chess
