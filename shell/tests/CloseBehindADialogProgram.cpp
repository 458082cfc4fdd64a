// A whole program (RunGame) under X: a question is open when the window
// manager closes the main window, or the other window whose close is the
// main window's (KeepClosesOf, as the crossword's grid window). X hands the
// close of a window a dialog blocks to the program, and Qt would drop it:
// the close waits for the question, N answers it, and the close is then
// decided (asked, and the program ends with its farewell, status 0).
//   close_behind_a_dialog main|other      (DISPLAY: an X server, no window manager needed)
// A watchdog ends it with status 3 when it runs on.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

#include "TestForm.h"
#include "Watchdog.h"
#include "YesNoDialog.h"

using namespace korvane;
using namespace korvane::testing;

namespace {

bool g_other = false;
QStringList g_said;
int g_asked = 0;

// As the window manager does: WM_DELETE_WINDOW sent to the window.
void SendDeleteWindow(QWidget& window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) {
        std::printf("no X connection\n");
        std::_Exit(2);
    }
    auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.winId());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
}

void Tap(QWidget* to, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(to, &press);
    QCoreApplication::sendEvent(to, &release);
}

// E asks a question of its own; a close asks whether to end the game.
struct FormWithAGrid : TestForm {
    TempProgramFolder folder;
    QWidget grid;

    FormWithAGrid() : TestForm("pointtricks") {  // asks while a game is in progress
        inGame = true;
        confirm = [] {
            ++g_asked;
            return true;
        };
        grid.resize(200, 200);
        KeepClosesOf(&grid);
        ShellPresentation::SetDialogObserver([this](QWidget* dialog) {
            QTimer::singleShot(200, dialog, [this] { SendDeleteWindow(g_other ? grid : *this); });
            QTimer::singleShot(700, dialog, [dialog] { Tap(dialog, Qt::Key_N, QStringLiteral("n")); });
        });
    }
    ~FormWithAGrid() override { g_said = Recorder(*this).texts(); }

    void FormCreate() override {
        grid.show();
        QTimer::singleShot(300, this, [this] { PostKey(*this, 'E'); });
    }
    void FormKeyUp(const KeyEvent& k) override {
        if (k.is('E')) {
            SayText(AskYesNo(QStringLiteral("Load"), QStringLiteral("Load another?")) == mrYes ? "Loading."
                                                                                                : "Continue.");
            return;
        }
        TestForm::FormKeyUp(k);
    }
};

}  // namespace

int main(int argc, char** argv) {
    g_other = argc > 1 && std::string(argv[1]) == "other";
    EndWhenRunningOn(std::chrono::seconds(10));
    const int status = RunGame<FormWithAGrid>(argc, argv);
    for (const QString& text : g_said) std::printf("said: %s\n", qPrintable(text));
    std::printf("asked: %d\n", g_asked);
    const QStringList expected{"Load another?", "Continue.", "Thank you for playing Korvane Test Game."};
    if (status != 0 || g_asked != 1 || g_said != expected) return 1;
    return 0;
}
