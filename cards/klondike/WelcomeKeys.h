// Keys pressed before the welcome. The window takes keys as soon as it is
// shown, but the game is set up and greets only when its start timer fires:
// a key pressed before that (a player who knows the game presses N at once)
// is kept and handled right after the welcome, in the order pressed, as if
// it had been pressed then.
#pragma once

#include <utility>
#include <vector>

#include "platform/Keys.h"

namespace korvane::klondike {

class WelcomeKeys {
public:
    // Before the welcome: keeps the key and returns true.
    bool keep(const KeyEvent& key) {
        if (open_) return false;
        kept_.push_back(key);
        return true;
    }
    // The welcome has been spoken: from now on keys are handled as they
    // come, and the kept ones are handed to `handle` first.
    template <class Handle>
    void open(Handle handle) {
        open_ = true;
        std::vector<KeyEvent> keys = std::move(kept_);
        kept_.clear();
        for (const KeyEvent& key : keys) handle(key);
    }
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
    std::vector<KeyEvent> kept_;
};

}  // namespace korvane::klondike
