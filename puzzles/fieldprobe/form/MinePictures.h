// The seventeen pictures of the minefield board, drawn by our own code at
// any square size.
#pragma once

#include <QRect>

class QPainter;

namespace fieldprobe {

enum MinePicture {
    picWater = 0,
    picBlank = 1,
    picMine = 2,
    picFlag = 3,
    picQuery = 4,
    picOne = 5,  // .. picOne + 7 = "Eight"
    picUnflaggedMine = 13,
    picFlaggedMine = 14,
    picFlaggedNonMine = 15,
    picRedMine = 16,
};

void DrawMinePicture(QPainter& p, const QRect& square, int picture);

}  // namespace fieldprobe
