// From a key event (a Qt key release sent to the window) to the voice call:
// key translation, dispatch, the game-state lookup and the text built.
#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <array>

#include "ShellTesting.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

// speak keeps no text, only the number of calls and of UTF-16 units, and isSpeaking is false at
// any moment, so a benchmark never meets a busy voice.
class CountingVoice : public Voice {
public:
    void speak(const QString& text) override {
        ++calls;
        chars += text.size();
    }
    void stop() override {}
    bool isSpeaking() const override { return false; }
    QString kind() const override { return QStringLiteral("count"); }
    long calls = 0;
    long chars = 0;
};

enum GameState : std::uint8_t { gs_None, gs_PlayerPlay, gs_ChooseArm, gs_Count };

class BenchForm : public ShellWindow {
public:
    BenchForm() : ShellWindow("tallybones") {}
    void FormKeyUp(const KeyEvent& key) override {
        if (HandleCommonKey(key)) return;
        switch (state) {
        case gs_PlayerPlay:
            if (key.is(VK_SPACE)) {
                static const std::array<const char*, 4> arms = {"left", "right", "up", "down"};
                // The text changes with each hand: hand 9 picks names[2], names[1] and arms[1], so
                // "You play a two-one on the right arm of the layout." The remainders keep the
                // indexes in range even when the unsigned counter wraps.
                SayText(QStringLiteral("You play a %1-%2 on the %3 arm of the layout.")
                            .arg(names[hand % 7], names[(hand / 7) % 7], QLatin1String(arms[hand % 4])));
                ++hand;
                return;
            }
            break;
        default:
            break;
        }
        SayText(Options.verboseOn() ? "That key is not used in this state of the game." : "Not used.");
    }
    GameState state = gs_PlayerPlay;
    unsigned hand = 0;
    const std::array<QString, 7> names = {"blank", "one", "two", "three", "four", "five", "six"};
};

struct Fixture {
    Fixture() {
        EnsureApp();
        form = std::make_unique<BenchForm>();
        form->Start();
        // Installed after Start, so speech during the start is not counted; the cast in voice()
        // relies on this exact type.
        form->setVoice(std::make_unique<CountingVoice>());
    }
    CountingVoice& voice() { return static_cast<CountingVoice&>(form->voice()); }
    TempProgramFolder folder;
    std::unique_ptr<BenchForm> form;
};

// sendEvent delivers at once and returns after the handler has run, so the event can live on the
// stack and the loop times the whole path.
void sendRelease(BenchForm& form, int qtKey, Qt::KeyboardModifiers mods) {
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods);
    QCoreApplication::sendEvent(&form, &release);
}

void BM_KeyReleaseToSayText(benchmark::State& st) {
    Fixture f;
    for (auto _ : st) sendRelease(*f.form, Qt::Key_Space, Qt::NoModifier);
    // One extra or one missing speak call in the whole run is enough to fail it.
    if (f.voice().calls != long(st.iterations())) st.SkipWithError("the voice was not called once per key");
}
BENCHMARK(BM_KeyReleaseToSayText);

void BM_KeyReleaseToRepeatLastText(benchmark::State& st) {
    Fixture f;
    f.form->SayText("Your turn to play.");
    for (auto _ : st) sendRelease(*f.form, Qt::Key_F2, Qt::NoModifier);
}
BENCHMARK(BM_KeyReleaseToRepeatLastText);

void BM_KeyReleaseToToggleStatus(benchmark::State& st) {
    Fixture f;
    for (auto _ : st) {
        sendRelease(*f.form, Qt::Key_F9, Qt::ShiftModifier);  // the first press only speaks
        // Part of the timed loop; without it the next Shift+F9 would find the mark still set and
        // no longer be a first press.
        f.form->Marks().clearAll();
    }
}
BENCHMARK(BM_KeyReleaseToToggleStatus);

void BM_KeyReleaseUnusedKey(benchmark::State& st) {
    Fixture f;
    for (auto _ : st) sendRelease(*f.form, Qt::Key_J, Qt::ControlModifier);
}
BENCHMARK(BM_KeyReleaseUnusedKey);

}  // namespace
