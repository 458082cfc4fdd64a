/*
 * Finds a move by searching one ply deeper at a time until time, depth or a stop ends it.
 * ThinkIteratively sets up the root and calls SearchRoot for each depth; that runs SearchNode
 * below the root moves, and SearchNode hands over to SearchCaptures when its depth runs out.
 * Scores are seen from the side to move, so a caller negates what its child returns and passes the
 * window negated and swapped. The nodes share the position stack, killers, hash table and pv_, so
 * pushes and pops must pair exactly.
 */
#include "Search.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "Notation.h"
#include "EndgameScore.h"
#include "Evaluation.h"
#include "StaticExchange.h"

namespace korvane::chess {

namespace {

// A steady clock does not jump when the system time is changed, so the difference between two
// readings stays valid.
class TSteadyClock final : public TSearchClock {
public:
    std::int64_t NowMs() override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

// Values of the men a capture takes, by kind (an empty square, the victim of
// en passant, counts as a pawn).
constexpr int kVictimValue[8] = {95, 0, 8192, 95, 320, 336, 512, 1008};

// Counts moves finished in SearchNode without a cutoff, not nodes, between two looks at the clock.
constexpr int kPollInterval = 500;
// Must not exceed 256, because SearchCaptures packs the list index into the low 8 bits of its sort
// keys.
constexpr int kMaxCaptures = 20;

bool IsCaptureOrPromotion(std::uint32_t m) { return (m & (kMoveCapture | kMovePromotion)) != 0; }

// Sorts moves[from..count) by scores, largest first; equal scores keep their
// order.
void SortByScore(std::uint32_t* moves, int* scores, int from, int count) {
    for (int i = from + 1; i < count; ++i) {
        const std::uint32_t m = moves[i];
        const int s = scores[i];
        int j = i - 1;
        while (j >= from && scores[j] < s) {
            moves[j + 1] = moves[j];
            scores[j + 1] = scores[j];
            --j;
        }
        moves[j + 1] = m;
        scores[j + 1] = s;
    }
}

}  // namespace

TSearchClock& SystemClock() {
    static TSteadyClock clock;
    return clock;
}

THashTable& EngineHashTable() {
    static THashTable table;
    return table;
}

// ------------------------------------------------------- TPrincipalVar --

void TPrincipalVar::Clear() {
    for (auto& row : rows_)
        for (auto& v : row) v = 0;
}

void TPrincipalVar::SetMove(std::uint32_t move) {
    rows_[0][0] = move;
    rows_[0][1] = 0;
    rows_[0][kLengthEntry] = 1;
    rows_[1][0] = 0;
    rows_[1][kLengthEntry] = 0;
}

// Puts move in front of the line the child left one row further down: a child row of two moves
// gives a row of three. The child's row must therefore be written or truncated first. Beyond ply
// 33 nothing is recorded.
void TPrincipalVar::Update(int ply, std::uint32_t move) {
    if (ply < 0 || ply > 33) return;
    std::uint32_t* row = rows_[ply];
    const std::uint32_t* next = rows_[ply + 1];
    const std::uint32_t n = next[kLengthEntry];
    row[0] = move;
    for (std::uint32_t i = 0; i < n; ++i) row[i + 1] = next[i];
    row[n + 1] = 0;
    row[kLengthEntry] = n + 1;
}

// Empties the row so that the parent's Update does not pick up the line of an earlier sibling.
void TPrincipalVar::Truncate(int ply) {
    if (ply < 0 || ply >= kRows) return;
    rows_[ply][0] = 0;
    rows_[ply][kLengthEntry] = 0;
}

// ----------------------------------------------------- TChessBoardList --

TChessBoardList::TChessBoardList(THashTable& table) : table_(table), clock_(&SystemClock()) {}

void TChessBoardList::ClearKillers() {
    for (int i = 0; i <= kKillerPlies; ++i) mateKiller_[i] = quietKiller_[i] = 0;
}

std::int64_t TChessBoardList::ElapsedMs() const {
    return searching_ ? clock_->NowMs() - startMs_ : tookMs_;
}

// A stop is only flagged here; the search loops test stop_ after their pops, so the stack unwinds
// in order.
void TChessBoardList::Poll() {
    pollCount_ = 0;
    if (clock_->NowMs() > deadlineMs_) stop_ = true;
    if (host_ != nullptr) host_->PollEngineInput(false);
}

// A negative moveTime asks for an unbounded search. Returns the score from side's view and leaves
// the move in pv_.
int TChessBoardList::ThinkIteratively(int moveTime, int clock, bool ponder, int side, int skill, int maxDepth) {
    skill_ = skill;
    side_ = side;
    table_.ClearHistory();

    startMs_ = clock_->NowMs();
    searching_ = true;
    const bool unbounded = moveTime < 0;
    std::int64_t target, clockMs = clock;
    if (unbounded) {
        target = clockMs = 86400000;
    } else {
        // A moveTime of 5000 gives a target of 3400 ms, or 3700 when pondering.
        target = std::llround(moveTime * (ponder ? 0.74 : 0.68));
    }
    searchState_ = ponder ? kSearchPondering : kSearchNormal;
    // The target is tested between iterations, the deadline inside them. With a target of 3400 and
    // a clock of 30000 the deadline falls 24000 ms after the start, because 12 targets, 40800,
    // exceed the clock; with 300000 on the clock it is 40800.
    deadlineMs_ = startMs_ + (clockMs < 12 * target ? std::llround(clockMs * 0.8) : 12 * target);

    if (maxDepth < 1 || maxDepth > 40) maxDepth = 40;
    nodes_ = 0;
    pollCount_ = 0;
    stop_ = false;
    rootIndex_ = stack_.Index();
    pv_.Clear();
    table_.NewSearch(false);
    TChessPosition& root = stack_.Current();
    RecomputeDerived(root);
    rootInCheck_ = InCheck(root, side) != 0;
    const int n = GenerateMoves(root, side, rootMoves_, rootInCheck_ ? kCheckFull : 0, true);
    // A result that is not positive means there is no move to search; rootInCheck_ then tells
    // SearchRoot mate from stalemate.
    rootCount_ = n > 0 ? n : 0;
    for (int i = 0; i < rootCount_; ++i) rootNodes_[i] = 0;
    rootNumber_ = 0;
    iterationDepth_ = 0;
    bestScore_ = 0;

    // Easy move: one capture sequence clearly better than every other.
    easyMove_ = 0;
    // The window is full because a mere bound would not give the true gap to the runner-up. Scores
    // of 350 and 120 make the first move easy; 350 and 200 do not.
    if (rootCount_ >= 2) {
        int best = -kSearchInfinity - 1, second = -kSearchInfinity - 1;
        std::uint32_t bestMove = 0;
        for (int i = 0; i < rootCount_; ++i) {
            stack_.PushPosition(rootMoves_[i]);
            const int s = -SearchCaptures(-kSearchInfinity, kSearchInfinity, side ^ 1);
            stack_.PopPosition();
            if (s > best) {
                second = best;
                best = s;
                bestMove = rootMoves_[i];
            } else if (s > second) {
                second = s;
            }
        }
        if (best >= second + 200) easyMove_ = bestMove;
    }

    // While the line still begins with the easy move, 30% of the target is enough, 1020 ms of
    // 3400. The first iteration that prefers another move raises the factor to 1.0 for the rest of
    // the search.
    double timeFactor = 0.3;
    int score = 0;
    for (int i = 0;; ++i) {
        ClearKillers();
        const int s = SearchRoot(i, side);
        // An interrupted iteration may have seen only part of the root moves, so the previous
        // score stands; the first iteration has nothing to fall back on.
        if (!(i > 0 && stop_)) score = s;
        if (rootCount_ == 0) break;
        if (pv_.Move(0) != easyMove_ || easyMove_ == 0) timeFactor = 1.0;
        if (i + 1 >= maxDepth) break;
        if (static_cast<double>(clock_->NowMs() - startMs_) >= static_cast<double>(target) * timeFactor) break;
        if (i + 1 >= 4 && !unbounded && (rootCount_ == 1 || score > 9000)) break;
        if (stop_) break;
        table_.StorePv(root, pv_.Line(), side);
    }
    // A search stopped before its first root move was done still names a
    // move to play.
    if (pv_.Length() == 0 && rootCount_ > 0) {
        pv_.SetMove(rootMoves_[0]);
        if (score <= -kSearchInfinity) score = 0;
    }
    bestScore_ = score;
    tookMs_ = clock_->NowMs() - startMs_;
    searching_ = false;

    // If the search ends while still pondering, the result is held back until searchState_ changes
    // during a host poll.
    if (host_ != nullptr)
        while (searchState_ == kSearchPondering) host_->PollEngineInput(false);
    return score;
}

// Searches the root moves once and returns the best score, keeping the move order and node counts
// for the next iteration. If no move was finished it returns minus kSearchInfinity.
int TChessBoardList::SearchRoot(int depthIndex, int side) {
    iterationDepth_ = depthIndex + 1;
    // Extensions can stretch a line, but SearchNode gives up beyond this ply: 16 when depthIndex
    // is 4.
    maxPly_ = depthIndex + 12;
    ++nodes_;
    if (rootCount_ == 0) return rootInCheck_ ? -kMateScore : -1;

    const int opponent = side ^ 1;
    int best = -kSearchInfinity;
    int bestIndex = -1;
    for (int i = 0; i < rootCount_; ++i) {
        rootNumber_ = i + 1;
        const std::uint32_t move = rootMoves_[i];
        const std::uint64_t nodesBefore = nodes_;
        stack_.PushPosition(move);
        const TChessPosition& after = stack_.Current();
        int score;
        // A position cannot recur in fewer than four reversible half-moves, so the scan is skipped
        // below that. Row 1 is emptied here because no child node runs to do it.
        if (after.halfMoveClock > 3 && stack_.IsRepetition(false)) {
            score = 0;
            pv_.Truncate(1);
        } else {
            const int check = GivesCheck(after, move);
            if (i == 0) {
                score = -SearchNode(depthIndex - 1, -kSearchInfinity, check, false, opponent, kSearchInfinity);
            } else {
                // The one-point window only asks whether the move beats best: with best 30 the
                // child gets -31 to -30. A move that does is searched again for its real score.
                score = -SearchNode(depthIndex - 1, -best - 1, check, false, opponent, -best);
                if (score > best && !stop_)
                    score = -SearchNode(depthIndex - 1, -kSearchInfinity, check, false, opponent, -best);
            }
        }
        stack_.PopPosition();
        rootNodes_[i] += nodes_ - nodesBefore;
        if (stop_) break;
        if (score > best) {
            best = score;
            bestIndex = i;
            bestScore_ = score;
            pv_.Update(0, move);
            if (depthIndex > 0 || skill_ != 0) {
                if (host_ != nullptr) host_->PollEngineInput(true);
            }
        }
    }
    if (bestIndex < 0) return best;

    const std::uint32_t bestMove = rootMoves_[bestIndex];
    table_.CreditHistory(bestMove, depthIndex, stack_.Current(), true);
    if (rootCount_ >= 2) {
        // The best move first, the others by the size of their trees.
        const std::uint64_t bestNodes = rootNodes_[bestIndex];
        for (int k = bestIndex; k > 0; --k) {
            rootMoves_[k] = rootMoves_[k - 1];
            rootNodes_[k] = rootNodes_[k - 1];
        }
        rootMoves_[0] = bestMove;
        rootNodes_[0] = bestNodes;
        // Starts behind the best move, which keeps its place. A large tree suggests a move that
        // was hard to refute, so it is tried early next time.
        for (int k = 2; k < rootCount_; ++k) {
            const std::uint32_t m = rootMoves_[k];
            const std::uint64_t c = rootNodes_[k];
            int j = k - 1;
            while (j >= 1 && rootNodes_[j] < c) {
                rootMoves_[j + 1] = rootMoves_[j];
                rootNodes_[j + 1] = rootNodes_[j];
                --j;
            }
            rootMoves_[j + 1] = m;
            rootNodes_[j + 1] = c;
        }
    }
    return best;
}

// Nonzero check means side is in check, and afterNull bars a null move here. The result may lie
// outside alpha to beta and is then a bound, not an exact score.
int TChessBoardList::SearchNode(int depth, int alpha, int check, bool afterNull, int side, int beta) {
    const int ply = Ply();
    const bool pvNode = beta != alpha + 1;
    if (pvNode) pv_.Truncate(ply);
    // The 0 returned after a stop is no score; callers test stop_ before they use it.
    if (ply > maxPly_ || (stop_ && iterationDepth_ > 1)) return 0;

    TChessPosition& p = stack_.Current();
    // Few men: stored endgame knowledge.
    if (depth < 2 && SigCount(p.signature[0], kSigMen) + SigCount(p.signature[1], kSigMen) < 6) {
        if (p.material[0] == 0 && p.material[1] == 0) return 0;
        // Black's material fills the upper half and White's the lower, so a lone white rook gives
        // 512 and a lone black one 512 * 65536.
        const std::uint32_t key = static_cast<std::uint32_t>(p.material[1]) * 65536u +
                                  static_cast<std::uint32_t>(p.material[0]);
        if (EndgameSignature(key)) {
            bool noAnswer = false;
            const int s = ScoreEndgame(p, side, noAnswer);
            if (!noAnswer) return side == kWhite ? s : -s;
        }
    }
    // Standing pat makes no sense in check, so the added ply and the floor of 0 keep such a node
    // out of the capture search: -1 and -3 both become 0.
    if (check != 0 && ++depth < 0) depth = 0;
    if (depth < 0) return SearchCaptures(alpha, beta, side);

    ++nodes_;
    std::uint32_t tableMove = 0;
    int tableScore = 0, tableBound = kBoundUnknown;
    bool allowNull = true;
    if (table_.ProbeTable(p, beta, side, ply, depth, tableMove, tableScore, tableBound)) {
        if (tableBound == kBoundLower && tableScore >= beta) return tableScore;
        if (tableBound == kBoundUpper) {
            if (tableScore <= alpha) return tableScore;
            tableMove = 0;
            if (tableScore >= beta) allowNull = false;
        }
        // An open-window node goes on despite an exact entry, because returning here would leave
        // its row of pv_ empty.
        if (tableBound == kBoundExact && !pvNode) return tableScore;
    }
    if (tableBound == kBoundNoNull) allowNull = false;

    const int opponent = side ^ 1;
    // If passing still reaches beta, a real move should too. A pass in check would be illegal, and
    // with little material the duty to move can be a drawback: a rook and 16 pawns, 528, are too
    // little, two knights, 640, are enough.
    if (depth > 0 && allowNull && !afterNull && !pvNode && check == 0 && beta < 9000 &&
        p.material[0] + p.material[1] > 550) {
        const int r = depth > 5 ? 3 : 2;
        ++nullMoves_;
        stack_.PushPosition(0);
        int score = -SearchNode(depth - r - 1, -beta, 0, true, opponent, 1 - beta);
        stack_.PopPosition();
        if (score >= beta && !stop_) {
            // A mate found after a pass is not proved against real play, so the claim is cut to
            // 9000.
            if (score > 9000) score = 9000;
            table_.StoreTable(p, depth, side, ply, 0, score, kBoundLower);
            return score;
        }
    }

    std::uint32_t moves[kMaxMoves];
    int scores[kMaxMoves];
    const int n = GenerateMoves(p, side, moves, check, false);
    // Adding ply makes a quicker mate score higher for the winner.
    if (n == kMated) return ply - kMateScore;
    if (n == kStalemated) return -1;

    // Ordering: the table's move (or the mate killer) first; the rest are
    // scored when the second move is reached.
    bool ordered = false;
    if (n > 1) {
        if (tableMove == 0 && depth > 2) {
            // A shallower search of this same node supplies the move to try first. In check it
            // starts one lower because the call adds that ply back, so both cases search at depth
            // - 2. The move is used only if it is found in this node's list.
            SearchNode(check != 0 ? depth - 3 : depth - 2, alpha, check, true, side, beta);
            tableMove = table_.LastStoredMove();
        }
        if (tableMove == 0) tableMove = ply <= kKillerPlies ? mateKiller_[ply] : 0;
        int found = -1;
        if (tableMove != 0)
            for (int i = 0; i < n; ++i)
                if (SameMove(moves[i], tableMove)) {
                    found = i;
                    break;
                }
        if (found >= 0) {
            const std::uint32_t m = moves[found];
            moves[found] = moves[0];
            moves[0] = m;
        } else {
            OrderMoves(moves, scores, side, n);
            ordered = true;
        }
    }

    const bool singleReply = check != 0 && n == 1;
    const bool inCheck = check != 0;
    int best = -kSearchInfinity;
    std::uint32_t bestMove = 0;
    int bound = kBoundUpper;
    int played = 0;
    for (int i = 0; i < n; ++i) {
        if (i == 1) {
            if (!ordered) OrderMoves(moves + 1, scores + 1, side, n - 1);
            SortByScore(moves, scores, 1, n);
        }
        std::uint32_t move = moves[i];
        // King moves are tested only when reached, so a cutoff spares the work. The flag is
        // removed so that killers and table receive the plain move.
        if (move & kMoveKingUntested) {
            move &= ~kMoveKingUntested;
            if (!TestMoveLegal(p, move, false)) continue;
        }
        stack_.PushPosition(move);
        ++played;
        const TChessPosition& after = stack_.Current();
        table_.Prefetch(after, opponent);
        int score;
        if (after.halfMoveClock > 3 && stack_.IsRepetition(false)) {
            score = 0;
            pv_.Truncate(ply + 1);
        } else {
            int ext = singleReply ? 1 : 0;
            // One extension at depth 3 leaves the child at depth 3 instead of 2; maxPly_ bounds
            // the growth.
            if (pvNode) {
                if (move & kMoveSixthRank) ++ext;
                if ((move & kMoveCapture) && MoveTo(move) == p.evenTrade) ++ext;
            }
            const int newDepth = depth - 1 + ext;
            const int childCheck = GivesCheck(after, move);
            const bool quiet = !pvNode && !inCheck && !singleReply && childCheck == 0 &&
                               (move & (kMoveCapture | kMovePromotion | kMoveSixthRank)) == 0;
            int reduction = 0;
            // The score is taken from the mover's view, hence no negation. With alpha 100 a static
            // score of -120 is pruned, as 80 is below 100, while -90 goes on to the real search.
            if (quiet && depth == 1 &&
                (score = EvaluatePosition(after, alpha - 200, side)) + 200 < alpha) {
                // Frontier pruning: the static score stands for the move.
            } else {
                // A late quiet move with a poor record is searched one ply shallower; if it
                // reaches beta, that must be confirmed at full depth below.
                if (quiet && depth > 2 && played >= 4 && table_.IsHistoryPoor(move, after)) reduction = 1;
                if (played == 1) {
                    score = -SearchNode(newDepth - reduction, -beta, childCheck, false, opponent, -alpha);
                } else {
                    score = -SearchNode(newDepth - reduction, -alpha - 1, childCheck, false, opponent, -alpha);
                    // In a one-point window no whole number lies between alpha and beta, so this
                    // repeat happens only in open-window nodes.
                    if (score > alpha && score < beta && !stop_)
                        score = -SearchNode(newDepth, -beta, childCheck, false, opponent, -alpha);
                }
                if (reduction != 0 && score >= beta && !stop_)
                    score = -SearchNode(newDepth, -beta, childCheck, false, opponent, -alpha);
            }
        }
        stack_.PopPosition();
        if (stop_) break;

        // Scores below alpha count here too, so a node that fails low still returns the tightest
        // bound it found.
        if (score > best) best = score;
        if (score > alpha) {
            bestMove = move;
            alpha = score;
            if (score >= beta) {
                bound = kBoundLower;
                if (ply <= kKillerPlies) {
                    if (score > 9000) mateKiller_[ply] = move;
                    else if (!IsCaptureOrPromotion(move)) quietKiller_[ply] = move;
                }
                // When a quiet move refutes, the moves listed before it are also reported to the
                // history, with false.
                table_.CreditHistory(move, depth, p, true);
                if (!IsCaptureOrPromotion(move))
                    for (int k = 0; k < i; ++k) table_.CreditHistory(moves[k] & ~kMoveKingUntested, 0, p, false);
                break;
            }
            bound = kBoundExact;
            pv_.Update(ply, move);
        }
        if (++pollCount_ >= kPollInterval) Poll();
    }

    // Reached when each listed move was a king move that failed its test; the score equals that of
    // a stalemate.
    if (played == 0) return -1;
    // These killers served the children of this node and would belong to other positions from here
    // on.
    if (ply + 1 <= kKillerPlies) mateKiller_[ply + 1] = quietKiller_[ply + 1] = 0;
    // After a stop, best may rest on part of the moves, so it must not enter the table.
    if (!stop_) table_.StoreTable(p, depth, side, ply, bestMove, best, bound);
    return best;
}

// Follows captures until none is worth trying. The side may decline to capture, so the static
// score is a floor for the result.
int TChessBoardList::SearchCaptures(int alpha, int beta, int side) {
    ++nodes_;
    const int ply = Ply();
    if (beta != alpha + 1) pv_.Truncate(ply);

    TChessPosition& p = stack_.Current();
    int standPat = EvaluatePosition(p, beta, side);
    if (p.material[0] > 512 && p.material[1] > 512 && side == side_) standPat += 10;
    if (standPat >= beta) return standPat;
    if (standPat > alpha) alpha = standPat;

    std::uint32_t captures[kMaxMoves];
    const int n = side == kWhite ? GenerateWhiteCaptures(p, captures) : GenerateBlackCaptures(p, captures);
    std::uint32_t kept[kMaxCaptures];
    int keys[kMaxCaptures];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t m = captures[i];
        const int to = MoveTo(m);
        const std::uint8_t victim = p.At(to);
        int value = kVictimValue[KindOf(victim)];
        // The capture lists are searched without a legality test; the parent reads this as -9900
        // and so treats its own move as lost.
        if (KindOf(victim) == kKing) return 9900;  // the previous move left its king en prise
        if ((m & kMovePromotion) && PromotionKind(m) == kQueen) {
            value += 600;
        } else {
            // Ranks count from 0, so rank 6 holds white pawns one step from promotion and rank 1
            // the black ones.
            if ((victim == kWhitePawn && RankOf(to) >= 6) || (victim == kBlackPawn && RankOf(to) <= 1)) value += 100;
            if (m & kMoveCaptureGenPawn) value += 10;
        }
        // Drops captures that cannot lift the score near alpha. With standPat 0 and alpha 300, a
        // plain pawn reaches 215 and is dropped, while a knight reaches 440 and stays.
        if (standPat + value + 120 < alpha || count == kMaxCaptures) continue;
        const int attacker = kVictimValue[KindOf(p.At(MoveFrom(m)))];
        kept[count] = m;
        // Smaller keys come first. For a queen taken by a pawn the bracket is 2 - 1008 + 5000 =
        // 3994, by a rook 4008, so the pawn goes first. The index in the low bits keeps equal
        // captures in generated order.
        keys[count] = (attacker / 32 - value + 5000) * 256 + count;
        ++count;
    }
    // Most valuable victim first, least valuable attacker first.
    for (int i = 1; i < count; ++i) {
        const std::uint32_t m = kept[i];
        const int k = keys[i];
        int j = i - 1;
        while (j >= 0 && keys[j] > k) {
            kept[j + 1] = kept[j];
            keys[j + 1] = keys[j];
            --j;
        }
        kept[j + 1] = m;
        keys[j + 1] = k;
    }

    int best = standPat;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t m = kept[i];
        // The margin test is repeated with the exchange result, because alpha may have risen since
        // and the exchange may win less than the victim's value. Pawn moves from the capture
        // generator skip it.
        if (!(m & kMoveCaptureGenPawn)) {
            const int exchange = StaticExchange(p, m, side);
            if (exchange < -50 || standPat + exchange + 120 < alpha) continue;
        }
        stack_.PushPosition(m);
        const int score = -SearchCaptures(-beta, -alpha, side ^ 1);
        stack_.PopPosition();
        if (score > best) best = score;
        if (score > alpha) {
            alpha = score;
            if (score >= beta) break;
            pv_.Update(ply, m);
        }
    }
    return best;
}

// Scores the moves of the current position and swaps just the best one to the front; the caller
// sorts the rest if it gets that far.
void TChessBoardList::OrderMoves(std::uint32_t* moves, int* scores, int side, int count) {
    TChessPosition& p = stack_.Current();
    const int ply = Ply();
    const std::uint32_t mateKiller = ply <= kKillerPlies ? mateKiller_[ply] : 0;
    const std::uint32_t quietKiller = ply <= kKillerPlies ? quietKiller_[ply] : 0;
    // Pawns count 1 each, so a sum of 16 or less means that no pieces are left.
    const bool onlyPawns = p.material[0] + p.material[1] <= 16;
    int bestIndex = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t m = moves[i];
        int value = 0;
        if (IsCaptureOrPromotion(m)) {
            value = onlyPawns ? 50 : StaticExchange(p, m, side);
            if ((m & kMovePromotion) && PromotionKind(m) == kQueen) value += 700;
            // Lifts acceptable captures above the quiet killer: an even trade gets 9999999, and
            // even -149 gives 9961855 against 999999. Worse captures keep their negative value and
            // fall among the quiet moves.
            if (value >= -149) value = value * 256 + 9999999;
        }
        if (mateKiller != 0 && SameMove(m, mateKiller)) value = 49999999;
        else if (quietKiller != 0 && SameMove(m, quietKiller)) value = 999999;
        value += table_.HistoryScore(m, p);
        if (m & kMoveSixthRank) value += 1000;
        scores[i] = value;
        if (value > scores[bestIndex]) bestIndex = i;
    }
    if (bestIndex != 0) {
        std::swap(moves[0], moves[bestIndex]);
        std::swap(scores[0], scores[bestIndex]);
    }
}

std::string TChessBoardList::ThinkingLine() const {
    // bestScore_ is from the engine's side, so 50 for Black prints as -50 when scores are shown
    // from White's view.
    const int score = scoreFromWhite_ && side_ == kBlack ? -bestScore_ : bestScore_;
    char head[96];
    std::snprintf(head, sizeof head, "%d %d %lld %llu", iterationDepth_, score,
                  static_cast<long long>(ElapsedMs() / 10), static_cast<unsigned long long>(nodes_));
    std::string line = head;
    if (skill_ != 0) line += " [" + std::to_string(skill_) + " ELO]";
    if (!ponderSan_.empty()) {
        line += " [" + ponderSan_ + "]";
        if (searchState_ == kSearchPonderHit) line += "*";
    }
    // The line is spelled from the root record, since the current one may lie deep in the search
    // when the host asks.
    line += PvToSan(stack_.At(rootIndex_), pv_.Line());
    return line;
}

std::string TChessBoardList::StatusLine() const {
    char text[128];
    // Times are in hundredths of a second. With 30 root moves and the 12th under way, the fourth
    // number is 18.
    std::snprintf(text, sizeof text, "stat01:  %lld %llu %d %d %d", static_cast<long long>(ElapsedMs() / 10),
                  static_cast<unsigned long long>(nodes_), iterationDepth_, rootCount_ - rootNumber_, rootCount_);
    return text;
}

}  // namespace korvane::chess
