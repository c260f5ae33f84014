/*
 * Lays out a row of section bricks and passes their taps to a delegate. setSections and setLastRow
 * only record a change and ask for layout; layoutSubviews then matches sections, buttons and
 * overlay pictures by position, creating what is missing and removing the surplus. Each brick's
 * look is worked out anew from its section's description. A tap returns through the action
 * registered in the constructor, and the pressed button's own section is reported.
 */
#include "guide/TSSectionBrickTableViewCell.h"

#include "guide/TSSectionBrickButton.h"

#include "images/TSImageView.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "ui/TSDeviceIdiom.h"

#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"

#include <cmath>

namespace {

constexpr platform::ControlAction kBrickButtonPressed { "handleButtonPress:" };

} // namespace

TSSectionBrickTableViewCell::TSSectionBrickTableViewCell(const QString& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    handle(kBrickButtonPressed, [this](platform::Control* button) { handleButtonPress(button); });
}

TSSectionBrickTableViewCell::~TSSectionBrickTableViewCell() = default;

float TSSectionBrickTableViewCell::preferredHeightForBrickDictionary(
    const platform::Value& brick, float width)
{
    // For proportions 300 × 200, two per row and a width of 320, the bricks share 320 - 30 = 290
    // points, and the height is floor(200 × 290 / 600) = 96. The margins above and below are not
    // included.
    const double w = brick.value(QStringLiteral("width")).toDouble();
    const double h = brick.value(QStringLiteral("height")).toDouble();
    // Written as negated comparisons so that a NaN is turned away along with zero and negative
    // values; this also protects the division below.
    if (!(w > 0) || !(h > 0))
        return 0;
    std::uint64_t perRow = brick.value(QStringLiteral("perRow")).toUInt64();
    if (perRow == 0)
        perRow = 1;
    const double n = double(perRow);
    return float(std::floor(h * (double(width) - double(kBrickMargin) * (n + 1)) / (w * n)));
}

TSSectionBrickTableViewCell::BrickStyle TSSectionBrickTableViewCell::brickStyleForSection(
    const TSSection& section, std::size_t sectionsInRow)
{
    BrickStyle style;
    const platform::Value brick = section.brickDictionary();
    style.showsTitle = brick.value(QStringLiteral("showTitle")).toBool();
    style.showsAuthor = brick.value(QStringLiteral("showAuthor")).toBool();
    style.canShowAddButton = brick.value(QStringLiteral("showAddButton")).toBool();
    // On other devices the font sizes stay 0, which makes the brick choose them from its own
    // height.
    if (TSIsPhoneIdiom()) {
        style.contentInsets = platform::EdgeInsets(4, 6, 4, 6);
        const bool alone = sectionsInRow <= 1;
        style.titleFontSize = alone ? 16 : 13;
        style.authorFontSize = alone ? 14 : 11;
    }
    return style;
}

void TSSectionBrickTableViewCell::setSections(Sections sections)
{
    TS_ASSERT_MAIN_THREAD();
    // Equal means the same section objects in the same order. The entries must not be null,
    // because layout dereferences each one.
    if (sections == sections_)
        return;
    sections_ = std::move(sections);
    setNeedsLayout();
}

void TSSectionBrickTableViewCell::setLastRow(bool lastRow)
{
    if (lastRow == lastRow_)
        return;
    lastRow_ = lastRow;
    setNeedsLayout();
}

void TSSectionBrickTableViewCell::handleButtonPress(platform::Control* button)
{
    // The button is matched by identity, and a brick without a section reports nothing.
    for (const auto& brick : buttons_)
        if (brick.get() == button && brick->section()) {
            // Keeps the row alive through the delegate's call, which may lead its owner to let the
            // row go.
            auto self = sharedFrom(this);
            if (auto delegate = delegate_.lock())
                delegate->brickCellDidSelectSection(*this, brick->section());
            return;
        }
}

void TSSectionBrickTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const platform::Rect content = contentView()->bounds();
    const std::size_t count = sections_.size();
    // One margin is set aside and the rest split into columns that each begin a brick and end with
    // its right margin. At width 320 two columns are 155 wide, with bricks of 145 at 10 and 165.
    // With three, floor(310 / 3) = 103, and the point left over stays at the right. The test on
    // count avoids dividing by zero in an empty row.
    const float column = count ? std::floor((content.size.width - kBrickMargin) / float(count)) : 0;
    const auto self = sharedFrom(static_cast<platform::Responder*>(this));
    // Bricks never animate into place, even in a row laid out inside an animation.
    platform::View::performWithoutAnimation([&] {
        for (std::size_t i = 0; i < count; ++i) {
            const auto& section = sections_[i];
            // Positions are visited in order, so a missing button is always the next one, and
            // after push_back buttons_[i] is valid.
            if (i >= buttons_.size()) {
                auto button = std::make_shared<TSSectionBrickButton>();
                button->addTarget(self, kBrickButtonPressed, platform::ControlEventTouchUpInside);
                button->setShowHighlightDelay(0);
                contentView()->addSubview(button);
                buttons_.push_back(std::move(button));
            }
            const auto& button = buttons_[i];
            const BrickStyle style = brickStyleForSection(*section, count);
            button->setBrickContentInsets(style.contentInsets);
            button->setFontSizes(style.titleFontSize, style.authorFontSize);
            button->setShouldShowTitle(style.showsTitle);
            button->setShouldShowAuthor(style.showsAuthor);
            button->setCanShowAddButton(style.canShowAddButton);
            button->setSection(section);
            button->setAccessibilityLabel(section->displayName());
            // The bottom margin is taken off only in the last row: a content height of 106, or 116
            // in the last row, both leave bricks of 96.
            const platform::Rect frame(content.origin.x + kBrickMargin + float(i) * column,
                content.origin.y + kBrickMargin, column - kBrickMargin,
                content.size.height - kBrickMargin - (lastRow_ ? kBrickMargin : 0));
            button->setFrame(frame);
            if (const auto overlay = section->brickOverlayImage()) {
                // The lookup inserts an empty entry for a new position, and the reference fills it
                // in place.
                auto& view = overlays_[i];
                if (!view) {
                    view = TSImageView::create();
                    view->setShowsBackgroundView(false);
                    view->setShowsLoadingSpinny(false);
                    view->setContentMode(platform::ViewContentMode::ScaleAspectFit);
                    view->setBackgroundColor(platform::Color::clear());
                    view->setUserInteractionEnabled(false);
                }
                view->setImage(std::static_pointer_cast<platform::Object>(overlay));
                view->setFrame(frame);
                // The overlay is a sibling of its brick, not a child, so it must be given the same
                // frame and put directly above it on each pass.
                contentView()->insertSubviewAbove(view, button.get());
            } else if (const auto gone = overlays_.take(i)) {
                // take also removes the entry, and gives null where the position had none, so an
                // overlay left by an earlier section goes exactly once.
                gone->removeFromSuperview();
            }
        }
    });
    // Trimming from the back leaves the remaining buttons at their positions.
    while (buttons_.size() > count) {
        buttons_.back()->removeFromSuperview();
        buttons_.pop_back();
    }
    // The loop above does not visit positions past the new count, so their overlays are cleared
    // here: going from three sections to one drops keys 1 and 2. erase returns the next entry,
    // hence the step forward only in the other branch.
    for (auto it = overlays_.begin(); it != overlays_.end();) {
        if (it.key() >= count) {
            it.value()->removeFromSuperview();
            it = overlays_.erase(it);
        } else {
            ++it;
        }
    }
}
