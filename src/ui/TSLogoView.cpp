/*
 * Builds the logo from 25 plain subviews, made on the first layout that needs them and found again
 * by tag afterwards. Each later size change only moves and resizes them.
 */
#include "ui/TSLogoView.h"

#include <cmath>

using platform::Color;

namespace {

// The tests run in order and the last colour is the background for cells that match none.
Color cellColor(int column, int row)
{
    if (column == 1 && row >= 1 && row <= 3)
        return Color::white(1);
    if ((column == 2 || column == 3) && row == 1)
        return Color::rgb(0.98f, 0.91f, 0.914f);
    if (column == 2 && row == 2)
        return Color::rgb(0.957f, 0.827f, 0.831f);
    return Color::rgb(0.8f, 0.039f, 0.082f);
}

} // namespace

TSLogoView::TSLogoView(const platform::Rect& frame)
    : View(frame)
{
}

void TSLogoView::layoutSubviews()
{
    View::layoutSubviews();
    const platform::Size size = bounds().size;
    // An unchanged size skips the work; setLastSize with a different value makes the next layout
    // run again.
    if (size.width == lastSize_.width && size.height == lastSize_.height)
        return;
    lastSize_ = size;
    setOpaque(false);
    // Whole-point sides avoid gaps between cells: 103 by 120 gives 20, a mosaic of 100 by 100 from
    // the top left.
    const float side = std::floor(std::min(size.width, size.height) / 5);
    for (int index = 0; index < 25; ++index) {
        const int column = index % 5;
        const int row = index / 5;
        platform::View* cell = nullptr;
        for (const auto& subview : subviews()) {
            // Index 7 is column 2, row 1 and has tag 49.
            if (subview->tag() == kFirstCellTag + index) {
                cell = subview.get();
                break;
            }
        }
        if (!cell) {
            auto made = std::make_shared<platform::View>();
            made->setTag(kFirstCellTag + index);
            made->setBackgroundColor(cellColor(column, row));
            addSubview(made);
            cell = made.get();
        }
        cell->setFrame(platform::Rect(side * column, side * row, side, side));
    }
}
