/*
 * Works out facts from the 64-character board text without changing it: who attacks a square, what
 * a move took, where the cursor goes next, and whether a preset position may stand or be played.
 * The queries look along rays and knight steps from one square and weigh neither pins nor checks.
 * Only the play test turns the text into a FEN and passes it to the chess rules code. Nothing is
 * remembered between calls, and the functions that index the text directly need all 64 characters.
 */
#include "BoardModel.h"

#include <array>
#include <cctype>

#include "ChessWords.h"
#include "MoveGen.h"
#include "Position.h"

namespace korvane::kingside {

namespace {

bool OnBoard(int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; }
// std::tolower is undefined for negative values other than EOF, hence the cast.
char Kind(char man) { return char(std::tolower(static_cast<unsigned char>(man))); }
// An empty square belongs to neither colour, so '.' matches nothing, not even another '.'.
bool SameColour(char a, char b) { return (IsWhiteMan(a) && IsWhiteMan(b)) || (IsBlackMan(a) && IsBlackMan(b)); }

struct Step {
    int df, dr;
};
// Right, left, up, down, then down-left, down-right, up-left, up-right.
constexpr std::array<Step, 8> kDirections{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
constexpr std::array<Step, 8> kKnightSteps{{{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}}};

// The first man from the square in a direction, if any.
std::optional<TQueryEntry> FirstMan(const std::string& board, TSquare from, Step d) {
    // The walk starts one step away, so the man on the starting square never blocks its own ray.
    int f = from.file + d.df, r = from.rank + d.dr;
    for (; OnBoard(f, r); f += d.df, r += d.dr) {
        const char man = ManAt(board, {f, r});
        if (man != '.') return TQueryEntry{man, {f, r}};
    }
    return std::nullopt;
}

// Relies on the order of kDirections: 0 to 3 run along ranks and files, 4 to 7 along diagonals.
// Reordering that table would swap the powers of rooks and bishops.
bool IsDiagonal(int direction) { return direction >= 4; }

// Men of one colour (white or not) that attack the square, kings aside.
std::vector<TQueryEntry> Attackers(const std::string& board, TSquare sq, bool white) {
    std::vector<TQueryEntry> list;
    const auto wanted = [&](char man) { return white ? IsWhiteMan(man) : IsBlackMan(man); };
    // Looks outward from the square, since a man attacks it exactly when the same line leads back
    // to him. Only the first man on each ray counts, so a queen behind a rook is not listed.
    for (int d = 0; d < 8; ++d) {
        const auto first = FirstMan(board, sq, kDirections[std::size_t(d)]);
        if (!first || !wanted(first->man)) continue;
        const char k = Kind(first->man);
        if (k == 'q' || (k == 'b' && IsDiagonal(d)) || (k == 'r' && !IsDiagonal(d))) list.push_back(*first);
    }
    for (Step s : kKnightSteps) {
        const TSquare at{sq.file + s.df, sq.rank + s.dr};
        if (!OnBoard(at.file, at.rank)) continue;
        const char man = ManAt(board, at);
        if (wanted(man) && Kind(man) == 'n') list.push_back({man, at});
    }
    // A white pawn captures upwards, so it stands one rank below.
    const int pawnRank = sq.rank + (white ? -1 : 1);
    // For White and e4 (rank 3 counted from 0) this looks at d3 and f3; for Black at d5 and f5. On
    // the a and h files one side falls off the board.
    for (int df : {-1, 1}) {
        const TSquare at{sq.file + df, pawnRank};
        if (!OnBoard(at.file, at.rank)) continue;
        const char man = ManAt(board, at);
        if (wanted(man) && Kind(man) == 'p') list.push_back({man, at});
    }
    return list;
}

// The enemy men the man on the square could take.
std::vector<TQueryEntry> Captures(const std::string& board, TSquare sq) {
    std::vector<TQueryEntry> list;
    const char man = ManAt(board, sq);
    const char k = Kind(man);
    // The '.' test is needed because SameColour is false for an empty square too, which would
    // otherwise pass as an enemy.
    const auto enemy = [&](char other) { return other != '.' && !SameColour(man, other); };
    if (k == 'q' || k == 'r' || k == 'b') {
        for (int d = 0; d < 8; ++d) {
            if (k == 'r' && IsDiagonal(d)) continue;
            if (k == 'b' && !IsDiagonal(d)) continue;
            const auto first = FirstMan(board, sq, kDirections[std::size_t(d)]);
            if (first && enemy(first->man)) list.push_back(*first);
        }
    } else if (k == 'n') {
        for (Step s : kKnightSteps) {
            const TSquare at{sq.file + s.df, sq.rank + s.dr};
            if (OnBoard(at.file, at.rank) && enemy(ManAt(board, at))) list.push_back({ManAt(board, at), at});
        }
    } else if (k == 'p') {
        // The mirror of the pawn step in Attackers: here the pawn looks forward. A white pawn on
        // e4 looks at d5 and f5, a black one at d3 and f3.
        const int ahead = sq.rank + (IsWhiteMan(man) ? 1 : -1);
        for (int df : {-1, 1}) {
            const TSquare at{sq.file + df, ahead};
            if (OnBoard(at.file, at.rank) && enemy(ManAt(board, at))) list.push_back({ManAt(board, at), at});
        }
    }
    return list;
}

}  // namespace

std::string ShortSquare(TSquare s) {
    std::string t;
    t += char('a' + s.file);
    t += char('1' + s.rank);
    return t;
}

std::optional<TSquare> ParseSquare(std::string_view t) {
    // The length is tested first, so the two characters can be read. Upper-case files such as "E2"
    // are refused.
    if (t.size() != 2 || t[0] < 'a' || t[0] > 'h' || t[1] < '1' || t[1] > '8') return std::nullopt;
    return TSquare{t[0] - 'a', t[1] - '1'};
}

char DetectCapture(const std::string& before, const std::string& after) {
    if (before.size() != 64 || after.size() != 64 || before == after) return 0;
    static const std::string kinds = "qrbnp";
    // Adds up the losses of each colour over all kinds but the king. When a white pawn takes a
    // rook on b8 and becomes a queen, White is one P down and one Q up, net 0, while Black is one
    // r down, net 1, so 'r' is returned.
    for (bool white : {true, false}) {
        int lost = 0;
        char taken = 0;
        for (char k : kinds) {
            const char man = white ? char(std::toupper(k)) : k;
            int was = 0, is = 0;
            for (char c : before) was += c == man;
            for (char c : after) is += c == man;
            lost += was - is;
            if (was > is) taken = man;
        }
        // The side that moved keeps its count (a promoted pawn becomes
        // another man); the side that lost a man is one short.
        if (lost == 1 && taken) return taken;
    }
    return 0;
}

std::optional<TSquare> CursorSquareForMove(const std::string& san, const std::string& boardBefore,
                                           int halfMoveCountAfter) {
    if (san.find("O-O") != std::string::npos) {
        const char king = halfMoveCountAfter % 2 == 1 ? 'K' : 'k';
        const auto at = boardBefore.find(king);
        if (at == std::string::npos || boardBefore.size() != 64) return std::nullopt;
        // find counts from 0 and square indexes from 1: a white king at text position 60 gives
        // index 61, which is e1.
        return SquareOfIndex(int(at) + 1);
    }
    // Cuts the text back to its last rank digit, which ends the destination square: "exd8=Q+"
    // becomes "exd8", and its last two characters give d8.
    std::string t = san;
    while (!t.empty() && !(t.back() >= '1' && t.back() <= '8')) t.pop_back();
    if (t.size() < 2) return std::nullopt;
    return ParseSquare(t.substr(t.size() - 2));
}

bool IsPromotion(const std::string& board, const std::string& move, int halfMoveCount) {
    // Both the from-square and move[3] are read below, so four characters are the least that will
    // do.
    if (move.size() < 4) return false;
    const auto from = ParseSquare(std::string_view(move).substr(0, 2));
    if (!from) return false;
    // An even count of half moves means White is to move, as at the start with 0.
    const bool white = halfMoveCount % 2 == 0;
    return ManAt(board, *from) == (white ? 'P' : 'p') && move[3] == (white ? '8' : '1');
}

std::string BuildFen(const std::string& board, bool whiteFirst) {
    std::string fen;
    // The board text already runs from rank 8 down, as a FEN does, so the rows are copied in
    // order. A run of empty squares becomes its count: "....P..." is written "4P3".
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int col = 0; col < 8; ++col) {
            const char c = board[std::size_t(row * 8 + col)];
            if (c == '.') {
                ++empty;
                continue;
            }
            if (empty) fen += char('0' + empty);
            empty = 0;
            fen += c;
        }
        if (empty) fen += char('0' + empty);
        if (row < 7) fen += '/';
    }
    return fen + (whiteFirst ? " w " : " b ") + "- - 0 0";
}

std::optional<int> NextOccupiedIndex(const std::string& board, int from, int step) {
    int index = from;
    // With a step of 1 or -1, 64 tries visit each square once and come to `from` last, so a lone
    // man standing there is found again.
    for (int i = 0; i < 64; ++i) {
        index += step;
        if (index > 64) index = 1;
        if (index < 1) index = 64;
        if (board[std::size_t(index - 1)] != '.') return index;
    }
    return std::nullopt;
}

std::optional<int> FindPieceIndex(const std::string& board, char man, int from) {
    int index = from;
    for (int i = 0; i < 64; ++i) {
        // Wraps without a test: 64 % 64 + 1 is 1. Starting from 0 also begins at index 1.
        index = index % 64 + 1;
        if (board[std::size_t(index - 1)] == man) return index;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- queries

const TQueryInfo& QueryInfo(TQuery q) {
    static const TQueryInfo none{"", "", "", false, false};
    // The rows must stay in the order of TQuery after None, since the query's number less one
    // picks the row: CanCapture is 1 and takes row 0. Being static, they can be returned by
    // reference.
    static const TQueryInfo infos[] = {
        {"Can capture ", "This man cannot capture any enemy men.", "There is no man on this square.", true, false},
        {"Can be captured by ", "This man is not threatened by an enemy man.", "There is no man on this square.",
         true, false},
        {"Protected by ", "Not protected by a friendly man.", "The square must be empty. Use \"F\" 5 instead.", false,
         true},
        {"Attacked by ", "This square is not attacked by an enemy man.",
         "The square must be empty.  Use \"F\" 5 instead.", false, true},
        {"Protected by ", "Not protected by a friendly man.", "The square must be occupied. Use \"F\" 4 instead.",
         true, true},
        {"Attacked by ", "This square is not attacked by an enemy man.",
         "The square must be occupied.  Use \"F\" 4 instead.", true, true},
    };
    if (q == TQuery::None) return none;
    return infos[int(q) - 1];
}

std::vector<TQueryEntry> RunQuery(const std::string& board, TQuery q, TSquare sq, bool whiteToMove) {
    const char man = ManAt(board, sq);
    const bool manIsWhite = IsWhiteMan(man);
    switch (q) {
    case TQuery::CanCapture: return Captures(board, sq);
    // These two give the same list and differ only in the texts QueryInfo holds for them.
    case TQuery::ThreatenedBy:
    case TQuery::AttackedMan: return Attackers(board, sq, !manIsWhite);
    // A man's protectors are the men of its own colour that attack its square; Attackers never
    // looks at who stands there.
    case TQuery::ProtectedMan: return Attackers(board, sq, manIsWhite);
    // An empty square has no man to tell friend from enemy, so the side to move counts as the
    // friendly one.
    case TQuery::ProtectedSquare: return Attackers(board, sq, whiteToMove);
    case TQuery::AttackedSquare: return Attackers(board, sq, !whiteToMove);
    case TQuery::None: break;
    }
    return {};
}

std::string QueryAnswer(TQuery q, const TQueryEntry& e) {
    return std::string(QueryInfo(q).opening) + ColourWord(e.man) + PieceWord(e.man) + "on " +
           SquareName(e.square.file, e.square.rank);
}

// ----------------------------------------------------------- preset editor

std::string PresetPlacementRefusal(const std::string& board, char man, TSquare square) {
    const bool white = IsWhiteMan(man);
    const std::string colour = white ? "white" : "black";
    int men = 0, kings = 0;
    for (char c : board) {
        // With '.' skipped first, a man that is not white must be black; without that, empty
        // squares would count as black men.
        if (c == '.' || IsWhiteMan(c) != white) continue;
        ++men;
        kings += Kind(c) == 'k';
    }
    // Asked before the count of men, so a second king gets this answer even when the colour
    // already has 16. The man to be placed must not be on the board yet, or it counts against
    // itself.
    if (Kind(man) == 'k' && kings > 0) return "There is already a " + colour + " king on the board.";
    if (men >= 16) return "There are already 16 " + colour + " men on the board.";
    if (Kind(man) == 'p' && (square.rank == 0 || square.rank == 7))
        return "A pawn cannot stand on the first or the last rank.";
    return "";
}

std::string PresetPlayRefusal(const std::string& board, bool whiteFirst) {
    int white = 0, black = 0;
    for (char c : board) {
        white += c == 'K';
        black += c == 'k';
    }
    if (white != 1 || black != 1) return kMinimumPositionText;
    chess::TChessPosition p;
    bool whiteToMove = true;
    if (!chess::ReadFen(p, BuildFen(board, whiteFirst), whiteToMove)) return kMinimumPositionText;
    // The side that is not to move may not stand in check, because its king could then be taken at
    // once. The side to move may be in check.
    const int idle = whiteFirst ? chess::kBlack : chess::kWhite;
    if (chess::InCheck(p, idle))
        return whiteFirst ? "The black king is in check, but White is to move. You cannot play this position."
                          : "The white king is in check, but Black is to move. You cannot play this position.";
    return "";
}

}  // namespace korvane::kingside
