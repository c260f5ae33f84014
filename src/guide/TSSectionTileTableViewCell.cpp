/*
 * Turns a list of sections into square controls lazily: a new list only drops the old tiles and
 * asks for a layout, and the layout makes new ones when it finds none. The tiles and the list run
 * in parallel, tile i for section i, and a tap is traced back to its section by that index alone.
 * The tap then goes on to the delegate, if it is still alive.
 */
#include "guide/TSSectionTileTableViewCell.h"

#include "guide/TSSectionTileTableViewCellDelegate.h"
#include "model/TSSection.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Control.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

namespace {

constexpr platform::ControlAction kButtonTapped { "buttonTapped:" };

platform::InstalledSlot<TSSectionTileTableViewCell::TileMaker>& tileMakerSlot()
{
    return platform::installedSlot<TSSectionTileTableViewCell::TileMaker>();
}

std::shared_ptr<platform::Control> makeTile(const std::shared_ptr<TSSection>& section)
{
    // The maker may decline a section by returning null; the plain titled button then stands in,
    // as it does with no maker at all.
    if (const auto maker = tileMakerSlot().get())
        if (auto tile = maker(section))
            return tile;
    return TSButton::buttonWithTitle(section ? section->displayName() : QString());
}

} // namespace

TSSectionTileTableViewCell::TSSectionTileTableViewCell(const QString& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    handle(kButtonTapped, [this](platform::Control* tile) { buttonTapped(tile); });
}

TSSectionTileTableViewCell::~TSSectionTileTableViewCell() = default;

void TSSectionTileTableViewCell::setTileMaker(TileMaker maker)
{
    tileMakerSlot().set(std::move(maker));
}

float TSSectionTileTableViewCell::tileMargin()
{
    return TSIsPhoneIdiom() ? 16 : 12;
}

void TSSectionTileTableViewCell::setSections(SectionList sections)
{
    TS_ASSERT_MAIN_THREAD();
    if (sections == sections_)
        return;
    sections_ = std::move(sections);
    // The tiles must leave the content view before the vector lets go of them, or the old ones
    // would stay on screen among the new.
    for (const auto& button : buttons_)
        button->removeFromSuperview();
    buttons_.clear();
    setNeedsLayout();
}

void TSSectionTileTableViewCell::setLastRow(bool lastRow)
{
    if (lastRow == lastRow_)
        return;
    lastRow_ = lastRow;
    setNeedsLayout();
}

void TSSectionTileTableViewCell::buttonTapped(platform::Control* tile)
{
    for (std::size_t i = 0; sections_ && i < buttons_.size() && i < sections_->size(); ++i) {
        // The third tile reports (*sections_)[2]; a control that is not among the tiles reports
        // nothing. The loop ends right after the delegate call, which may give the cell another
        // list and so empty buttons_.
        if (buttons_[i].get() == tile) {
            if (const auto owner = delegate())
                owner->didSelectSection(*this, (*sections_)[i]);
            return;
        }
    }
}

void TSSectionTileTableViewCell::makeButtons()
{
    const auto self = sharedFrom(static_cast<platform::Responder*>(this));
    // A null section still gets a tile, with empty texts, so that the indexes of tiles and
    // sections stay in step.
    for (const auto& section : *sections_) {
        auto tile = makeTile(section);
        tile->addTarget(self, kButtonTapped, platform::ControlEventTouchUpInside);
        tile->setAccessibilityLabel(section ? section->displayName() : QString());
        tile->setAccessibilityValue(section ? section->summary() : QString());
        contentView()->addSubview(tile);
        buttons_.push_back(std::move(tile));
    }
}

void TSSectionTileTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // makeButtons dereferences the list, so the null test here is its precondition.
    if (buttons_.empty() && sections_ && !sections_->empty())
        makeButtons();
    const float margin = tileMargin();
    const platform::Rect content = contentView()->bounds();
    // With a margin of 16 and a content height of 116, a tile's side is 100, or 84 in the last
    // row; tiles of 100 then start at x 16, 132 and 248.
    const platform::Rect available(content.minX() + margin, content.minY() + margin,
        content.width() - 2 * margin, content.height() - (lastRow_ ? 2 * margin : margin));
    const float side = available.height();
    // Tiles never animate into place, even when the row is laid out inside an animation.
    platform::View::performWithoutAnimation([&] {
        float x = available.minX();
        for (const auto& button : buttons_) {
            button->setFrame(platform::Rect(x, available.minY(), side, side));
            x += side + margin;
        }
    });
}
