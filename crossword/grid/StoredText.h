// Checks on the texts the crossword programs keep in their options and
// saved games (a dictionary's path, a player's name), made before such a
// text is spoken or used: a damaged file must not have the voice read out
// bytes or the program open a file it never named. Plain C++, no Qt.
#pragma once

#include <cstddef>
#include <string>

namespace xword {

// True for text the programs write: UTF-8 (as a path from the system
// comes) without control characters (C0, DEL, C1).
inline bool PrintableText(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F) return false;
            ++i;
            continue;
        }
        // The length of the sequence and the smallest code point it may hold.
        std::size_t n = 0;
        char32_t cp = 0, least = 0;
        if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F, least = 0x80;
        else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F, least = 0x800;
        else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07, least = 0x10000;
        else return false;
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        if (cp >= 0x80 && cp <= 0x9F) return false;
        i += n;
    }
    return true;
}

// True for a stored file path the programs write: a full path ("/..."),
// printable as above.
inline bool StoredPathUsable(const std::string& path) {
    return !path.empty() && path.front() == '/' && PrintableText(path);
}

// The same for a path kept in a field of `capacity` bytes. An earlier
// version cut a longer path at the field's end, perhaps inside a character:
// a path that fills its field may end in a character's first bytes (its end
// names no file; the program's own file of that kind is taken instead).
inline bool StoredPathUsable(const std::string& path, std::size_t capacity) {
    if (path.size() >= capacity) {
        std::size_t lead = path.size();
        while (lead > 0 && path.size() - lead < 3 && (static_cast<unsigned char>(path[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            const auto c = static_cast<unsigned char>(path[lead - 1]);
            const std::size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
            if (n > path.size() - lead + 1) return StoredPathUsable(path.substr(0, lead - 1));
        }
    }
    return StoredPathUsable(path);
}

}  // namespace xword
