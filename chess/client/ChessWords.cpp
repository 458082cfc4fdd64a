/*
 * Builds the sentences the program speaks about squares, men, moves and the state of a game. The
 * functions keep no state and return a new string made from their arguments, so they can be called
 * in any order. PieceWord is the shared vocabulary for moves, promotions and captured men.
 * LastMovesText hands its entries to SanToSpeech, which reads a move letter by letter and looks up
 * to two characters ahead to choose its linking words.
 */
#include "ChessWords.h"

#include <cctype>

namespace korvane::kingside {

namespace {
bool IsFileLetter(char c) { return c >= 'a' && c <= 'h'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

// File 4 and rank 3 give the letter e and the digit 4. Both numbers must lie in 0 to 7, since they
// are simply added to 'a' and '1'.
std::string SquareName(int file, int rank) {
    std::string s = "\"";
    s += char('a' + file);
    s += "\" ";
    s += char('1' + rank);
    return s;
}

std::string ColourWord(char man) {
    if (man >= 'A' && man <= 'Z') return "white ";
    if (man >= 'a' && man <= 'z') return "black ";
    return "unknown color ";
}

std::string PieceWord(char man) {
    // std::tolower needs a value that an unsigned char can hold, so a negative char is converted
    // first.
    switch (std::tolower(static_cast<unsigned char>(man))) {
    case 'k': return "king ";
    case 'q': return "queen ";
    case 'r': return "rook ";
    case 'b': return "bishop ";
    case 'n': return "knight ";
    case 'p': return "pawn ";
    default: return "no piece ";
    }
}

std::string SquareContents(char man) {
    switch (man) {
    case '.': return "Empty square.";
    case 'K': return "White king.";
    case 'Q': return "White queen.";
    case 'R': return "White rook.";
    case 'B': return "White bishop.";
    case 'N': return "White knight.";
    case 'P': return "White pawn.";
    case 'k': return "Black king.";
    case 'q': return "Black queen.";
    case 'r': return "Black rook.";
    case 'b': return "Black bishop.";
    case 'n': return "Black knight.";
    case 'p': return "Black pawn.";
    default: return "Unknown";
    }
}

std::string SanToSpeech(std::string_view t) {
    std::string words;
    // Standard notation does not name the pawn, so a text that begins with a file letter gets the
    // word put in front: exd5 starts with "pawn on", e4 with "pawn to".
    if (!t.empty() && IsFileLetter(t[0])) words = t.size() > 1 && t[1] == 'x' ? "pawn on " : "pawn to ";
    const auto castles = [&](const char* side) {
        std::string s = side;
        if (t.find('+') != std::string_view::npos)
            s += "Check!";
        else if (t.find('#') != std::string_view::npos)
            s += "Checkmate!";
        return s;
    };
    // The long form has to be tested first, because O-O-O also contains O-O.
    if (t.find("O-O-O") != std::string_view::npos) return castles("Castles on the Queen side. ");
    if (t.find("O-O") != std::string_view::npos) return castles("Castles on the King side. ");
    const std::size_t n = t.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = t[i];
        const char next = i + 1 < n ? t[i + 1] : '\0';
        const char second = i + 2 < n ? t[i + 2] : '\0';
        if (c == '+') {
            words += ". Check!";
        } else if (c >= '1' && c <= '8') {
            words += c;
            words += ' ';
        } else if (c == '=') {
            if (i + 1 < n) words += "promoted to ";
        } else if (c == 'B' || c == 'N' || c == 'Q' || c == 'R') {
            words += PieceWord(c);
            // A piece letter in last place, or with one more sign after it, is a promotion piece
            // such as the Q in e8=Q or e8=Q+, and no square follows it.
            if (i + 1 >= n || i + 2 >= n || next == 'x') continue;
            // A second small letter means that the first names the file the piece comes from: Nbd7
            // becomes knight on b to d 7, while Nf3 becomes knight to f 3.
            words += IsLower(second) ? "on " : "to ";
        } else if (c == 'K' || c == 'P') {
            words += PieceWord(c);
            if (next == 'x') continue;
            words += IsLower(second) ? "on " : "to ";
        } else if (IsFileLetter(c)) {
            words += '"';
            words += c;
            words += "\" ";
            if (IsFileLetter(next)) words += "to ";
        } else if (c == 'x') {
            words += "takes ";
        }
    }
    return words;
}

std::string MoveToSpeakString(std::string_view m) {
    const auto square = [&](std::size_t at) {
        std::string s = "\"";
        s += m[at];
        s += "\" ";
        s += m[at + 1];
        return s;
    };
    if (m.size() == 4) return square(0) + " " + square(2);
    // A promotion: the squares and the piece.
    if (m.size() == 5) return square(0) + " " + square(2) + " " + PieceWord(m[4]);
    return "Invalid move string in function Move To Speak String!!";
}

std::string SkillLevelName(int skill) {
    if (skill <= 600) return "Beginner";
    if (skill <= 1000) return "Novice";
    if (skill <= 1400) return "Intermediate";
    if (skill <= 1900) return "Advanced";
    return "Expert";
}

std::string CapturedPiecesText(const std::string& opening, const std::string& men, bool byOrder) {
    std::string t = opening;
    if (men.empty()) return t + "nothing.";
    if (byOrder) {
        for (std::size_t i = 0; i < men.size(); ++i) t += PieceWord(men[i]) + (i + 1 < men.size() ? ", " : ".");
        return t;
    }
    static const struct {
        char kind;
        const char* one;
        const char* many;
    } kinds[] = {{'q', "one queen. ", " queens. "},
                 {'r', "one rook. ", " rooks. "},
                 {'n', "one knight. ", " knights. "},
                 {'b', "one bishop. ", " bishops. "},
                 {'p', "one pawn. ", " pawns. "}};
    for (const auto& k : kinds) {
        int count = 0;
        // Both colours count alike, so the men "ppQ" give "one queen. 2 pawns. ".
        for (char c : men) count += std::tolower(static_cast<unsigned char>(c)) == k.kind;
        if (count == 1) t += k.one;
        if (count > 1) t += std::to_string(count) + k.many;
    }
    return t;
}

std::string LastMovesText(const std::vector<std::string>& texts) {
    const int n = static_cast<int>(texts.size());
    // Entries count from 1 and White has the odd ones. With five texts the pair is Black's move (5
    // - 1) / 2 = 2 and White's move (5 + 1) / 2 = 3; with four it is both halves of move 2.
    const auto words = [&](int entry) { return SanToSpeech(texts[entry - 1]); };
    if (n == 0) return "No-one has yet moved.";
    if (n == 1) return "Move 1, White. " + words(1);
    if (n % 2 == 1)
        return "Move " + std::to_string((n - 1) / 2) + ", Black. " + words(n - 1) + ". Move " +
               std::to_string((n + 1) / 2) + ", White. " + words(n);
    return "Move " + std::to_string(n / 2) + ", White. " + words(n - 1) + ". Black. " + words(n);
}

}  // namespace korvane::kingside
