// The presentation half of the shell, a base of every game's main window
// (ShellWindow): background music, the window-size switch (M), the colour
// schemes (F10), the help pages (F1), the credits window (F6) and the spoken
// yes/no dialogs. What differs between programs is the profile's `present`
// row; what the game owns (its options record, its panels and painting)
// comes in through the fields and hooks below.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "ColorScheme.h"
#include "PanelPaint.h"
#include "MusicDevice.h"
#include "platform/ShellFieldOffsets.h"
#include "PresentProfile.h"
#include "WindowFit.h"
#include "YesNoDialog.h"
#include "platform/DocumentOpener.h"

class QWidget;

namespace korvane {

class BackgroundMusic;
class ContentScaler;
class Shell;
class ShellWindow;

// The window fields of the options record (whole-window sizes in pixels).
// The game's LoadOptions fills the ones its record has and SaveOptions
// writes them back.
struct WindowSizes {
    std::int32_t normalWidth = 0, normalHeight = 0;  // the designed size; never changed
    std::int32_t actualWidth = 0, actualHeight = 0;  // the size after the last switch
    // dotlines: the inner (client) sizes.
    std::int32_t normalClientWidth = 0, normalClientHeight = 0;
    std::int32_t actualClientWidth = 0, actualClientHeight = 0;
    std::uint8_t maximised = 0;    // lettertrail, elementfuse
    std::uint8_t windowState = 0;  // klondike family: 0 normal, 2 maximised
};

class ShellPresentation {
public:
    ShellPresentation();
    virtual ~ShellPresentation();
    ShellPresentation(const ShellPresentation&) = delete;
    ShellPresentation& operator=(const ShellPresentation&) = delete;

    // ---- What the game keeps in its options record ----
    WindowSizes Window;
    ColorScheme Scheme;               // the record programs
    std::uint8_t SchemeChoice = 2;    // the one-byte programs: 1 black on white, 2 white on black
    // Defaults for a new options file: the designed size, and the program's
    // black-on-white scheme.
    WindowSizes DesignWindowSizes() const;
    ColorScheme SetBlackOnWhiteScheme() const;
    ColorScheme SetWhiteOnBlackScheme() const;

    // ---- Hooks the game fills in ----
    // The panel that carries the whole visible game; it is rescaled with
    // the window (its children and fonts from their designed geometry).
    QWidget* ContentPanel = nullptr;
    // Paints the window's controls from Scheme (or SchemeChoice).
    virtual void ApplyColourScheme() {}
    // After F10 switched the scheme: the game's extra repaint (the crossword
    // grid's direction, the cube or cell under the cursor).
    virtual void AfterColourSchemeSwitch() {}
    // After every F10 press: highlight the item under the cursor again.
    virtual void AfterColourSchemeToggle() {}
    // The klondike family and the picture-pair game lay their cards out for
    // the new window state.
    virtual void RelayoutWindow() {}
    // The content was rescaled by num / den (the games that scale list item
    // heights or font sizes of their own, or recompute a layout value).
    virtual void WindowRescaled(int /*num*/, int /*den*/) {}
    // Shows an error message box (sumcapture's help, the chess program's
    // sighted modes). Tests replace it.
    virtual void ShowMessageBox(const QString& text);

    // ---- Music ----
    BackgroundMusic* Music() { return music_.get(); }
    // The sea battle's theme: plays `relativePath` on the second player
    // (the background music is stopped first when it plays); StopTheme ends
    // it and, with music on, lets the background music go on after its pause.
    void PlayTheme(const QString& relativePath);
    void StopTheme();
    MusicDevice* ThemePlayer() { return theme_.get(); }

    // ---- Window size (M) ----
    void ToggleWindowSize(bool announce = true);
    void MaximiseWindow();
    void NormaliseWindow();
    void RestoreWindowSize();
    // A resize by the player (the chess window): the content panel and
    // everything on it rescaled by num / den from their designed geometry
    // and fonts, the same rescaling as the switch's. The first call records
    // the design, so call it once at the designed size.
    void RescaleContentPanel(int num, int den);
    // The whole-window size the shell last gave the window.
    WinSize PresentSize() const { return present_; }
    WinSize ScreenSize() const;
    // What a stored size may be here: the designed size, and the largest
    // screen's width and height (ShellFieldsReadable).
    WindowLimits WindowLimitsNow() const;

    // ---- Colour schemes (F10; gallows F11) ----
    void ToggleColourScheme();
    void SwitchColourScheme();
    void SpeakColourSchemeStatus();

    // ---- Help pages (F1) ----
    void ShowHelpFile();
    // A page of the program's help profile ("Help/JYKOTBHelp.htm").
    void ShowHelpFile(const QString& page);
    void ShowTutorialFile();        // cluegrid, Shift+F1
    void ShowParametersHelpFile();  // seastrike, F1 in the parameters dialog
    void SetDocumentOpener(std::unique_ptr<DocumentOpener> opener) { opener_ = std::move(opener); }

    // ---- Credits (F6) ----
    // slidetiles: versionOnly (Shift+F6) only says its version.
    void ShowCredits(bool versionOnly = false);
    // The credit lines between the title and the version line.
    QStringList CreditLines;
    QString VersionLine() const;

    // ---- Yes/no dialogs ----
    // The general dialog: mrYes or mrNo, as the player answered (the window
    // manager's close leaves it open). answerOnRelease: as AskFixed's.
    int AskYesNo(const QString& title, const QString& question, bool answerOnRelease = false);
    int AskYesNo(const QString& question);
    // The fixed dialogs of the klondike family and the sliding-tile game;
    // answerOnRelease: the answering key is taken on its release, which
    // then never reaches the game's window. The window manager's close
    // answers mrNo (back to the game).
    int AskFixed(FixedQuestion question, bool answerOnRelease = false);
    // A game's own spoken question (the tri-peaks game type): the result of
    // the answer given. F2 repeats the last spoken text unless the choice
    // says otherwise.
    int AskChoice(DialogChoice choice);

    // Tests: the music device every new window uses (nullptr: the computer's).
    static void SetMusicDeviceFactory(std::function<std::unique_ptr<MusicDevice>()> factory);
    // Tests: runs on every dialog the shell shows, once it is up.
    static void SetDialogObserver(std::function<void(QWidget* dialog)> observer);
    // A game's own dialog takes part too: call it before showing the dialog.
    static void ObserveDialog(QWidget* dialog);

    // Called by the program start and end (Presentation.h).
    void StartPresentationParts();
    void StopPresentationParts();

private:
    Shell& shell();
    QWidget& widget();
    const PresentProfile& pp();
    void applySize(WinSize outer);
    WinSize frameExtra();
    void centre();
    void rescale(int num, int den);
    void announceSize(bool maximised, bool announce);
    void showHelp(const HelpPage& page);

    std::unique_ptr<MusicDevice> device_;
    std::unique_ptr<MusicDevice> theme_;
    std::unique_ptr<BackgroundMusic> music_;
    std::unique_ptr<ContentScaler> scaler_;
    std::unique_ptr<DocumentOpener> opener_;
    WinSize present_;
    WinSize design_;
};

}  // namespace korvane
