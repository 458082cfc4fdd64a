/*
 * Keeps background music going by letting each ended piece arm a timer whose expiry starts the
 * next. The device's end handler leads to mpMidiPlayerNotify, which starts pause_; its timer leads
 * to PlayNextPlayable, which StartMusic also enters directly. Both paths share next_, so stopping
 * and starting continues through the list instead of returning to its head. The list must be
 * loaded before StartMusic, since an empty one plays nothing.
 */
#include "BackgroundMusic.h"

#include <QDir>
#include <algorithm>

#include "platform/ProgramFolder.h"
#include "platform/Transcript.h"

namespace korvane {

BackgroundMusic::BackgroundMusic(const MusicProfile& profile, MusicDevice& device, Random& random)
    : profile_(profile), device_(device), random_(random), pause_(nullptr, profile.pauseMs, true) {
    pause_.setOnTimer([this] { tmrMidiPauseTimer(); });
    // The end of a piece and its pause go on in the middle of a blocking
    // wait and ahead of held keys: they only start the next piece, and music
    // kept behind a stream of keys would fall silent for as long as the
    // stream lasts.
    pause_.setFiresInWaits(true);
    // The end handler captures `this`, so it tests this token first; alive_ expires with the
    // object, and a late call then touches no member.
    std::weak_ptr<int> alive = alive_;
    device_.setEndHandler([this, alive] {
        if (!alive.expired()) mpMidiPlayerNotify();
    });
    device_.setStartHandler([this] { Transcript::Music(playing_); });
}

void BackgroundMusic::LoadMidiFileNames() { LoadMidiFileNames(ProgramPath("Music")); }

void BackgroundMusic::LoadMidiFileNames(const QString& folder) {
    folder_ = folder;
    QDir dir(folder);
    names_ = dir.exists() ? dir.entryList({"*.mid"}, QDir::Files) : QStringList{};
    std::sort(names_.begin(), names_.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    ShuffleMidiFileNames();
    next_ = 0;
    // This also moves next_ on, so with two or more names the next start opens the second one.
    if (profile_.opensFirst) PlayNextMusicTrack();
}

void BackgroundMusic::ShuffleMidiFileNames() {
    const int n = int(names_.size());
    // One or two names keep their sorted order.
    if (n < 3) return;
    for (int i = 0; i < n * profile_.exchangesPerName; ++i) {
        const int a = random_.below(n);
        const int b = random_.below(n);
        names_.swapItemsAt(a, b);
    }
}

void BackgroundMusic::PlayNextMusicTrack() {
    if (names_.isEmpty()) {
        fileName_.clear();
        opened_ = false;
        return;
    }
    fileName_ = folder_ + "/" + names_[next_];
    next_ = next_ + 1 < names_.size() ? next_ + 1 : 0;
    opened_ = device_.open(fileName_.toStdString());
}

bool BackgroundMusic::PlayNextPlayable() {
    // At least one pass, so that an empty list still clears fileName_ and opened_.
    const int tries = std::max<int>(1, int(names_.size()));
    for (int i = 0; i < tries; ++i) {
        PlayNextMusicTrack();
        if (fileName_.isEmpty()) return false;
        // next_ has already moved on, so step back one, wrapping: with 3 names and next_ 0, (0 + 3
        // - 1) % 3 gives 2. Set before play() because the start handler reads playing_.
        playing_ = names_[(next_ + names_.size() - 1) % names_.size()];
        if (opened_ && device_.play()) return true;
    }
    return false;
}

void BackgroundMusic::StartMusic() {
    pause_.stop();
    if (device_.isPlaying()) return;
    PlayNextPlayable();
}

void BackgroundMusic::StopMusic() {
    pause_.stop();
    if (device_.isPlaying()) device_.stop();
}

void BackgroundMusic::mpMidiPlayerNotify() {
    if (!device_.isPlaying()) pause_.start();
}

void BackgroundMusic::tmrMidiPauseTimer() {
    pause_.stop();
    if (device_.isPlaying()) return;
    PlayNextPlayable();
}

void BackgroundMusic::ReleaseForTheme() { StopMusic(); }

void BackgroundMusic::ResumeAfterTheme() { pause_.start(); }

}  // namespace korvane
