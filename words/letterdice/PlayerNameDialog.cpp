/*
 * Asks for the player's name in a modal dialog and keeps the player informed by speech. Ask speaks
 * the name already in the edit, runs the dialog and returns the edit's text. While it is open, the
 * event filter watches the edit's key releases and has the current text spelled through the shell.
 */
#include "PlayerNameDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ShellPresentation.h"

namespace korvane::letterdice {

TfrmPlayerName::TfrmPlayerName(QWidget* owner, Shell& shell, const QString& name)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), shell_(shell) {
    setWindowTitle(QStringLiteral("Enter Name"));
    auto* layout = new QVBoxLayout(this);
    auto* over = new QLabel(QStringLiteral("Game over!"), this);
    auto* ask = new QLabel(QStringLiteral("Please enter your name"), this);
    edtPlayerName = new QLineEdit(name, this);
    edtPlayerName->setMaxLength(20);
    edtPlayerName->setAlignment(Qt::AlignCenter);
    QFont bold = edtPlayerName->font();
    bold.setBold(true);
    edtPlayerName->setFont(bold);
    edtPlayerName->installEventFilter(this);
    auto* btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setDefault(true);
    for (QWidget* w : {static_cast<QWidget*>(over), static_cast<QWidget*>(ask)})
        layout->addWidget(w, 0, Qt::AlignHCenter);
    layout->addWidget(edtPlayerName);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(280, 160);
    // The resize comes first, because rect() supplies the form's own centre for this sum.
    if (owner) move(owner->frameGeometry().center() - rect().center());
}

QString TfrmPlayerName::Ask() {
    shell_.SayText(QStringLiteral("If your name is ") + edtPlayerName->text() +
                   QStringLiteral(", hit Enter to continue. Otherwise key in your name and hit Enter."));
    edtPlayerName->setFocus();
    // With everything selected, the first key typed replaces the offered name, while Enter alone
    // keeps it.
    edtPlayerName->selectAll();
    ShellPresentation::ObserveDialog(this);
    exec();
    return edtPlayerName->text().left(20);
}

bool TfrmPlayerName::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtPlayerName && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        // The release is used because the press has already changed the text by then. Auto-repeat
        // releases are skipped, so a held key is spelled once, when it is let go.
        if (!key->isAutoRepeat() && (k == Qt::Key_Backspace || (k >= Qt::Key_A && k <= Qt::Key_Z))) SpellPlayerName();
    }
    // The base class decides the result, so the edit still handles its own keys.
    return QDialog::eventFilter(watched, event);
}

void TfrmPlayerName::SpellPlayerName() {
    const QString text = edtPlayerName->text();
    if (text.isEmpty()) {
        shell_.SayText("Name is blank.");
        return;
    }
    QString spelled;
    for (QChar c : text) spelled += QString(c) + QStringLiteral(". ");
    shell_.SayText(spelled);
}

}  // namespace korvane::letterdice
