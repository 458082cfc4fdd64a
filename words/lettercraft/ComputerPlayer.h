// The word builder's computer player: its own dictionary (a share of the
// full list by skill level), its turn start (claim, full board or a
// letter), the letter it plays toward a target word, its challenge when no
// word fits, and the word it names when challenged. Every routine can write
// a trace through ComputerTrace (the debug mode's log and lists).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Random.h"
#include "WordBuilder.h"

namespace korvane::lettercraft {

enum class DebugList { Possible, Test, Control };

// What the debug mode sees of the computer's thinking. The default does
// nothing; the player calls it only while enabled() is true.
class ComputerTrace {
public:
    virtual ~ComputerTrace() = default;
    virtual bool enabled() const { return false; }
    // One trace line ("Entering ComputerPlayLetter").
    virtual void Line(const std::string& message) { (void)message; }
    // A working list after an extract routine or a removal; `counted`
    // tells whether its count label is set too.
    virtual void ListShown(DebugList list, const std::vector<std::string>& words, bool counted) {
        (void)list, (void)words, (void)counted;
    }
    // The test words' count after RemoveTestWords.
    virtual void TestCountShown(std::size_t count) { (void)count; }
};

enum class TurnStart { Claim, BoardFull, PlayLetter };

struct ComputerMove {
    enum Kind { Letter, Challenge, NoMove } kind = NoMove;
    char letter = 0;
    int square = 0;
    bool towardTarget = false;  // false for the first letter of a round
    std::string target;         // the target word (towardTarget only)
    bool claim = false;         // the new partial word is claimed at once
};

class ComputerPlayer {
public:
    explicit ComputerPlayer(Random& rng) : rng_(rng) {}

    void setTrace(ComputerTrace* trace) { trace_ = trace ? trace : &none_; }

    // The computer's share of the full list: the first rnd(3) words are
    // skipped, then every index the skill keeps.
    void BuildComputerDictionary(const words::SortedWordList& full, int skill);
    const std::vector<std::string>& Dictionary() const { return dictionary_; }
    bool Knows(std::string_view word) const;

    // The start of the computer's turn on the game's board.
    TurnStart StartComputerTurn(const TGameRecord& g);
    // The computer's letter (written into the board, ActiveSquare and
    // WordInMind set) or its challenge (WordInMind emptied).
    ComputerMove ComputerPlayLetter(TGameRecord& g);
    // The word the computer names when a person challenges it: at
    // Advanced the longest word holding the partial word, else the target.
    void AnswerChallenge(TGameRecord& g);

    // The steps, public for tests and the debug mode.
    void ExtractPossibleWords(const TGameRecord& g, const std::string& partial);
    void ExtractFixedTestWords(std::size_t length);
    void ExtractTestWords(std::size_t length, int skill);
    void ExtractControlWords(std::size_t length);
    void RemoveTestWords(std::size_t partialLength);
    std::string FindWordOfAppropriateLength(const std::string& partial, int skill);
    // The letter and the square it goes on, toward the target.
    std::pair<char, int> WorkOutWhichLetterToPlay(const TGameRecord& g, const std::string& partial,
                                                  const std::string& target);
    std::string FindLongestPossibleWord(const TGameRecord& g, const std::string& partial);

    const std::vector<std::string>& PossibleWords() const { return possible_; }
    const std::vector<std::string>& TestWords() const { return test_; }
    const std::vector<std::string>& ControlWords() const { return control_; }

private:
    // The only entry of a one-entry list, else the entry at rnd(count).
    const std::string& RandomEntry(const std::vector<std::string>& list);
    void Enter(const char* routine);
    void Leave(const char* routine, int exit = 0);
    void Show(DebugList list, const std::vector<std::string>& words, bool counted = true);

    Random& rng_;
    ComputerTrace none_;
    ComputerTrace* trace_ = &none_;
    std::vector<std::string> dictionary_;
    std::vector<std::string> possible_, test_, control_;
};

}  // namespace korvane::lettercraft
