/*
 * Places divider lines in table cells, draws the lines of a selected background and wraps the
 * table's batch row calls for one row. The setters only record a flag and ask for layout;
 * layoutSubviews then reads the flags, positions the lines and shows or hides them. The content
 * cell creates its lines when they are first needed, while the hairline cell owns its line from
 * construction.
 */
#include "ui/TSContentTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "ui/TSDeviceIdiom.h"

using platform::Rect;

platform::Color TSContentTableViewCell::topDividerLineColor() const
{
    return TSColorPalette::sectionTableLightDividerColor();
}

platform::Color TSContentTableViewCell::bottomDividerLineColor() const
{
    return TSColorPalette::sectionTableLightDividerColor();
}

void TSContentTableViewCell::setShowTopDividerLine(bool show)
{
    // An unchanged value asks for no layout, so a cell can be configured repeatedly at little
    // cost.
    if (show == showTop_)
        return;
    showTop_ = show;
    setNeedsLayout();
}

void TSContentTableViewCell::setShowBottomDividerLine(bool show)
{
    if (show == showBottom_)
        return;
    showBottom_ = show;
    setNeedsLayout();
}

Rect TSContentTableViewCell::contentFrame() const
{
    const Rect b = contentView()->bounds();
    const float h = contentHorizontalMargin();
    // With the default margins of 10, a content view of 320 by 60 gives a frame at (10, 10) of 300
    // by 40.
    return Rect(b.origin.x + h, b.origin.y + contentTopMargin(), b.size.width - 2 * h,
        b.size.height - (contentTopMargin() + contentBottomMargin()));
}

void TSContentTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // Keeps an animation that surrounds the layout from making the lines slide or fade.
    platform::View::performWithoutAnimation([this] {
        const Rect b = bounds();
        const float x = b.origin.x + dividerLineLeftInset();
        // For a cell 320 wide with bounds starting at 0 and insets of 10, x is 10 and the width is
        // 320 - 10 - 10 = 300.
        const float width = b.size.width - dividerLineRightInset() - x;
        const float hairline = TSHairlineThickness();
        const bool plain = !isHighlighted() && !isSelected();
        if (showTop_ && plain) {
            if (!top_) {
                top_ = std::make_shared<platform::View>();
                addSubview(top_);
            }
            // Asked for in each pass because the colour comes from a virtual method whose answer
            // may change.
            top_->setBackgroundColor(topDividerLineColor());
            top_->setFrame(Rect(x, b.minY(), width, hairline));
            top_->setHidden(false);
        } else if (top_) {
            // A line that was never made stays null; one made earlier is kept hidden for reuse.
            top_->setHidden(true);
        }
        if (showBottom_ && plain) {
            if (!bottom_) {
                bottom_ = std::make_shared<platform::View>();
                addSubview(bottom_);
            }
            bottom_->setBackgroundColor(bottomDividerLineColor());
            // The thickness is taken off so the line lies inside the cell: height 60 and hairline
            // 0.5 give y 59.5.
            bottom_->setFrame(Rect(x, b.maxY() - hairline, width, hairline));
            bottom_->setHidden(false);
        } else if (bottom_) {
            bottom_->setHidden(true);
        }
    });
}

TSHairlineDividerTableViewCell::TSHairlineDividerTableViewCell(
    platform::TableViewCellStyle style, const QString& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier)
{
    // Made here without a condition, which lets layoutSubviews use line_ without a null check.
    line_ = std::make_shared<platform::View>();
    line_->setBackgroundColor(platform::Color::white(0.89f, 1));
    addSubview(line_);
}

void TSHairlineDividerTableViewCell::setShouldShowBottomDividerLine(bool show)
{
    if (show == showLine_)
        return;
    showLine_ = show;
    setNeedsLayout();
}

void TSHairlineDividerTableViewCell::setShouldInsetLeftEdgeOfBottomDividerLine(bool inset)
{
    if (inset == insetLine_)
        return;
    insetLine_ = inset;
    setNeedsLayout();
}

void TSHairlineDividerTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (showLine_) {
        const Rect b = bounds();
        const float hairline = TSHairlineThickness();
        // The inset moves the left end only: a cell 320 wide gets a line of 305 from x 15.
        const float x = insetLine_ ? 15 : 0;
        line_->setFrame(Rect(x, b.maxY() - hairline, b.size.width - x, hairline));
        // Views added after the constructor would otherwise cover the line.
        bringSubviewToFront(line_.get());
    }
    line_->setHidden(!showLine_);
}

void TSAddMoreDetailCellSelectedBackgroundView::drawRect(platform::GraphicsContext& context, const Rect& rect)
{
    View::drawRect(context, rect);
    if (!showLines_)
        return;
    const Rect b = bounds();
    context.setStrokeColor(platform::Color::white(0.7f, 1));
    // Screens with a scale above 1.5 get a width of 2, others 1.
    context.setLineWidth(TSMainScreenScale() > 1.5f ? 2 : 1);
    platform::Path path;
    path.moveTo(platform::Point(b.minX(), b.minY()));
    path.lineTo(platform::Point(b.maxX(), b.minY()));
    // Starting a new stretch with moveTo keeps the two lines apart; a lineTo here would also draw
    // a diagonal.
    path.moveTo(platform::Point(b.minX(), b.maxY()));
    path.lineTo(platform::Point(b.maxX(), b.maxY()));
    context.strokePath(path);
}

void insertRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& path,
    platform::TableViewRowAnimation animation)
{
    // The path is wrapped in a list of one, so whatever the table requires of its batch call holds
    // for this form as well.
    tableView.insertRowsAtIndexPaths({ path }, animation);
}

void deleteRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& path,
    platform::TableViewRowAnimation animation)
{
    tableView.deleteRowsAtIndexPaths({ path }, animation);
}

void reloadRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& path,
    platform::TableViewRowAnimation animation)
{
    tableView.reloadRowsAtIndexPaths({ path }, animation);
}
