// The background music: the *.mid files of the program's Music folder,
// listed in name order (ignoring case), shuffled once at start and played
// one after another in an endless cycle with the program's pause between
// two pieces.
//
// Music switched off stays off: StopMusic also stops the pause, StartMusic
// stops it before it plays, and a pause that ends while a piece plays does
// nothing, so one piece plays at a time. A piece that cannot be opened or
// played is passed over for the next (each piece is tried once per attempt);
// when none can be played the program stays silent.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "MusicDevice.h"
#include "PresentProfile.h"
#include "Random.h"
#include "Shell.h"
#include "platform/Waits.h"

namespace korvane {

class BackgroundMusic : public MusicControl {
public:
    BackgroundMusic(const MusicProfile& profile, MusicDevice& device, Random& random);

    // Lists `folder` (the program's Music folder by default), shuffles the
    // list, sets the next-piece index to 0 and, in most programs, opens the
    // first piece without playing it.
    void LoadMidiFileNames();
    void LoadMidiFileNames(const QString& folder);
    void ShuffleMidiFileNames();
    // Opens the piece at the next-piece index (without playing it) and
    // advances the index cyclically; clears the file name when the list is empty.
    void PlayNextMusicTrack();
    void StartMusic() override;
    void StopMusic() override;

    // A second player borrows the sound (the sea battle's theme tune):
    // ReleaseForTheme stops the music; ResumeAfterTheme lets the pause run,
    // after which the next piece follows.
    void ReleaseForTheme();
    void ResumeAfterTheme();

    const QStringList& Names() const { return names_; }
    int NextIndex() const { return next_; }
    // The full path of the current piece, empty when there is none.
    const QString& FileName() const { return fileName_; }
    bool Playing() const { return device_.isPlaying(); }
    GameTimer& PauseTimer() { return pause_; }

private:
    void mpMidiPlayerNotify();
    void tmrMidiPauseTimer();
    bool PlayNextPlayable();

    MusicProfile profile_;
    MusicDevice& device_;
    Random& random_;
    QString folder_;
    QStringList names_;
    int next_ = 0;
    QString fileName_;
    QString playing_;  // the name of the piece last asked to play
    bool opened_ = false;
    GameTimer pause_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // for the deferred end of a piece
};

}  // namespace korvane
