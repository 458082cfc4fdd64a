/*
 * Gives a shell its window sizing, colour schemes, help pages, credits, question dialogs and
 * music, steered by the settings in the profile's present part. StartPresentationParts has to come
 * first: it notes the designed size, reconciles the stored sizes with it, applies the stored state
 * and creates the music. From then on present_ holds the outer size last given to the window, and
 * the Window, Scheme and SchemeChoice members hold what is to be saved. Size changes go through
 * applySize, then rescale where the rule wants it, then the save. StopPresentationParts silences
 * the music at the end.
 */
#include "ShellPresentation.h"

#include "ContentScaler.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <map>

#include "BackgroundMusic.h"
#include "CreditsDialog.h"
#include "ModalDialog.h"
#include "ShellWindow.h"
#include "platform/KeyMap.h"
#include "platform/ProgramFolder.h"
#include "platform/Transcript.h"
#include "platform/Waits.h"

namespace korvane {

namespace {

// A function-local static is built on first use, so the factory can be set before any shell
// exists, and it is shared by all shells in the process. While it is empty, CreateMusicDevice
// supplies the devices.
std::function<std::unique_ptr<MusicDevice>()>& DeviceFactory() {
    static std::function<std::unique_ptr<MusicDevice>()> factory;
    return factory;
}
std::function<void(QWidget*)>& DialogObserver() {
    static std::function<void(QWidget*)> observer;
    return observer;
}

// Has to be called before the dialog's modal loop starts: the zero timer fires once events are
// processed, which is when the dialog is running. The observer is tested again in the callback
// because it may have been replaced by an empty one in between.
void ObserveWhenShown(QWidget* dialog) {
    if (!DialogObserver()) return;
    QPointer<QWidget> d(dialog);
    QTimer::singleShot(0, dialog, [d] {
        if (d && DialogObserver()) DialogObserver()(d);
    });
}

constexpr const char* kMaximised = "The window has been maximized.";
constexpr const char* kNormalised = "The window has been normalized.";

}  // namespace

// Sizes are of the whole window, frame included, but the frame is only known
// once the window is on screen: then the size given before is given again.
class FrameWatcher : public QObject {
public:
    // The window becomes the parent, so the watcher is deleted along with it and needs no other
    // owner.
    FrameWatcher(QWidget* window, std::function<void()> refit) : QObject(window), refit_(std::move(refit)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Acts on the first Show alone; hiding and showing the window again does not refit it. The
        // 100 ms give the window system time to add the frame, and with this as the timer's
        // context the call is dropped if the watcher is destroyed first.
        if (event->type() == QEvent::Show && !done_) {
            done_ = true;
            QTimer::singleShot(100, this, [this] { refit_(); });
        }
        // The event is passed on, so the window still handles its own Show.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> refit_;
    bool done_ = false;
};

ShellPresentation::ShellPresentation() = default;
ShellPresentation::~ShellPresentation() = default;

void ShellPresentation::SetMusicDeviceFactory(std::function<std::unique_ptr<MusicDevice>()> factory) {
    DeviceFactory() = std::move(factory);
}
void ShellPresentation::SetDialogObserver(std::function<void(QWidget*)> observer) {
    DialogObserver() = std::move(observer);
}

void ShellPresentation::ObserveDialog(QWidget* dialog) { ObserveWhenShown(dialog); }

// The complete object must also derive from Shell and QWidget, since this casts across to those
// sibling bases. Inside this class's own constructor or destructor the cast would yield null, so
// the helpers are for use while the derived object is whole.
Shell& ShellPresentation::shell() { return *dynamic_cast<Shell*>(this); }
QWidget& ShellPresentation::widget() { return *dynamic_cast<QWidget*>(this); }
const PresentProfile& ShellPresentation::pp() { return shell().profile().present; }

WindowSizes ShellPresentation::DesignWindowSizes() const {
    // Before the start has taken it, the designed size is the window's size.
    const QWidget* self = dynamic_cast<const QWidget*>(this);
    // The local deliberately shadows the member so that the rest of the function reads one name in
    // both cases. The client sizes get the same numbers as the outer ones: a design of 640 x 480
    // fills all four widths with 640 and all four heights with 480.
    const WinSize design_ = this->design_.width > 0 ? this->design_ : WinSize{self->width(), self->height()};
    WindowSizes w;
    w.normalWidth = w.actualWidth = design_.width;
    w.normalHeight = w.actualHeight = design_.height;
    w.normalClientWidth = w.actualClientWidth = design_.width;
    w.normalClientHeight = w.actualClientHeight = design_.height;
    return w;
}

ColorScheme ShellPresentation::SetBlackOnWhiteScheme() const {
    return BlackOnWhiteScheme(dynamic_cast<const Shell*>(this)->profile().present.scheme);
}
ColorScheme ShellPresentation::SetWhiteOnBlackScheme() const {
    return WhiteOnBlackScheme(dynamic_cast<const Shell*>(this)->profile().present.scheme);
}

void ShellPresentation::ShowMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, widget().windowTitle(), text, QMessageBox::Ok, &widget());
    ObserveWhenShown(&box);
    ExecModal(box);
}

// ------------------------------------------------------------ start, end

void ShellPresentation::StartPresentationParts() {
    QWidget& w = widget();
    Shell& s = shell();
    const PresentProfile& p = pp();
    // Taken before anything below can resize the window, because the limits, the normal size and
    // the scaling are all measured from it.
    design_ = {w.width(), w.height()};
    present_ = design_;
    // The normal size is the design. A record without sizes (a game that
    // keeps none) starts from it; one whose normal size is another (the
    // design with the window's frame counted in) takes it too, and a current
    // size equal to that stored normal size is the normal size.
    {
        const WindowSizes d = DesignWindowSizes();
        // With a design of 640 x 480, a stored normal and current size of 648 x 507 both become
        // 640 x 480. A current size of 1000 x 782 beside that same normal size is kept, and only
        // the normal size is replaced. The current size must be compared with nw and nh before
        // those are overwritten.
        const auto toDesign = [](std::int32_t& nw, std::int32_t& nh, std::int32_t& aw, std::int32_t& ah,
                                 std::int32_t dw, std::int32_t dh) {
            if (nw == dw && nh == dh) return;
            if (aw <= 0 || ah <= 0 || (aw == nw && ah == nh)) {
                aw = dw;
                ah = dh;
            }
            nw = dw;
            nh = dh;
        };
        toDesign(Window.normalWidth, Window.normalHeight, Window.actualWidth, Window.actualHeight, d.normalWidth,
                 d.normalHeight);
        toDesign(Window.normalClientWidth, Window.normalClientHeight, Window.actualClientWidth,
                 Window.actualClientHeight, d.normalClientWidth, d.normalClientHeight);
    }
    // The helper returns early when the normal size already equals the design, so a missing
    // current size can still be zero here. Normal 640 x 480 with current 0 x 0 gives a current
    // size of 640 x 480.
    if (Window.actualWidth <= 0 || Window.actualHeight <= 0) {
        Window.actualWidth = Window.normalWidth;
        Window.actualHeight = Window.normalHeight;
    }
    if (!opener_) opener_ = CreateDocumentOpener();
    // Lines set before the start are kept; these are only the fallback.
    if (CreditLines.isEmpty()) {
        CreditLines = {
            QStringLiteral("Designed and programmed by the Korvane team."),
            QStringLiteral("The sound effects and the music were made for Korvane by the Korvane team."),
            QStringLiteral("Thanks to every player who tried the game and told us how to make it better."),
        };
    }

    // The colour scheme, as the options record holds it.
    if (p.scheme.kind == SchemeKind::Record) Scheme.count = p.scheme.colours;
    if (p.scheme.kind != SchemeKind::None) ApplyColourScheme();

    if (!w.isVisible() && p.window.rule != WindowRule::None && p.window.rule != WindowRule::WindowState &&
        p.window.rule != WindowRule::WindowStateSilent) {
        // Until the window is visible frameExtra gives zero, so the sizes applied below go wholly
        // to the client area. Once shown, a present_ of 640 x 480 with a frame adding 8 x 27 is
        // given again as a client area of 632 x 453, and the window is centred anew because its
        // outer size has changed.
        new FrameWatcher(&w, [this] {
            const WinSize extra = frameExtra();
            if (extra.width == 0 && extra.height == 0) return;
            applySize(present_);
            centre();
        });
    }

    // The window's stored size, by the program's start path.
    switch (p.window.start) {
    case WindowStart::Restore: RestoreWindowSize(); break;
    case WindowStart::MaximiseWhenFlag:
        // Under the SpareRoomFromNormal rule MaximiseWindow neither changes this flag nor saves,
        // so the stored state stays as it was read.
        if (Window.maximised) {
            MaximiseWindow();
            centre();
        }
        break;
    case WindowStart::ApplyWindowState:
        // The value 2 is what ToggleWindowSize stores for a maximised window. The state is
        // combined with the present one so that other state bits survive.
        if (Window.windowState == 2) w.setWindowState(w.windowState() | Qt::WindowMaximized);
        break;
    case WindowStart::SizeWhenNormalLess:
        // A stored size is used only if it is wider than normal; otherwise the window opens at its
        // design.
        if (Window.normalWidth < Window.actualWidth) RestoreWindowSize();
        break;
    case WindowStart::SilentMaximiseAtCreation:
        // The stored size serves here only as a sign that the window was enlarged. MaximiseWindow
        // works out the size afresh, so a change of screen since the last run is taken into
        // account.
        if (Window.actualWidth != Window.normalWidth) MaximiseWindow();
        break;
    case WindowStart::SilentToggleOnFirstShow:
        // present_ is still the design at this point, and the normal size has been made equal to
        // it. A differing stored width therefore makes the toggle enlarge the window, under the
        // rules that compare widths, and false leaves out the announcements that depend on that
        // argument.
        if (Window.actualWidth != present_.width) ToggleWindowSize(false);
        break;
    case WindowStart::None:
    case WindowStart::AnnouncedToggleAtStart: break;
    }

    // The music: listed and shuffled (the program's generator is seeded
    // already), then started when the option is on.
    if (p.music.hasMusic) {
        // The device has to exist before BackgroundMusic, which is constructed on it. The theme
        // gets a second device of its own further down, so the two can be opened and stopped
        // separately.
        device_ = DeviceFactory() ? DeviceFactory()() : CreateMusicDevice();
        music_ = std::make_unique<BackgroundMusic>(p.music, *device_, ProgramRandom());
        music_->LoadMidiFileNames();
        s.setMusicControl(music_.get());
        if (s.Options.musicOn()) music_->StartMusic();
        else music_->StopMusic();
        if (p.music.theme) theme_ = DeviceFactory() ? DeviceFactory()() : CreateMusicDevice();
    }
}

void ShellPresentation::StopPresentationParts() {
    if (music_) {
        // The shell's pointer is cleared while the music object still exists, so the shell no
        // longer holds it once the music is shut down.
        shell().setMusicControl(nullptr);
        music_->StopMusic();
    }
    if (theme_) theme_->stop();
}

void ShellPresentation::PlayTheme(const QString& relativePath) {
    if (!theme_) return;
    // The background music gives way before the theme's file is opened. StopTheme is the
    // counterpart that lets it resume.
    if (music_) music_->ReleaseForTheme();
    const QString name = QFileInfo(relativePath).fileName();
    // Set before play so that the start is caught. The name is captured by value because the
    // handler can run after this function, and its parameter, are gone.
    theme_->setStartHandler([name] { Transcript::Music(name); });
    if (theme_->open(ProgramFile(relativePath.toStdString()))) theme_->play();
}

void ShellPresentation::StopTheme() {
    if (!theme_) return;
    theme_->stop();
    // The option is read now and not when the theme began, so music switched off in the meantime
    // stays off.
    if (music_ && shell().Options.musicOn()) music_->ResumeAfterTheme();
}

// ------------------------------------------------------------ window size

WinSize ShellPresentation::ScreenSize() const {
    const QWidget* w = dynamic_cast<const QWidget*>(this);
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    // An empty size means no screen is known; applySize takes that as no limit.
    if (!screen) return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

WindowLimits ShellPresentation::WindowLimitsNow() const {
    const WindowSizes d = DesignWindowSizes();
    WindowLimits l;
    l.designWidth = d.normalWidth;
    l.designHeight = d.normalHeight;
    // The largest width and the largest height are found separately and may come from different
    // screens: 1920 x 1080 beside 1080 x 1920 gives limits of 1920 x 1920.
    for (const QScreen* screen : QGuiApplication::screens()) {
        l.screenWidth = std::max(l.screenWidth, screen->geometry().width());
        l.screenHeight = std::max(l.screenHeight, screen->geometry().height());
    }
    return l;
}

WinSize ShellPresentation::frameExtra() {
    QWidget& w = widget();
    if (!w.isVisible()) return {};
    // The frame's share is the difference between outer and client size: a client area of 640 x
    // 480 inside 656 x 519 gives 16 x 39.
    return {w.frameGeometry().width() - w.width(), w.frameGeometry().height() - w.height()};
}

void ShellPresentation::applySize(WinSize outer) {
    // Never larger than the screen (or than the design, where the design
    // is the larger), whatever size was asked for.
    const WinSize screen = ScreenSize();
    // On an 800 x 600 screen with a 640 x 480 design, a request for 1000 x 700 is cut to 800 x
    // 600. With a 1024 x 768 design on that screen the bound is 1024 x 768, so the designed window
    // is still granted in full.
    if (screen.width > 0 && screen.height > 0) {
        const WinSize design = design_.width > 0 ? design_ : WinSize{widget().width(), widget().height()};
        outer.width = std::min(outer.width, std::max(screen.width, design.width));
        outer.height = std::min(outer.height, std::max(screen.height, design.height));
    }
    const WinSize extra = frameExtra();
    // Qt's resize sets the client area, so the frame is taken off first; the lower bound of 1
    // keeps the result positive for a tiny or zero request.
    widget().resize(std::max(1, outer.width - extra.width), std::max(1, outer.height - extra.height));
    // Holds the limited outer size and not the client size. Centring, scaling and the toggle's
    // comparison all read it.
    present_ = outer;
}

void ShellPresentation::centre() {
    // Works from present_, so applySize has to run before this for the position to suit the new
    // size.
    const WinPos pos = CentreOnScreen(present_, ScreenSize(), pp().window.halfCentre);
    widget().move(pos.left, pos.top);
}

void ShellPresentation::rescale(int num, int den) {
    // num and den go only to the WindowRescaled hook, as the step from the previous height. The
    // panel's factor comes from present_, which applySize must already have set. Going from 960
    // back to a normal 480, the hook gets 480 over 960 while the panel is set to 480 over 480, its
    // designed size.
    if (!pp().window.rescale) return;
    if (ContentPanel) {
        if (!scaler_) scaler_ = std::make_unique<ContentScaler>(ContentPanel);
        // Always from the designed geometry: the factor is the new height
        // over the normal (designed) height.
        scaler_->apply(present_.height, Window.normalHeight > 0 ? Window.normalHeight : design_.height);
    }
    WindowRescaled(num, den);
}

void ShellPresentation::RescaleContentPanel(int num, int den) {
    // Unlike rescale, this hands the caller's factor to the scaler as given and does not consult
    // the profile's rescale setting. Without a panel the hook is not called either.
    if (!ContentPanel) return;
    if (!scaler_) scaler_ = std::make_unique<ContentScaler>(ContentPanel);
    scaler_->apply(num, den);
    WindowRescaled(num, den);
}

void ShellPresentation::MaximiseWindow() {
    const WindowProfile& wp = pp().window;
    if (wp.rule == WindowRule::None) return;
    // These rules leave the sizing to the window system. The stored sizes are untouched, and any
    // saving is left to the toggle.
    if (wp.rule == WindowRule::WindowState || wp.rule == WindowRule::WindowStateSilent) {
        widget().setWindowState(widget().windowState() | Qt::WindowMaximized);
        return;
    }
    const WinSize screen = ScreenSize();
    // With nothing kept in a record, the size before enlarging is noted as the normal one, so that
    // NormaliseWindow has something to go back to.
    if (wp.stored == WindowStore::NotSaved) {
        Window.normalWidth = present_.width;
        Window.normalHeight = present_.height;
    }
    WinSize fitted;
    // The rules differ in their starting size as well as their method: the first two grow the
    // window from its present size, the last from the stored normal size whatever the window
    // measures now.
    if (wp.rule == WindowRule::Proportion) fitted = FitByProportion(present_, screen);
    else if (wp.rule == WindowRule::SpareRoomFromPresent) fitted = FitBySpareRoom(present_, screen);
    else fitted = FitBySpareRoom({Window.normalWidth, Window.normalHeight}, screen);
    applySize(fitted);
    if (wp.rule == WindowRule::SpareRoomFromNormal) return;  // the toggle flips the flag and saves
    Window.actualWidth = fitted.width;
    Window.actualHeight = fitted.height;
    if (wp.stored == WindowStore::FourSizesAndClient) {
        // Read back from the widget after the resize, since the client area depends on the frame.
        Window.actualClientWidth = widget().width();
        Window.actualClientHeight = widget().height();
    }
    rescale(fitted.height, Window.normalHeight);
    // Saving comes last so that the record receives the sizes set above.
    if (wp.stored != WindowStore::NotSaved) shell().SaveOptionsReported();
}

void ShellPresentation::NormaliseWindow() {
    const WindowProfile& wp = pp().window;
    if (wp.rule == WindowRule::None) return;
    if (wp.rule == WindowRule::WindowState || wp.rule == WindowRule::WindowStateSilent) {
        widget().setWindowState(widget().windowState() & ~Qt::WindowMaximized);
        return;
    }
    // Noted first because applySize overwrites present_, and the hook needs the old height:
    // shrinking from 960 to 480 reports 480 over 960.
    const int before = present_.height;
    applySize({Window.normalWidth, Window.normalHeight});
    if (wp.rule == WindowRule::SpareRoomFromNormal) return;
    rescale(Window.normalHeight, before);
    Window.actualWidth = Window.normalWidth;
    Window.actualHeight = Window.normalHeight;
    if (wp.stored == WindowStore::FourSizesAndClient) {
        Window.actualClientWidth = Window.normalClientWidth;
        Window.actualClientHeight = Window.normalClientHeight;
    }
    if (wp.stored != WindowStore::NotSaved) shell().SaveOptionsReported();
}

void ShellPresentation::RestoreWindowSize() {
    if (pp().window.rule == WindowRule::None) return;
    if (Window.actualWidth <= 0 || Window.actualHeight <= 0) return;
    applySize({Window.actualWidth, Window.actualHeight});
    // At the normal width the content already has its designed geometry, so scaling is skipped.
    // This routine changes no stored size and so does not save.
    if (Window.actualWidth != Window.normalWidth) rescale(Window.actualHeight, Window.normalHeight);
    centre();
}

void ShellPresentation::announceSize(bool maximised, bool announce) {
    const char* text = maximised ? kMaximised : kNormalised;
    // The announce argument counts only for the last two settings. The InRoutines settings ignore
    // it, so under them a toggle called with false can still speak.
    switch (pp().window.announce) {
    case WindowAnnounce::Nothing: return;
    case WindowAnnounce::InRoutines: shell().SayText(text); return;
    case WindowAnnounce::InRoutinesWhenVerbose:
        if (shell().Options.verboseOn()) shell().SayText(text);
        return;
    case WindowAnnounce::SayText:
        if (announce) shell().SayText(text);
        return;
    case WindowAnnounce::SayTextAndWait:
        if (announce) shell().SayTextAndWait(text);
        return;
    }
}

void ShellPresentation::ToggleWindowSize(bool announce) {
    QWidget& w = widget();
    const WindowProfile& wp = pp().window;
    switch (wp.rule) {
    case WindowRule::None: return;
    case WindowRule::WindowState: {
        // Read before the state is changed, since the stored value, the spoken text and the new
        // state all follow from it.
        const bool wasNormal = !(w.windowState() & Qt::WindowMaximized);
        w.setWindowState(wasNormal ? (w.windowState() | Qt::WindowMaximized) : (w.windowState() & ~Qt::WindowMaximized));
        Window.windowState = wasNormal ? 2 : 0;
        if (announce) shell().SayText(wasNormal ? kMaximised : kNormalised);
        RelayoutWindow();
        shell().SaveOptionsReported();
        return;
    }
    case WindowRule::WindowStateSilent: {
        // Other bits, such as the one for an active window, are masked off so that an ordinary
        // focused window compares equal to WindowNoState. A minimised or full-screen window
        // matches neither branch and is left alone.
        const auto state = w.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
        if (state == Qt::WindowNoState) w.setWindowState(w.windowState() | Qt::WindowMaximized);
        else if (state == Qt::WindowMaximized) w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
        else return;
        RelayoutWindow();
        return;
    }
    case WindowRule::SpareRoomFromNormal: {
        // Here the stored flag decides the direction, not the window's size. MaximiseWindow and
        // NormaliseWindow return before saving under this rule, so the flag is flipped and the
        // record saved here, once the resize is done.
        const bool maximise = !Window.maximised;
        if (maximise) MaximiseWindow();
        else NormaliseWindow();
        centre();
        if (announce) shell().SayText(maximise ? kMaximised : kNormalised);
        Window.maximised = maximise ? 1 : 0;
        shell().SaveOptionsReported();
        return;
    }
    case WindowRule::Proportion:
    case WindowRule::SpareRoomFromPresent: break;
    }
    // The window is not redrawn while it changes (in place of hiding it,
    // which would take the keyboard focus away from the player).
    const bool freeze = wp.hide && announce;
    if (freeze) w.setUpdatesEnabled(false);
    // Decided before either call, as both change present_. Any width other than the normal one
    // counts as enlarged: with a normal width of 640, 640 maximises and 800 goes back to 640.
    const bool maximise = present_.width == Window.normalWidth;
    if (maximise) MaximiseWindow();
    else NormaliseWindow();
    announceSize(maximise, announce);
    centre();
    if (freeze) w.setUpdatesEnabled(true);
}

// ------------------------------------------------------------ colour schemes

void ShellPresentation::SpeakColourSchemeStatus() {
    const SchemeProfile& sp = pp().scheme;
    std::string text = sp.kind == SchemeKind::OneByte ? SchemeStatusText(SchemeChoice, sp.wording)
                                                      : SchemeStatusText(Scheme);
    // An empty status is not spoken, so a scheme without a text stays silent.
    if (!text.empty()) shell().SayText(text);
}

void ShellPresentation::SwitchColourScheme() {
    const SchemeProfile& sp = pp().scheme;
    if (sp.kind == SchemeKind::OneByte) {
        // The one-byte choice is switched, applied and saved without the AfterColourSchemeSwitch
        // hook, which belongs to the record kind below.
        SchemeChoice = SwitchedChoice(SchemeChoice);
        ApplyColourScheme();
        shell().SaveOptionsReported();
        return;
    }
    if (sp.kind != SchemeKind::Record) return;
    Scheme = SwitchedScheme(Scheme, sp);
    shell().SaveOptionsReported();
    ApplyColourScheme();
    AfterColourSchemeSwitch();
}

void ShellPresentation::ToggleColourScheme() {
    const SchemeProfile& sp = pp().scheme;
    if (sp.kind == SchemeKind::None) return;
    // The first call only arms the mark and speaks the scheme in use. A call while the mark is
    // armed switches first, so the status that follows describes the new scheme.
    if (shell().Marks().armed(tgColourScheme)) SwitchColourScheme();
    else shell().Marks().arm(tgColourScheme);
    SpeakColourSchemeStatus();
    AfterColourSchemeToggle();
    if (sp.refocus) widget().setFocus();
}

// ------------------------------------------------------------ help pages

void ShellPresentation::showHelp(const HelpPage& page) {
    // Three outcomes are told apart: the page is missing, it was opened, or nothing could open it.
    // The MessageBox style reports failures in a box and says nothing on success. The Chess style
    // speaks, and on failure also shows a box unless the game is in blind mode. The other styles
    // only speak.
    Shell& s = shell();
    const HelpStyle style = pp().help.style;
    const QString relative = QString::fromUtf8(page.page.data(), qsizetype(page.page.size()));
    const QString full = ProgramPath(relative);
    const bool blind = s.GameMode() == gm_Blind;
    auto say = [&](const QString& text) {
        if (style == HelpStyle::Chess) s.SpeakAsync(text, false, gmsBlind);
        else s.SayText(text);
    };
    if (!QFileInfo(full).isFile()) {
        const QString text = QString::fromUtf8(page.missing.data(), qsizetype(page.missing.size())) + relative;
        if (style == HelpStyle::MessageBox) return ShowMessageBox(text);
        say(text);
        if (style == HelpStyle::Chess && !blind) ShowMessageBox(QStringLiteral("Cannot find the Help file: ") + relative);
        return;
    }
    // Without an opener, as before StartPresentationParts, this falls through to the message that
    // no program displays the page.
    if (opener_ && opener_->Open(full)) {
        QString shown = QString::fromUtf8(page.shown.data(), qsizetype(page.shown.size()));
        if (style == HelpStyle::MessageBox) return;
        if (style == HelpStyle::ShortWhenTerse && !s.Options.verboseOn()) shown = QStringLiteral("Reference Manual displayed.");
        if (!shown.isEmpty()) say(shown);
        return;
    }
    if (style == HelpStyle::MessageBox)
        return ShowMessageBox(QStringLiteral("There is no Internet browser associated with the .HTM file extension!"));
    say(QStringLiteral("There is no display program associated with the dot htm extension!"));
    if (style == HelpStyle::Chess && !blind)
        ShowMessageBox(QStringLiteral("There is no display program associated with the .htm extension!"));
}

void ShellPresentation::ShowHelpFile() { showHelp(pp().help.main); }

void ShellPresentation::ShowHelpFile(const QString& page) {
    const HelpProfile& h = pp().help;
    const std::string wanted = page.toStdString();
    // Listed pages are looked up first because they carry their own wording for shown and missing
    // files.
    if (wanted == h.main.page) return showHelp(h.main);
    for (const HelpPage& more : h.more)
        if (wanted == more.page) return showHelp(more);
    // A page the profile does not list: the main page's wording.
    HelpPage other = h.main;
    other.page = wanted;
    // The chess program opens pages other than its manual without a word.
    if (h.style == HelpStyle::Chess) other.shown = "";
    showHelp(other);
}

void ShellPresentation::ShowTutorialFile() {
    // The tutorial is the first of the profile's additional pages, so their order matters. With
    // none listed the call does nothing.
    if (!pp().help.more.empty()) showHelp(pp().help.more.front());
}

void ShellPresentation::ShowParametersHelpFile() { ShowTutorialFile(); }

// ------------------------------------------------------------ credits

QString ShellPresentation::VersionLine() const {
    const auto& line = dynamic_cast<const Shell*>(this)->profile().present.credits.versionLine;
    return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

void ShellPresentation::ShowCredits(bool versionOnly) {
    Shell& s = shell();
    const PresentProfile& p = pp();
    const CreditsProfile& c = p.credits;
    // The version alone is spoken without opening a dialog.
    if (versionOnly) {
        if (c.style == CreditsStyle::SlideTiles) s.SayText("This is Korvane 15 puzzle, version 1.0a");
        else s.SayText(VersionLine());
        return;
    }
    auto* window = dynamic_cast<ShellWindow*>(this);
    // The window's own game name comes first. An object that is not a ShellWindow, or one with an
    // empty name, gets the profile's title.
    QString title = window ? window->GameName() : QString();
    if (title.isEmpty()) title = QString::fromUtf8(p.title.data(), qsizetype(p.title.size()));

    CreditsDialog::Setup setup;
    // The list is read in the order built here: introduction, credit lines, version. The Pegboard
    // style leaves out the introduction.
    if (c.style != CreditsStyle::Pegboard) setup.spoken << QStringLiteral("This is Korvane ") + title + QStringLiteral(".");
    setup.spoken << CreditLines;
    setup.spoken << VersionLine();
    // The label always reads "This is version " and the version, whatever
    // wording the spoken line has.
    if (c.versionLabel)
        setup.versionLabel = QStringLiteral("This is version ") + QString::fromUtf8(c.version.data(), qsizetype(c.version.size()));
    setup.startMs = c.startMs;
    setup.startOnShow = c.style == CreditsStyle::SlideTiles;
    const bool blind = s.GameMode() == gm_Blind;
    if (c.style == CreditsStyle::Chess) {
        // In blind mode the dialog has no button and closes by itself once everything is read;
        // otherwise it stays until the player closes it.
        setup.closeButton = !blind;
        setup.closeWhenRead = blind;
        setup.read = [&s](const QString& line, bool) { s.SpeakSync(line, false, gmsBlind); };
    } else {
        // Each line is spoken to its end before the next begins.
        setup.read = [&s](const QString& line, bool) { s.SayTextAndWait(line); };
    }
    // A guarded pointer turns null if the window goes away, so a late key is dropped. It is null
    // from the start when this object is not a ShellWindow.
    QPointer<ShellWindow> target(window);
    setup.forwardKey = [target](QKeyEvent* event, bool) {
        if (target) target->DeliverQtKey(*event);
    };
    CreditsDialog dialog(&widget(), std::move(setup));
    ObserveWhenShown(&dialog);
    // This case runs without the WaitScope that the other cases hold during the dialog.
    if (c.style == CreditsStyle::Chess && !blind) {
        ExecModal(dialog);
        return;
    }
    // Keys pressed while the credits are up are handled after they close.
    WaitScope keep;
    ExecModal(dialog);
}

// ------------------------------------------------------------ yes/no dialogs

int ShellPresentation::AskYesNo(const QString& question) {
    const auto& t = pp().yesNo.generalTitle;
    return AskYesNo(QString::fromUtf8(t.data(), qsizetype(t.size())), question);
}

int ShellPresentation::AskYesNo(const QString& title, const QString& question, bool answerOnRelease) {
    Shell& s = shell();
    auto speak = [&s](const QString& text) {
        if (s.profile().chess()) s.SpeakAsync(text, true, gmsBlind);
        else s.SayText(text);
    };
    YesNoDialog dialog(&widget(), title, question, speak, [&s] { s.StopSpeech(); });
    dialog.SetAnswerOnRelease(answerOnRelease);
    // Passed as a function so that the dialog can ask at any moment whether the question is still
    // being spoken.
    dialog.SetPromptHeard([&s] { return !s.IsSpeaking(); });
    ObserveWhenShown(&dialog);
    return dialog.Ask();
}

int ShellPresentation::AskFixed(FixedQuestion question, bool answerOnRelease) {
    Shell& s = shell();
    // Only the end-of-game question can use the G wording, and only where the profile asks for it.
    // The same flag picks the question's text and the label of the second button, so the two
    // agree.
    const bool g = question == FixedQuestion::EndGame && pp().yesNo.endGameUsesG;
    YesNoDialog dialog(&widget(), FixedQuestionTitle(question), FixedQuestionText(question, g),
                       [&s](const QString& text) { s.SayText(text); }, [&s] { s.StopSpeech(); },
                       g ? QStringLiteral("&Game") : QStringLiteral("&No"));
    dialog.SetAnswerOnRelease(answerOnRelease);
    dialog.SetPromptHeard([&s] { return !s.IsSpeaking(); });
    // Their No returns to the game as it is: a dismissed question is No.
    dialog.SetCloseAnswers(mrNo);
    ObserveWhenShown(&dialog);
    return dialog.Ask();
}

int ShellPresentation::AskChoice(DialogChoice choice) {
    Shell& s = shell();
    // Filled in only when the caller gave no handler of its own, and before choice is moved into
    // the dialog.
    if (!choice.repeatLastText) choice.repeatLastText = [&s] { s.RepeatLastText(); };
    YesNoDialog dialog(&widget(), std::move(choice), [&s](const QString& text) { s.SayText(text); },
                       [&s] { s.StopSpeech(); });
    dialog.SetPromptHeard([&s] { return !s.IsSpeaking(); });
    // Scheduled before Ask, which does not return until there is a result.
    ObserveWhenShown(&dialog);
    return dialog.Ask();
}

}  // namespace korvane
