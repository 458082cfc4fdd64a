// The spoken "Set Game Parameters" dialog: fifteen parameters, one radio
// button each, moved between with Tab or the arrow keys (or a click);
// Space switches a two-valued setting, digits and a comma build an entry
// for the grid size or a ship type's length and count, Enter applies it
// through the checks. Every accepted change is saved at once.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <map>

#include "ColorScheme.h"
#include "SeaBattle.h"
#include "platform/Keys.h"

class QRadioButton;

namespace korvane {
class Shell;
}

namespace korvane::seastrike {

class TfrmGameParms : public QDialog {
public:
    struct Hooks {
        std::function<void()> showHelp;                        // F1
        std::function<void(const TGameParameters&)> save;      // after every accepted change
    };
    TfrmGameParms(QWidget* parent, Shell& shell, const TGameParameters& parameters, const ColorScheme& scheme,
                  Hooks hooks);

    static constexpr int kParameters = 15;

    // Shows the dialog modally and gives the keyboard back to the main
    // window when it closes.
    void Run();

    // The parameter made current (1 .. 15; 0 before any), with its caption spoken.
    void Select(int parameter);
    int Current() const { return current_; }
    const QString& Entry() const { return entry_; }
    const TGameParameters& Parameters() const { return params_; }
    QString Caption(int parameter) const;
    // The dialog's key handler, on the release of a key.
    void FormKeyUp(const KeyEvent& key);
    // Tab and the arrow keys, on the press of a key.
    void MoveBetweenParameters(const KeyEvent& key);

    std::array<QRadioButton*, kParameters> rbtn{};

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Every key of the dialog comes to its own handlers, whichever button
    // has the focus (a button would take Space, Tab and the arrows itself).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void UpdateCaptions();
    void Toggle();
    void Apply();
    void Accepted();
    void Refused(const std::string& message);
    void SpeakEntry();
    void SpeakShipEntry();
    QString InputPrompt() const;
    void Backspace();
    void ShiftF2();
    void SpeakKeyHelp(int key);

    Shell& shell_;
    TGameParameters params_;
    Hooks hooks_;
    int current_ = 0;
    QString entry_;
    bool pendingD_ = false;
    bool closing_ = false;
    std::map<int, ShiftState> pressedWith_;
};

}  // namespace korvane::seastrike
