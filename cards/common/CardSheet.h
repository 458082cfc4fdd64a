// The card sheet: one picture of 923 x 480 pixels holding every card face
// (13 columns of 71 pixels by rank, ace first; rows 1..4 of 96 pixels by
// suit, clubs, diamonds, hearts, spades) and, in row 5, the card backs and
// the markers of empty places. It is drawn by our own code when a program
// starts; games copy 71 x 96 cells out of it.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>

class QPainter;

namespace korvane::cards {

// Row 5 columns: 1 the standard back (id 53), 2..11 further backs,
// 12 the empty-place marker (id 64, the column base), 13 an empty slot
// marked with a cross (id 65).
QImage MakeCardSheet();
// The same faces with the highlight drawn in: a thick frame and a tinted
// face, so the active card stands out beside plain ones.
QImage MakeHighlightedCardSheet();

// The sheet rectangle of a one-based id 1..52 or row-5 picture 53..65
// (an empty rectangle for anything else).
QRect SheetRectOfId(int id);
// The sheet rectangle of rank 1..13 (14 = ace) and row 1..5.
QRect SheetRectOfCard(int rank, int suitRow);

// A suit's symbol (1 clubs .. 4 spades) filling `box`, in the suit's
// colour, as the faces draw it (the trumps signs use it).
void DrawSuitSymbol(QPainter& p, int suit, const QRectF& box);

// Copy a sheet cell into `target`; with `inverted` the cell is drawn with
// its colours inverted (the highlight of the active card).
void DrawSheetCell(QPainter& p, const QRect& target, const QImage& sheet, const QRect& cell, bool inverted = false);

}  // namespace korvane::cards
