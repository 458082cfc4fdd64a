// The keyboard's layouts (its XKB groups, in the user's order), read by the
// key map for the letter of a key's place when the active layout writes
// another script.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct xkb_keymap;

namespace korvane {

class KeyboardLayouts {
public:
    // The X server's keyboard, read on Qt's own connection; nullptr where
    // there is no X connection (Wayland, offscreen) or no keymap.
    static std::unique_ptr<KeyboardLayouts> FromX11();
    // Layouts compiled from names as setxkbmap takes them ("ru,us", with
    // variants ",dvorak"); nullptr when they do not compile.
    static std::unique_ptr<KeyboardLayouts> FromNames(const std::string& layouts, const std::string& variants = {});
    // Calls `changed` whenever the X server says its keymap changed (an XKB
    // new-keyboard or map notify on Qt's connection: setxkbmap, a keyboard
    // plugged in, a keycode given other keysyms), from the main loop, from
    // the first call on; a later call only replaces the function. Nothing
    // where there is no X connection.
    static void WatchX11(std::function<void()> changed);

    ~KeyboardLayouts();
    KeyboardLayouts(const KeyboardLayouts&) = delete;
    KeyboardLayouts& operator=(const KeyboardLayouts&) = delete;

    // Where a keycode gives a keysym: the first layout that has it on that
    // key, preferring a Latin layout, at the lowest level it has it there;
    // layout -1 when none does (the keymap changed since it was read).
    struct Found {
        int layout = -1;
        int level = -1;
    };
    Found Find(std::uint32_t keycode, std::uint32_t keysym) const;

    // Whether a layout writes Latin letters: at least half of the US letter
    // places give a Latin letter at its first level (Dvorak and AZERTY
    // do; Cyrillic, Greek, Hebrew and Arabic layouts give none).
    bool IsLatin(int layout) const;

    // 'A' .. 'Z': the first layout, in the user's order, that gives a Latin
    // letter at a keycode's first level; 0 when none does.
    char LatinLetterAt(std::uint32_t keycode) const;

private:
    explicit KeyboardLayouts(xkb_keymap* keymap);
    xkb_keymap* keymap_;
    std::vector<bool> latin_;
};

// 'A' .. 'Z': the letter a US keyboard has at an X keycode (the native scan
// code under X, and under Wayland, where it is the kernel's code + 8); 0 for
// a key with no letter there.
char UsLetterAt(std::uint32_t keycode);

}  // namespace korvane
