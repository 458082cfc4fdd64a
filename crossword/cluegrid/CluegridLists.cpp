// The word and clue lists of the main window: filled from the grid's
// events and the player's letters, filtered to the words crossing one
// word, walked with the arrow keys, chosen by number; and the clue and
// word read aloud.
#include <QLabel>

#include "ClueText.h"
#include "CluegridForm.h"
#include "GridText.h"
#include "ListDialogs.h"
#include "GridWindow.h"
#include "XWordGridWidget.h"

namespace cluegrid {

using namespace korvane;

// It answers false until the grid window exists, so the three accessors below fall back to the
// across variables.
bool TfrmMain::Down() const { return frmGrid_ && frmGrid_->XWordGrid().Grid().Direction() == xword::xdrDown; }
// This and the next two accessors hand out references chosen by the grid's direction at the moment
// of the call. A reference taken before SetDirection goes on naming the old direction's variable,
// so code that changes direction picks by its own flag instead.
int& TfrmMain::RememberedIndex() { return Down() ? downIndex_ : acrossIndex_; }
bool& TfrmMain::Filtered() { return Down() ? downFiltered_ : acrossFiltered_; }
TClueFilter& TfrmMain::Filter() { return Down() ? downFilter_ : acrossFilter_; }

std::string TfrmMain::CurrentWord() const {
    const int i = lstWords->Selected();
    return lstWords->Has(i) ? lstWords->Text(i) : std::string();
}

std::string TfrmMain::CurrentClue() const {
    const int i = lstClues->Selected();
    return lstClues->Has(i) ? lstClues->Text(i) : std::string();
}

// ---------------------------------------------------------------- the grid's events

void TfrmMain::XWordGridAfterDirectionChange() {
    // In the other grid modes the label and the word list stay as they are. The label shows the
    // filter flag, so that flag must be settled before the direction is set.
    const xword::TXWordGrid& g = Grid();
    if (g.GridMode() == xword::xgmClue || g.GridMode() == xword::xgmSolve) {
        if (g.Direction() == xword::xdrDown) {
            lblDirection->setText(downFiltered_ ? "Down (filtered)" : "Down");
            FillWordList(xword::xdrDown);
        } else {
            lblDirection->setText(acrossFiltered_ ? "Across (filtered)" : "Across");
            FillWordList(xword::xdrAcross);
        }
    }
    lstClues->viewport()->update();
}

// Rebuilds the word list for one direction. Each item carries the word's index in the grid's whole
// list as its object, because its row differs from that index once a filter is on.
void TfrmMain::FillWordList(xword::TDirection direction) {
    xword::TXWordGrid& g = Grid();
    if (g.SolveContents().empty()) return;
    const bool down = direction == xword::xdrDown;
    const bool filtered = down ? downFiltered_ : acrossFiltered_;
    const TClueFilter& filter = down ? downFilter_ : acrossFilter_;
    int& index = down ? downIndex_ : acrossIndex_;
    const std::vector<std::string> words = ReadSolveWords(g.SolveContents(), g.Rows(), g.Cols(), down);
    lstWords->Clear();
    for (std::size_t i = 0; i < words.size(); ++i)
        if (!filtered || (i < filter.size() && filter.test(i))) lstWords->Add(words[i], static_cast<int>(i));
    // A filtered list can be shorter than the one the place was remembered in, so a place it lacks
    // goes back to the first row.
    if (filtered && !lstWords->Has(index)) index = 0;
    lstWords->Select(index);
    lstClues->Select(index);
    if (lstWords->Has(index)) g.SelectWord(lstWords->Object(index));
}

// Rebuilds the clue list with the same filter as FillWordList, so that a row means the same word
// in both lists and one index can select in both.
void TfrmMain::XWordGridAfterClueChange(const std::vector<std::string>& across, const std::vector<std::string>& down) {
    xword::TXWordGrid& g = Grid();
    if (g.GridMode() != xword::xgmSolve) return;
    const bool isDown = g.Direction() == xword::xdrDown;
    const std::vector<std::string>& clues = isDown ? down : across;
    const bool filtered = isDown ? downFiltered_ : acrossFiltered_;
    const TClueFilter& filter = isDown ? downFilter_ : acrossFilter_;
    int& index = isDown ? downIndex_ : acrossIndex_;
    // A rebuilt list of the same direction keeps the clue that was chosen:
    // the chosen word is remembered by its index in the grid's list.
    const bool sameDirection = previousDirection_ == (isDown ? xword::xdrDown : xword::xdrAcross);
    // This has to be read before the list is cleared. With filtered rows holding words 2, 5 and 9
    // and index 1, the chosen word is 5; if the filter has just been dropped, the search below
    // finds word 5 again at row 5 of the whole list.
    const int chosenWord = sameDirection && lstClues->Has(index) ? lstClues->Object(index) : -1;
    lstClues->Clear();
    std::vector<std::string> items;
    std::vector<int> objects;
    for (std::size_t i = 0; i < clues.size(); ++i) {
        if (filtered && !(i < filter.size() && filter.test(i))) continue;
        items.push_back(clues[i]);
        objects.push_back(static_cast<int>(i));
    }
    MarkClueBlanks(items);
    for (std::size_t i = 0; i < items.size(); ++i) lstClues->Add(items[i], objects[i]);
    // A filtered list starts at its first row. An unfiltered one looks for the chosen word if the
    // direction is unchanged, and otherwise keeps the index remembered for that direction.
    if (filtered) {
        index = 0;
    } else if (sameDirection) {
        index = 0;
        for (int i = 0; i < lstClues->Count(); ++i)
            if (lstClues->Object(i) == chosenWord) index = i;
    }
    lstWords->Select(index);
    lstClues->Select(index);
    if (index != -1 && lstWords->Has(index)) g.SelectWord(lstWords->Object(index));
}

// ---------------------------------------------------------------- moving

void TfrmMain::SelectItem(int index) {
    // Stores the row for the current direction and moves both lists together. The grid's own
    // selection is left to the caller.
    RememberedIndex() = index;
    lstWords->Select(index);
    lstClues->Select(index);
}

void TfrmMain::StepToNextClue() {
    const int n = lstWords->Count();
    if (n == 0) return;
    const int i = RememberedIndex() + 1;
    // Wraps round: with five words, row 4 steps to 5, which becomes row 0.
    SelectItem(i >= n ? 0 : i);
}

void TfrmMain::StepToPreviousClue() {
    const int n = lstWords->Count();
    if (n == 0) return;
    const int i = RememberedIndex() - 1;
    SelectItem(i < 0 ? n - 1 : i);
}

// Moves one clue on or back. With Alt alone it goes on to the next word that has an empty square,
// with Shift alone to the next partly solved one; other combinations take the single step.
void TfrmMain::MoveToClue(ShiftState shift, bool forward) {
    pnlFullClue->hide();
    if (lstWords->Count() == 0) return;
    if (!lstWords->Has(RememberedIndex())) SelectItem(0);
    const int start = RememberedIndex();
    // Kept before the first step, because the message after a full circle depends on whether the
    // starting word itself qualifies.
    const std::string startWord = CurrentWord();
    auto step = [&] { forward ? StepToNextClue() : StepToPreviousClue(); };
    // One step is taken before the searches below, as they stop on coming back to the start and
    // would otherwise end at once. A list of one word returns to its start here, so the searches
    // end immediately.
    step();
    const std::string dir = Down() ? "down" : "across";
    std::string message;
    if (shift == ssAlt) {
        while (RememberedIndex() != start && CurrentWord().find('.') == std::string::npos) step();
        if (RememberedIndex() == start)
            message = startWord.find('.') != std::string::npos ? "This is the only " + dir + " word not yet solved."
                                                                : "All the " + dir + " words have been solved.";
    } else if (shift == ssShift) {
        while (RememberedIndex() != start && !PartlySolved(CurrentWord())) step();
        if (RememberedIndex() == start)
            message = PartlySolved(startWord) ? "This is the only partially solved " + dir + " word."
                                              : "There are no partially solved " + dir + " words.";
    }
    // The grid is told only of the final word, not of those passed over on the way.
    Grid().SelectWord(lstWords->Object(RememberedIndex()));
    ReadCurrentItem(true, message);
    // The tick tells the player that the list being walked is a filtered one.
    if (Filtered()) PlaySoundEffect(wvTick);
}

// Reads the selected clue while its word has an empty square, else the
// clue's number (when asked) and the word. A message to say first goes in
// the same breath, so the reading does not cut it off.
void TfrmMain::ReadCurrentItem(bool withNumber, const std::string& before) {
    const std::string word = CurrentWord();
    const std::string clue = CurrentClue();
    std::string text;
    if (word.find('.') != std::string::npos)
        text = ClueReading(clue, Down());
    else if (withNumber)
        text = ClueNumberText(clue, Down()) + " " + WordReading(word, clue, Options.verboseOn());
    else
        text = WordReading(word, clue, Options.verboseOn());
    if (!before.empty()) text = before + " " + text;
    // With no words there is nothing to read, so only the message remains, and with no message
    // either nothing is said.
    if (lstWords->Count() == 0) text = before;
    if (!text.empty()) SayLatin1(text);
}

// ---------------------------------------------------------------- across and down

void TfrmMain::SelectDirection(bool down, ShiftState shift) {
    // Shows the across or down list, whole or, with Shift, filtered to the words crossing the
    // chosen one. The flag, filter and remembered index are all settled before SetDirection, since
    // the list handlers work from them.
    xword::TXWordGrid& g = Grid();
    const xword::TDirection other = down ? xword::xdrAcross : xword::xdrDown;
    // A filter is built from a word of the opposite direction, so a modified key is refused unless
    // that direction is on show.
    if (!shift.empty() && g.Direction() != other) {
        PlaySoundOrSay(wvIllegalAction, "Illegal action!");
        return;
    }
    bool& filtered = down ? downFiltered_ : acrossFiltered_;
    int& index = down ? downIndex_ : acrossIndex_;
    const bool filter = shift.has(ssShift);
    if (filtered && !filter && g.Direction() == other) {
        // The remembered place was in the filtered list, now out of sight: it
        // becomes the same word's place in the whole list. (A list on show
        // keeps its word when it is rebuilt.)
        const TClueFilter& set = down ? downFilter_ : acrossFilter_;
        int seen = 0;
        for (std::size_t w = 0; w < set.size(); ++w) {
            if (!set.test(w)) continue;
            // Counts the set bits until the remembered row is reached. With bits 2, 5 and 9 set
            // and index 1, word 2 is passed as row 0 and word 5 matches, so index becomes 5.
            if (seen++ == index) {
                index = static_cast<int>(w);
                break;
            }
        }
    }
    filtered = filter;
    if (filter) {
        // The grid still has the crossing direction here, so RememberedIndex gives the row of the
        // word to filter by, and its object gives the index in the whole list. It is -1 when no
        // word is chosen.
        const int crossing = lstWords->Has(RememberedIndex()) ? lstWords->Object(RememberedIndex()) : -1;
        (down ? downFilter_ : acrossFilter_) = BuildClueFilter(cellMap_, !down, crossing);
        if (Options.verboseOn()) SayTextAndWait(down ? "Down clues filtered." : "Across clues filtered.");
    }
    // Must be taken before the direction changes: XWordGridAfterClueChange compares it with the
    // new direction to decide whether to keep the chosen clue.
    previousDirection_ = g.Direction();
    g.SetDirection(down ? xword::xdrDown : xword::xdrAcross);
    if (lstWords->Has(index)) ReadCurrentItem(true);
}

// ---------------------------------------------------------------- go to

void TfrmMain::StartGoTo() {
    // Digits left from an earlier go to would otherwise run into the new number.
    goToNumber_.clear();
    goToDirection_ = 0;
    SetGameState(gs_GoTo);
}

void TfrmMain::GoToDigit(int key) {
    // The key code is added as a character, so callers must pass digit keys only; GoToClue later
    // converts the text to a number.
    goToNumber_ += static_cast<char>(key);
    SayText(QString::fromStdString("Go to " + goToNumber_ + "."));
}

void TfrmMain::GoToDirection(bool down) {
    // Without a digit the direction key does nothing and the state stays. This also keeps an empty
    // string from std::stoll, which would throw.
    if (goToNumber_.empty()) return;
    goToDirection_ = down ? 2 : 1;
    SayTextAndWait(QString::fromStdString("Go to " + goToNumber_ + (down ? " Down." : " Across.")));
    GoToClue();
}

void TfrmMain::GoToClue() {
    xword::TXWordGrid& g = Grid();
    const bool down = goToDirection_ == 2;
    // Digits beyond what a clue number can hold find nothing.
    const long long n = goToNumber_.size() > 9 ? -1 : std::stoll(goToNumber_);
    const std::vector<std::string>& list = down ? g.DownWords() : g.AcrossWords();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The number is read from the first three characters of the entry; entries without one
        // there are skipped.
        const auto number = xword::ParseInt(list[i].substr(0, 3));
        if (!number) continue;
        // Stopping here relies on the list being in rising order of clue number.
        if (*number > n) break;
        if (*number != n) continue;
        (down ? downFiltered_ : acrossFiltered_) = false;
        previousDirection_ = g.Direction();
        g.SetDirection(down ? xword::xdrDown : xword::xdrAcross);
        // Row i is a place in the whole list, which is why the filter was dropped above. The
        // direction must be set first too, as SelectItem stores the row under the current one.
        SelectItem(static_cast<int>(i));
        if (lstWords->Has(static_cast<int>(i))) g.SelectWord(lstWords->Object(static_cast<int>(i)));
        SetGameState(gs_Solving);
        // The number was already spoken by GoToDirection, so it is left out here.
        ReadCurrentItem(false);
        return;
    }
    // Nothing has been changed when the search fails, so direction, filter and chosen clue are as
    // before.
    SayText(QString::fromStdString("Clue " + goToNumber_ + (down ? " down does not exist." : " across does not exist.")));
    SetGameState(gs_Solving);
}

// ---------------------------------------------------------------- reading

void TfrmMain::ReadClue() {
    const std::string clue = CurrentClue();
    if (!clue.empty()) SayLatin1(ClueReading(clue, Down()));
}

// The reading also draws on the selected clue, so the word passed should be the selected one; the
// two spelling methods below work alike.
void TfrmMain::ReadWord(const std::string& word) {
    if (!word.empty()) SayLatin1(WordReading(word, CurrentClue(), Options.verboseOn()));
}

void TfrmMain::SpellWord(const std::string& word) {
    if (!word.empty()) SayLatin1(SpelledWord(word, CurrentClue(), Options.verboseOn()));
}

void TfrmMain::SpellWordPhonetically(const std::string& word) {
    if (!word.empty()) SayLatin1(PhoneticWord(word, CurrentClue(), Options.verboseOn(), profile().spell));
}

}  // namespace cluegrid
