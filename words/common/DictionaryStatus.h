// What a word game says when its word list cannot be used. The game speaks
// the message (and shows it in a message box where it has one) and starts
// no game; nothing here talks to the player itself.
#pragma once

#include <string>
#include <string_view>

namespace korvane::words {

struct DictionaryStatus {
    enum class Kind { Ready, Missing, Unsuitable };
    Kind kind = Kind::Ready;
    std::string message;  // empty when ready

    bool ok() const { return kind == Kind::Ready; }
};

// fileName is the list's name in the Dictionary folder, e.g. "YOT.dic".
// Missing: the file cannot be found or read:
//   "Cannot find dictionary file Dictionary/<file>"
// Unsuitable: a bounded search of the list found nothing the game can use:
//   "The dictionary file Dictionary/<file> has no words that suit this game."
DictionaryStatus DictionaryReady();
DictionaryStatus DictionaryMissing(std::string_view fileName);
DictionaryStatus DictionaryUnsuitable(std::string_view fileName);

// The status after loading: Missing when the load failed, Unsuitable when it
// succeeded but left nothing to play with, else Ready.
DictionaryStatus CheckDictionary(std::string_view fileName, bool loaded, bool hasWords);

}  // namespace korvane::words
