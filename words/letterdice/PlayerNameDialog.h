// The name form at the end of a game: "Enter Name", an edit of at most 20
// characters whose contents are spelled after each letter or Backspace,
// and OK (Enter).
#pragma once

#include <QDialog>
#include <QLineEdit>

#include "Shell.h"

namespace korvane::letterdice {

class TfrmPlayerName : public QDialog {
public:
    TfrmPlayerName(QWidget* owner, Shell& shell, const QString& name);
    // Shown modally; the name as it stands when the form closes.
    QString Ask();
    QLineEdit* edtPlayerName = nullptr;

protected:
    // The edit's key releases: the name spelled after a letter or Backspace.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SpellPlayerName();
    Shell& shell_;
};

}  // namespace korvane::letterdice
