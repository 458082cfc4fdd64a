#include "TileboardView.h"

#include "TileboardForm.h"

namespace tileboard {

TileboardView::TileboardView(const TileboardForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    setFixedSize(kWidth, kHeight);
}

}  // namespace tileboard
