/*
 * Draws the text lists and runs the two modal dialogs that speak their selected item. TClueList
 * keeps its 8-bit texts and object numbers beside the Qt items, row for row, so rows have to be
 * added, changed and cleared through its own methods. TSpokenListDialog notes the modifiers at key
 * press and, at release, hands one normalised key to the derived FormKeyUp. That moves the
 * selection, speaks through the main window, or ends the loop that ShowModal is waiting in. The
 * list belongs to the dialog object, so the selection can still be read after ShowModal returns.
 */
#include "ListDialogs.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "ClueText.h"
#include "CluegridForm.h"
#include "ShellPresentation.h"
#include "platform/KeyMap.h"
#include "platform/TextUtil.h"

namespace cluegrid {

using namespace korvane;

// Each byte makes one character, so positions in the text carry over. Byte 0x80 gives U+20AC
// through the table, 0x81 has a 0 there and stays U+0081, and 0xE9 lies outside it and becomes
// U+00E9.
QString Latin1Text(const std::string& text) {
    // The Windows code page's characters at 128 to 159 (0 where it has none).
    static const char16_t kHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                       0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        // Made unsigned first, as a plain char may be negative for bytes above 127 and would then
        // miss the table.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 128 && u < 160 && kHigh[u - 128] != 0)
            out += QChar(kHigh[u - 128]);
        else
            out += QChar(u);
    }
    return out;
}

// ---------------------------------------------------------------- the list

namespace {

// Takes the current row as the selected one: the list runs with NoSelection, so Qt's own selected
// state is no guide here.
class ClueListDelegate : public QStyledItemDelegate {
public:
    explicit ClueListDelegate(TClueList* list) : QStyledItemDelegate(list), list_(list) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = index.row() == list_->currentRow();
        p->fillRect(option.rect, selected ? list_->Hilite() : list_->Face());
        p->setPen(list_->TextColour());
        p->setFont(list_->font());
        // One line, cut at the row's right edge: no character beyond twice
        // the row's width in pixels can show, and a clue of millions of
        // characters is not laid out whole at every repaint.
        const QRect rect = option.rect.adjusted(2, 0, 0, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        // A row 400 pixels wide leaves 398 after the inset, so at most 2 * 398 + 16 = 812
        // characters are drawn. A negative width counts as 0.
        p->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    text.left(2 * static_cast<qsizetype>(std::max(rect.width(), 0)) + 16));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {list_->viewport()->width(), list_->ItemHeight()};
    }

private:
    TClueList* list_;
};

}  // namespace

TClueList::TClueList(QWidget* parent, const QFont& font, int itemHeight)
    : QListWidget(parent), itemHeight_(itemHeight) {
    setFont(font);
    setItemDelegate(new ClueListDelegate(this));
    setUniformItemSizes(true);
    // Without focus the list gets no keys of its own, so they stay with the window around it and
    // Qt's built-in list navigation does not act as well.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::Box);
}

void TClueList::SetColours(QColor face, QColor text, QColor hilite) {
    face_ = face;
    text_ = text;
    hilite_ = hilite;
    QPalette pal = palette();
    // Qt keeps separate colours for each group; setting all three keeps the list looking the same
    // when its window is inactive or disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, face);
        pal.setColor(group, QPalette::Window, face);
        pal.setColor(group, QPalette::Text, text);
    }
    setPalette(pal);
    viewport()->update();
}

// Uniform item sizes let Qt reuse the size of one row, so a new height needs a fresh layout to
// take effect.
void TClueList::SetItemHeight(int height) {
    itemHeight_ = std::max(1, height);
    doItemsLayout();
}

void TClueList::Clear() {
    texts_.clear();
    objects_.clear();
    clear();
}

// The shown text is converted here, once, so SetUtf8 has to be called before the first Add; rows
// already added are not converted again.
void TClueList::Add(const std::string& text, int object) {
    texts_.push_back(text);
    objects_.push_back(object);
    addItem(utf8_ ? QString::fromStdString(text) : Latin1Text(text));
}

void TClueList::SetText(int i, const std::string& text) {
    if (!Has(i)) return;
    texts_[static_cast<std::size_t>(i)] = text;
    item(i)->setText(utf8_ ? QString::fromStdString(text) : Latin1Text(text));
}

// The whole viewport is repainted because paint compares each row with the current one, and the
// row that lost the highlight must be redrawn too.
void TClueList::Select(int i) {
    setCurrentRow(Has(i) ? i : -1);
    if (Has(i)) scrollToItem(item(i));
    viewport()->update();
}

// Rows cut off at the bottom do not count: 518 pixels at 37 a row give 14. The result is at least
// 1, so a page step is never zero, and the inner limit guards the division, as the constructor
// stores its height unchecked.
int TClueList::PageSize() const { return std::max(1, viewport()->height() / std::max(1, itemHeight_)); }

// ---------------------------------------------------------------- the dialog

TSpokenListDialog::TSpokenListDialog(TfrmMain& main, const QString& caption)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main_(main) {
    setWindowTitle(caption);
    QFont font("Arial");
    font.setBold(true);
    font.setPixelSize(32);
    lstWords = new TClueList(this, font, 37);
    lstWords->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    // These margins are the 8 pixels added to the height below: 14 * 37 + 8 = 526, which leaves
    // 518 for the list.
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(lstWords);
    // 14 whole items at the designed size.
    resize(420, 14 * 37 + 8);
    const ColorScheme& scheme = main.Scheme;
    auto colour = [&](int n) {
        const Rgb c = ToRgb(scheme.colour(n));
        return QColor(c.r, c.g, c.b);
    };
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour(2));
    setPalette(pal);
    setAutoFillBackground(true);
    lstWords->SetColours(colour(1), colour(3), colour(4));
}

bool TSpokenListDialog::ShowModal() {
    const QRect owner = main_.frameGeometry();
    move(owner.center() - QPoint(width() / 2, height() / 2));
    // Has to come before exec, which does not return until the dialog is closed.
    ShellPresentation::ObserveDialog(this);
    return exec() == QDialog::Accepted;
}

// Wraps for steps of any size. The remainder of a negative number is negative in C++, hence the
// added n: with 5 items, one back from item 0 gives -1, then 4. An empty list returns early,
// before the division by n.
void TSpokenListDialog::Step(int by) {
    const int n = lstWords->Count();
    if (n == 0) return;
    int i = lstWords->Selected() + by;
    i = ((i % n) + n) % n;
    lstWords->Select(i);
}

void TSpokenListDialog::keyPressEvent(QKeyEvent* event) {
    event->accept();
    const KeyEvent key = KeyEventFromQt(*event);
    // Auto-repeat presses are left out, so the entry keeps the modifiers of the first press
    // however long the key is held.
    if (!key.isModifier() && !event->isAutoRepeat()) pressedWith_[key.key] = key.shift;
}

void TSpokenListDialog::keyReleaseEvent(QKeyEvent* event) {
    event->accept();
    if (event->isAutoRepeat()) return;
    KeyEvent key = KeyEventFromQt(*event);
    if (key.key == 0 || key.isModifier()) return;
    // A quick chord often lets its modifier go first: the key keeps the
    // modifiers it was pressed with.
    if (const auto it = pressedWith_.find(key.key); it != pressedWith_.end()) {
        // Shift+F3 with Shift let go first arrives as a bare F3, and this gives the Shift back.
        // Erasing the entry keeps it from affecting a later release of the same key.
        key.shift = key.shift | it->second;
        pressedWith_.erase(it);
    }
    // The semicolon key walks the list as Down, and as Up with Shift.
    if (key.key == VK_OEM_1 && (key.shift == ssNone || key.shift == ssShift))
        key = KeyEvent{key.shift == ssShift ? VK_UP : VK_DOWN, ssNone};
    // By now the semicolon key has lost its Shift, so Shift with it moves one item up and is not
    // taken for the page step that Shift+Up makes in the suggestion list.
    FormKeyUp(key);
}

// ---------------------------------------------------------------- load

TfrmLoadCrossword::TfrmLoadCrossword(TfrmMain& main, const std::vector<std::string>& files)
    : TSpokenListDialog(main, QStringLiteral("Load A Crossword")) {
    // Set before the loop, because Add converts each name at once. Each row's object is the index
    // of its file in the list passed in.
    lstWords->SetUtf8(true);
    for (std::size_t i = 0; i < files.size(); ++i)
        lstWords->Add(FileNameNoExt(files[i]), static_cast<int>(i));
}

// A window can be shown more than once; shown_ keeps the first selection and its announcement to
// the first showing. An empty list selects nothing and speaks no name.
void TfrmLoadCrossword::showEvent(QShowEvent* event) {
    TSpokenListDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    lstWords->Select(0);
    main_.StopSpeech();
    if (lstWords->Count() > 0) main_.SayText(QString::fromStdString(lstWords->Text(0)));
}

void TfrmLoadCrossword::FormKeyUp(const KeyEvent& key) {
    switch (key.key) {
        case VK_RETURN: accept(); return;
        case VK_ESCAPE: reject(); return;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            Step(key.key == VK_LEFT || key.key == VK_UP ? -1 : 1);
            if (lstWords->Has(lstWords->Selected()))
                main_.SayText(QString::fromStdString(lstWords->Text(lstWords->Selected())));
            return;
        case VK_F2:
            if (key.shift == ssShift) {
                if (main_.Options.verboseOn()) main_.SpeakStatePrompt();
            } else if (key.shift == ssNone) {
                main_.RepeatLastText();
            }
            return;
        default: return;
    }
}

// ---------------------------------------------------------------- suggestions

TfrmSuggestions::TfrmSuggestions(TfrmMain& main, const std::string& pattern) : TSpokenListDialog(main, QString()) {
    // Set before the list is built, since a search without matches starts this timer from inside
    // the constructor.
    tmrDelay.setOnTimer([this] { reject(); });
    BuildSuggestionList(pattern);
}

// The pattern finds the candidates, but the layout they must fit comes from the main window's
// current word and clue. The pattern therefore has to belong to that same word.
void TfrmSuggestions::BuildSuggestionList(const std::string& pattern) {
    std::vector<std::string> matches;
    main_.Grid().FindMatches(pattern, matches);
    const std::string word = main_.CurrentWord();
    const std::string layout = FormatWithEnumeration(word, main_.CurrentClue());
    std::vector<std::string> kept;
    for (const std::string& m : matches)
        if (MatchFitsLayout(m, layout, word.size())) kept.push_back(m);
    // Sorted first because unique drops only neighbouring duplicates, and because the letter
    // search in FormKeyUp stops early on the strength of this order.
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    for (const std::string& m : kept) lstWords->Add(m, 0);
    if (kept.empty()) {
        main_.SayTextAndWait("Sorry. There are no words to suggest.");
        tmrDelay.start();
        return;
    }
    const std::string suffix = main_.GameState() == gs_Solving        ? "in the suggestion list."
                               : main_.GameState() == gs_EnteringWord ? "in the anagram list."
                                                                      : ".";
    if (kept.size() == 1)
        main_.SayTextAndWait(QString::fromStdString("There is one word " + suffix));
    else
        main_.SayTextAndWait(QString::fromStdString("There are " + std::to_string(kept.size()) + " words " + suffix));
    lstWords->Select(0);
    SpeakSelected();
}

// Empty when nothing is selected, as in a list without matches.
std::string TfrmSuggestions::SelectedWord() const {
    const int i = lstWords->Selected();
    return lstWords->Has(i) ? lstWords->Text(i) : std::string();
}

void TfrmSuggestions::SpeakSelected() {
    const int i = lstWords->Selected();
    if (lstWords->Has(i)) main_.SayText(Latin1Text(lstWords->Text(i)));
}

void TfrmSuggestions::FormKeyUp(const KeyEvent& key) {
    const bool hasItem = lstWords->Has(lstWords->Selected());
    switch (key.key) {
        case VK_RETURN: accept(); return;
        case VK_ESCAPE: reject(); return;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            const int dir = key.key == VK_LEFT || key.key == VK_UP ? -1 : 1;
            // Shift moves by a page and wraps like a single step: with 20 words and 14 rows
            // showing, Shift+Down from item 10 lands on 24 % 20 = 4. Other modifiers leave the
            // selection where it is, and the word is spoken again.
            if (key.shift == ssShift)
                Step(dir * lstWords->PageSize());
            else if (key.shift == ssNone)
                Step(dir);
            SpeakSelected();
            return;
        }
        case VK_F2:
            if (key.shift == ssShift) main_.SpeakStatePrompt();
            else if (key.shift == ssNone) main_.RepeatLastText();
            return;
        case VK_F3:
            if (!hasItem) return;
            if (key.shift == ssShift) main_.SpellWord(SelectedWord());
            else if (key.shift == ssAlt) main_.SpellWordPhonetically(SelectedWord());
            else if (key.shift == ssNone) main_.ReadWord(SelectedWord());
            return;
        case VK_F4:
            if (hasItem) main_.ReadClue();
            return;
        default:
            if (key.isLetter()) {
                // The first word with that letter; the list is sorted, so the
                // scan ends at the first word of a later letter.
                const char letter = static_cast<char>(key.key);
                for (int i = 0; i < lstWords->Count(); ++i) {
                    const std::string& w = lstWords->Text(i);
                    // An empty word counts as 0, which is below each letter, so the scan passes
                    // over it.
                    const char first = w.empty() ? 0 : w[0];
                    if (first == letter) {
                        lstWords->Select(i);
                        break;
                    }
                    // With ABLE, CARE and DATE, the key B stops at CARE and the selection stays as
                    // it was.
                    if (first > letter) break;
                }
            }
            return;
    }
}

}  // namespace cluegrid
