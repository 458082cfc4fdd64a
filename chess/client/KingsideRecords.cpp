#include "KingsideRecords.h"

#include <algorithm>
#include <cctype>

#include "Chess.h"
#include "MoveGen.h"
#include "Position.h"
#include "platform/Counts.h"
#include "platform/TextUtil.h"

namespace korvane::kingside {

namespace {

// Options record offsets.
constexpr std::size_t oLight = 4, oDark = 8, oBack = 12, oComputerPlays = 16, oSkill = 20, oResign = 24,
                      oHash = 28, oGameMode = 32, oWindowState = 33;

// Saved game offsets.
constexpr std::size_t oFen = 0, oMoveTexts = 71, oHalfMoves = 26072, oCapturedBlack = 26076,
                      oCapturedWhite = 26097, oOptions = 26120, oGameType = 26160;
constexpr std::size_t kMoveTextField = TGameRecord::kMoveTextLength + 1;

constexpr std::uint32_t kColourMask = 0x00FFFFFF;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool CapturedValid(const std::string& men, const std::string& allowed) {
    return std::all_of(men.begin(), men.end(), [&](char c) { return allowed.find(c) != std::string::npos; });
}

// A move as the engine names it (SAN, or its coordinates): visible
// characters, no blank, nothing that is no letter of print.
bool MoveTextPrintable(const std::string& text) {
    return korvane::PrintableAscii(text) && text.find(' ') == std::string::npos;
}

// The half-move clock and the move number at the end of a saved position
// as the engine writes them: the clock counts the half-moves since the
// last capture or pawn move, the move number the half-moves the engine has
// played since its position was set up (h: the number is h / 2 + 1). Those
// half-moves are all recorded in the game's move texts (`recorded`), and
// the clock counts no more of them. The field's capacity may have cut the
// text's end: then the last number may be cut short or missing.
bool FenCountsPossible(const std::string& fen, int recorded) {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < fen.size();) {
        while (i < fen.size() && fen[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < fen.size() && fen[i] != ' ') ++i;
        if (i > start) fields.push_back(fen.substr(start, i - start));
    }
    const bool cut = fen.size() >= TGameRecord::kFenLength;
    if (fields.size() > 6 || (fields.size() < 6 && !cut)) return false;
    // -1: not there; false for anything but a whole number.
    std::int64_t number[2] = {-1, -1};
    for (std::size_t k = 0; k < 2; ++k) {
        if (4 + k >= fields.size()) continue;
        const std::string& f = fields[4 + k];
        if (f.size() > 7 || !std::all_of(f.begin(), f.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        number[k] = std::stoll(f);
    }
    const std::int64_t clock = number[0], move = number[1];
    if (clock > recorded || move == 0 || (move > 0 && 2 * (move - 1) > recorded)) return false;
    // Both numbers whole: the clock within the half-moves the number stands for.
    const bool whole = move > 0 && !cut;
    return !whole || clock <= 2 * move - 1;
}

}  // namespace

// ---------------------------------------------------------------- options

RecordBuffer TChessOptions::write() const {
    RecordBuffer b(kSize);
    WriteRecordShellFields(b, kShellFields, *this);
    b.setColor(oLight, LightColour);
    b.setColor(oDark, DarkColour);
    b.setColor(oBack, BackColour);
    b.setByte(oComputerPlays, ComputerPlays);
    b.setInteger(oSkill, SkillLevel);
    b.setInteger(oResign, ResignThreshold);
    b.setInteger(oHash, HashSize);
    b.setByte(oGameMode, GameMode);
    b.setByte(oWindowState, WindowState);
    return b;
}

TChessOptions TChessOptions::read(const RecordBuffer& b) {
    TChessOptions o;
    ReadRecordShellFields(b, kShellFields, o);
    o.LightColour = b.getColor(oLight) & kColourMask;
    o.DarkColour = b.getColor(oDark) & kColourMask;
    o.BackColour = b.getColor(oBack) & kColourMask;
    if (b.getByte(oComputerPlays) <= cpBlack) o.ComputerPlays = b.getByte(oComputerPlays);
    if (InRange(b.getInteger(oSkill), kMinSkill, kMaxSkill)) o.SkillLevel = b.getInteger(oSkill);
    o.ResignThreshold = b.getInteger(oResign);
    o.HashSize = b.getInteger(oHash);
    if (InRange(b.getByte(oGameMode), 1, 3)) o.GameMode = b.getByte(oGameMode);
    if (b.getByte(oWindowState) <= 2) o.WindowState = b.getByte(oWindowState);
    return o;
}

bool TChessOptions::Valid(const RecordBuffer& b) {
    if (b.size() != kSize) return false;
    // The shell's switches and rate (the record keeps no window size).
    if (!ShellFieldsReadable(b, kShellFields, WindowLimits{})) return false;
    // The colours come from the colour dialog: red, green and blue alone.
    for (std::size_t at : {oLight, oDark, oBack})
        if ((b.getColor(at) & ~kColourMask) != 0) return false;
    return b.getByte(oComputerPlays) <= cpBlack && InRange(b.getInteger(oSkill), kMinSkill, kMaxSkill) &&
           InRange(b.getByte(oGameMode), 1, 3) && b.getByte(oWindowState) <= 2;
}

// ------------------------------------------------------------- game record

void TGameRecord::AddMoveText(const std::string& text) { MoveTexts.push_back(text.substr(0, kMoveTextLength)); }

void TGameRecord::AppendMoveText(const std::string& text) {
    if (HalfMoveCount() % 2 == 1) MoveTexts.emplace_back();
    AddMoveText(text);
}

void TGameRecord::Clear() {
    MoveTexts.clear();
    CapturedBlack.clear();
    CapturedWhite.clear();
}

std::optional<RecordBuffer> TGameRecord::write() const {
    if (MoveTexts.size() > kMaxMoveTexts) return std::nullopt;
    RecordBuffer b(kSize);
    b.setShortString(oFen, kFenLength, SavedFen.substr(0, kFenLength));
    for (std::size_t i = 0; i < MoveTexts.size(); ++i)
        b.setShortString(oMoveTexts + i * kMoveTextField, kMoveTextLength, MoveTexts[i]);
    b.setInteger(oHalfMoves, HalfMoveCount());
    b.setShortString(oCapturedBlack, kCapturedLength, CapturedBlack.substr(0, kCapturedLength));
    b.setShortString(oCapturedWhite, kCapturedLength, CapturedWhite.substr(0, kCapturedLength));
    b.setBytes(oOptions, OptionsCopy.bytes().data(), TChessOptions::kSize);
    b.setByte(oGameType, GameType);
    return b;
}

std::optional<TGameRecord> TGameRecord::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    const int count = b.getInteger(oHalfMoves);
    if (!InRange(count, 0, int(kMaxMoveTexts))) return std::nullopt;
    if (!b.shortStringValid(oFen, kFenLength) || !b.shortStringValid(oCapturedBlack, kCapturedLength) ||
        !b.shortStringValid(oCapturedWhite, kCapturedLength))
        return std::nullopt;
    TGameRecord g;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = oMoveTexts + std::size_t(i) * kMoveTextField;
        if (!b.shortStringValid(at, kMoveTextLength)) return std::nullopt;
        g.MoveTexts.push_back(b.getShortString(at, kMoveTextLength));
        if (!MoveTextPrintable(g.MoveTexts.back())) return std::nullopt;
    }
    g.SavedFen = b.getShortString(oFen, kFenLength);
    g.CapturedBlack = b.getShortString(oCapturedBlack, kCapturedLength);
    g.CapturedWhite = b.getShortString(oCapturedWhite, kCapturedLength);
    if (!CapturedValid(g.CapturedBlack, "qrbnp") || !CapturedValid(g.CapturedWhite, "QRBNP")) return std::nullopt;
    std::vector<std::uint8_t> options(TChessOptions::kSize);
    b.getBytes(oOptions, options.data(), options.size());
    g.OptionsCopy = RecordBuffer(std::move(options));
    if (!TChessOptions::Valid(g.OptionsCopy)) return std::nullopt;
    // A game is saved on the player's turn: against the computer the side
    // to move (White after an even count) is the player's.
    const std::uint8_t computer = TChessOptions::read(g.OptionsCopy).ComputerPlays;
    if ((computer == cpBlack && count % 2 != 0) || (computer == cpWhite && count % 2 != 1)) return std::nullopt;
    g.GameType = b.getByte(oGameType);
    if (g.GameType != gt_New && g.GameType != gt_Preset) return std::nullopt;
    const auto playable = chess::PlayableFen(g.SavedFen);
    if (!playable || !FenCountsPossible(g.SavedFen, count)) return std::nullopt;
    chess::TChessPosition position;
    bool whiteToMove = true;
    chess::ReadFen(position, *playable, whiteToMove);
    if (!HistoryPossible(g, chess::BoardToString(position), whiteToMove)) return std::nullopt;
    // A game that has ended (checkmate, stalemate) is not saved: the side to
    // move has a move.
    if (chess::CountLegalMoves(position, whiteToMove ? chess::kWhite : chess::kBlack) <= 0) return std::nullopt;
    g.SavedFen = *playable;
    return g;
}

bool HistoryPossible(const TGameRecord& g, const std::string& board, bool whiteToMove) {
    const int count = g.HalfMoveCount();
    // An odd count: White has just moved (or Black began), Black is to move.
    if (whiteToMove != (count % 2 == 0)) return false;
    for (int i = 0; i < count; ++i) {
        const std::string& text = g.MoveTexts[std::size_t(i)];
        // Results and resignations end a game; a game in progress has none.
        if (text.empty() || text[0] == '#' || text == "Resigns") return false;
        if (text == "-" && !(i == 0 && g.GameType == gt_Preset)) return false;
    }
    const int whiteMoves = (count + 1) / 2, blackMoves = count / 2;
    const bool fromInitial = g.GameType == gt_New;
    for (const bool white : {true, false}) {
        // The men of one colour: on the board (lower-case letters), and
        // taken from it by the other side.
        const auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
        std::string onBoard, taken;
        for (char c : board)
            if (c != '.' && bool(std::isupper(static_cast<unsigned char>(c))) == white) onBoard += lower(c);
        for (char c : white ? g.CapturedWhite : g.CapturedBlack) taken += lower(c);
        const int men = int(onBoard.size()), lost = int(taken.size());
        const int opponentMoves = white ? blackMoves : whiteMoves;
        if (men + lost > 16 || lost > opponentMoves) return false;
        if (!fromInitial) continue;
        if (16 - men > opponentMoves) return false;
        const auto both = [&](char kind) {
            return int(std::count(onBoard.begin(), onBoard.end(), kind) + std::count(taken.begin(), taken.end(), kind));
        };
        int pawns = both('p');
        for (const auto& [kind, first] : {std::pair{'q', 1}, {'r', 2}, {'b', 2}, {'n', 2}})
            pawns += std::max(0, both(kind) - first);
        if (pawns > 8) return false;
    }
    return true;
}

// -------------------------------------------------------------- statistics

RecordBuffer TChessStatistics::write() const {
    RecordBuffer b(kSize);
    b.setInteger(0, PlayedAsWhite);
    b.setInteger(4, PlayedAsBlack);
    b.setInteger(8, WonAsWhite);
    b.setInteger(12, WonAsBlack);
    return b;
}

std::optional<TChessStatistics> TChessStatistics::read(const RecordBuffer& b) {
    if (b.size() != kSize) return std::nullopt;
    TChessStatistics s;
    s.PlayedAsWhite = b.getInteger(0);
    s.PlayedAsBlack = b.getInteger(4);
    s.WonAsWhite = b.getInteger(8);
    s.WonAsBlack = b.getInteger(12);
    if (!CountsReadable(s.PlayedAsWhite, s.PlayedAsBlack, s.WonAsWhite, s.WonAsBlack) ||
        !CountReadable(std::int64_t(s.PlayedAsWhite) + s.PlayedAsBlack) || s.WonAsWhite > s.PlayedAsWhite ||
        s.WonAsBlack > s.PlayedAsBlack)
        return std::nullopt;
    return s;
}

void CountGame(TChessStatistics& stats, int computerPlays, TGameOutcome outcome) {
    if (stats.Played() >= kMostCount) return;
    if (computerPlays == cpBlack) {
        AddCount(stats.PlayedAsWhite);
        if (outcome == TGameOutcome::WhiteWins || outcome == TGameOutcome::ComputerResigns) AddCount(stats.WonAsWhite);
    } else if (computerPlays == cpWhite) {
        AddCount(stats.PlayedAsBlack);
        if (outcome == TGameOutcome::BlackWins || outcome == TGameOutcome::ComputerResigns) AddCount(stats.WonAsBlack);
    }
}

std::string StatisticsSpeech(const TChessStatistics& s) {
    std::string t = "Your statistics against the computer are: Games played: " + std::to_string(s.Played()) +
                    ". Games won: " + std::to_string(s.Won());
    if (s.Played() > 0) t += ". Percentage games won: " + std::to_string(s.Percentage()) + " percent";
    t += ". Games played as white: " + std::to_string(s.PlayedAsWhite) +
         ". Games won as white: " + std::to_string(s.WonAsWhite) +
         ". Games played as black: " + std::to_string(s.PlayedAsBlack) +
         ". Games won as black: " + std::to_string(s.WonAsBlack) + ". Hit F7 again to re-set your statistics to zero.";
    return t;
}

// --------------------------------------------------------------- move list

std::vector<std::string> MoveListLines(const std::vector<std::string>& texts) {
    std::vector<std::string> lines;
    std::string line;
    const std::size_t n = texts.size();
    for (std::size_t i = 1; i <= n; ++i) {
        const std::string& text = texts[i - 1];
        if (i == n && !text.empty() && text[0] == '#') {
            lines.push_back(text.substr(1));
            return lines;
        }
        if (i % 2 == 1) {
            std::string number = std::to_string((i + 1) / 2);
            if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
            line = number + ". " + text;
        } else {
            const int pad = 8 - int(texts[i - 2].size());
            if (pad > 0) line.append(std::size_t(pad), ' ');
            line += text;
            lines.push_back(line);
            line.clear();
        }
    }
    if (n % 2 == 1) lines.push_back(line);
    return lines;
}

std::string MoveListFileText(const std::string& dateLine, int computerPlays, const std::vector<std::string>& lines) {
    std::string t = dateLine + "\n";
    if (computerPlays == cpBlack) t += "  You played WHITE\nComputer played BLACK\n";
    if (computerPlays == cpWhite) t += "Computer played WHITE\n  You played BLACK\n";
    t += "     WHITE   BLACK\n";
    for (const std::string& l : lines) t += l + "\n";
    return t;
}

}  // namespace korvane::kingside
