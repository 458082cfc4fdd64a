// The set-up every form test of a game needs: the offscreen application, a
// temporary program folder, a replayable seed, a fake music device, and the
// game's main form, closed and deleted at the end.
//
//   class MyFormTest : public ::testing::Test {
//   protected:
//       korvane::testing::FormFixture<TfrmMain> fx_{42};   // the seed
//       void Open() { fx_.open().tmrStart.fire(); }
//   };
#pragma once

#include <memory>

#include "ShellTesting.h"
#include "platform/MusicDevice.h"
#include "platform/ProgramFolder.h"

namespace korvane::testing {

template <class Form>
class FormFixture {
public:
    explicit FormFixture(std::uint64_t seed = 1) {
        EnsureApp();
        SetProgramFolder(folder.path());
        SetProgramRandomSeed(seed);
        ShellPresentation::SetMusicDeviceFactory([] { return std::make_unique<FakeMusicDevice>(); });
    }
    ~FormFixture() {
        close();
        ShellPresentation::SetDialogObserver(nullptr);
        ShellPresentation::SetMusicDeviceFactory(nullptr);
        SetProgramFolder(QString());
        ClearProgramRandomSeed();
    }
    FormFixture(const FormFixture&) = delete;
    FormFixture& operator=(const FormFixture&) = delete;

    // A new form, started (options read, FormCreate run).
    Form& open() {
        close();
        form = new Form();
        form->Start();
        return *form;
    }
    // Closes without any question and deletes the form.
    void close() {
        if (!form) return;
        form->QuitAllowed = true;
        form->close();
        delete form;
        form = nullptr;
    }

    QStringList said() const { return Recorder(*form).texts(); }
    QString last() const { return Recorder(*form).lastText(); }
    QStringList played() const { return SoundRecorder(*form).played(); }
    void clear() {
        Recorder(*form).clear();
        SoundRecorder(*form).clear();
    }

    TempProgramFolder folder;
    Form* form = nullptr;
};

}  // namespace korvane::testing
