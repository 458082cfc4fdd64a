// A TableVoice for model tests: every call as one line, in order.
#pragma once

#include <string>
#include <vector>

#include "Seats.h"

namespace korvane::tricks::testing {

class RecordingTableVoice : public TableVoice {
public:
    // "say: TEXT", "wait: TEXT", "stop", "sound: NAME".
    std::vector<std::string> events;

    void SayText(const std::string& text) override { events.push_back("say: " + text); }
    void SayTextAndWait(const std::string& text) override { events.push_back("wait: " + text); }
    void StopSpeech() override { events.push_back("stop"); }
    void PlaySound(std::string_view wave) override { events.push_back("sound: " + std::string(wave)); }

    // The texts alone (said or waited for), in order.
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const std::string& e : events) {
            if (e.rfind("say: ", 0) == 0 || e.rfind("wait: ", 0) == 0) t.push_back(e.substr(e.find(' ') + 1));
        }
        return t;
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> s;
        for (const std::string& e : events)
            if (e.rfind("sound: ", 0) == 0) s.push_back(e.substr(7));
        return s;
    }
    bool said(const std::string& text) const {
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }
    void clear() { events.clear(); }
};

}  // namespace korvane::tricks::testing
