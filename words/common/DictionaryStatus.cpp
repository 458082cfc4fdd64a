/*
 * Pairs each outcome of loading a word list with the message for the player, so callers can test
 * the kind and speak the text.
 */
#include "DictionaryStatus.h"

namespace korvane::words {

DictionaryStatus DictionaryReady() { return {}; }

DictionaryStatus DictionaryMissing(std::string_view fileName) {
    return {DictionaryStatus::Kind::Missing, "Cannot find dictionary file Dictionary/" + std::string(fileName)};
}

DictionaryStatus DictionaryUnsuitable(std::string_view fileName) {
    return {DictionaryStatus::Kind::Unsuitable,
            "The dictionary file Dictionary/" + std::string(fileName) + " has no words that suit this game."};
}

DictionaryStatus CheckDictionary(std::string_view fileName, bool loaded, bool hasWords) {
    // Tested first, because a list that failed to load has no words either and would be called
    // unsuitable.
    if (!loaded) return DictionaryMissing(fileName);
    if (!hasWords) return DictionaryUnsuitable(fileName);
    return DictionaryReady();
}

}  // namespace korvane::words
