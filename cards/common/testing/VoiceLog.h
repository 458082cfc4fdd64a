// A TableVoice for model tests: one line per call, "say: TEXT",
// "wait: TEXT", "sound: 3", "sound+wait: 3", "or-say: 3 TEXT", "stop".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "TableVoice.h"

namespace korvane::cards::testing {

class VoiceLog : public TableVoice {
public:
    std::vector<std::string> lines;
    bool verbose = true;

    void Say(const std::string& t) override { lines.push_back("say: " + t); }
    void SayAndWait(const std::string& t) override { lines.push_back("wait: " + t); }
    void Sound(int i) override { lines.push_back("sound: " + std::to_string(i)); }
    void SoundAndWait(int i) override { lines.push_back("sound+wait: " + std::to_string(i)); }
    void SoundOrSayAndWait(int i, const std::string& t) override {
        lines.push_back("or-say: " + std::to_string(i) + " " + t);
    }
    bool Verbose() const override { return verbose; }
    void StopSpeech() override { lines.push_back("stop"); }

    // The lines so far, and a fresh log.
    std::vector<std::string> take() { return std::exchange(lines, {}); }
    // The texts alone (said or said and waited for), and a fresh log.
    std::vector<std::string> said() {
        std::vector<std::string> t;
        for (const auto& l : take())
            if (l.rfind("say: ", 0) == 0 || l.rfind("wait: ", 0) == 0) t.push_back(l.substr(l.find(": ") + 2));
        return t;
    }
    // The last text said, or "".
    std::string last() const {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("say: ", 0) == 0 || it->rfind("wait: ", 0) == 0) return it->substr(it->find(": ") + 2);
        return {};
    }
    // The texts so far (said or said and waited for), the log kept.
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& l : lines)
            if (l.rfind("say: ", 0) == 0 || l.rfind("wait: ", 0) == 0) t.push_back(l.substr(l.find(": ") + 2));
        return t;
    }
    // The sounds played so far (their indices), the log kept.
    std::vector<int> sounds() const {
        std::vector<int> s;
        for (const auto& l : lines)
            if (l.rfind("sound: ", 0) == 0) s.push_back(std::stoi(l.substr(7)));
        return s;
    }
    bool has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
};

}  // namespace korvane::cards::testing
