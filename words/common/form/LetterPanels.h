// A row of letter panels: square labels side by side, one letter each (the
// anagram game's jumble and entry rows, the hangman's word and bad-letter
// zones), painted in a colour scheme's colours with one panel highlighted.
#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>
#include <QLabel>
#include <QPoint>
#include <string_view>
#include <vector>

#include "PanelPaint.h"

namespace korvane::words {

class LetterPanelRow {
public:
    // `count` panels of size x size from `origin`, `step` apart, named
    // <prefix><first>, <prefix><first + 1>, ... ("Panel1" ..).
    LetterPanelRow(QWidget* parent, const QString& prefix, int first, int count, QPoint origin, int size, int step,
                   const QFont& font);

    int count() const { return static_cast<int>(panels_.size()); }
    // Panel n, counted from 1.
    QLabel* panel(int n) const { return panels_.at(static_cast<std::size_t>(n - 1)); }
    const std::vector<QLabel*>& panels() const { return panels_; }

    // Panel i shows letters[i - 1]; a blank or a panel past the letters
    // shows nothing.
    void setLetters(std::string_view letters);
    void clear() { setLetters({}); }
    // Panels 1 .. n shown, the others hidden.
    void showFirst(int n);
    void hideAll() { showFirst(0); }
    // Every panel in the face and font colours, panel `highlighted` (from
    // 1; 0 none) in the highlight colour.
    void paint(const QColor& face, const QColor& font, int highlighted = 0, const QColor& highlight = {});

private:
    std::vector<QLabel*> panels_;
};

}  // namespace korvane::words
