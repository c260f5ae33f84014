/*
 * Shows up to four sections as tiles around a centred grid frame, for either a plain group or a
 * section group. Both kinds of item are first brought to one list of section items, which layout
 * and the more button's rule share. Layout goes in two steps: the header, tiles and more button
 * are made, reused or removed, then the header and more button are placed against the grid's top
 * and bottom edges. Taps come back through the handlers registered in the constructor and go to
 * the delegate.
 */
#include "TSNanoTimelineSectionItemGroupView.h"

#include "TSNanoTimelineItemViewDelegate.h"

#include "foundation/GeometryUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSAuthor.h"
#include "model/TSGroup.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupItem.h"
#include "model/TSSectionItem.h"
#include "platform/base/Logger.h"
#include "platform/ui/Label.h"
#include "profiles/TSProfileButton.h"
#include "toc/TSPageBoxMoreButton.h"
#include "toc/TSSectionTileButton.h"

#include <QtCore/QSet>

#include <cmath>

namespace {

// The same constants serve in handle() and addTarget(); a tap finds its handler through them.
constexpr platform::ControlAction kNanoSectionGroupTileTapped { "didTapSectionButton:" };
constexpr platform::ControlAction kNanoSectionGroupMoreTapped { "pageBoxMoreButtonTapped:" };
constexpr platform::ControlAction kNanoSectionGroupProfileTapped { "didTapProfileButton:" };
constexpr float kNanoSectionGroupProfileShift = 14;
constexpr float kNanoSectionGroupGutter = 8;
constexpr std::size_t kNanoSectionGroupTiles = 4;

} // namespace

TSNanoTimelineSectionItemGroupView::TSNanoTimelineSectionItemGroupView()
{
    handle(kNanoSectionGroupTileTapped, [this](platform::Control* sender) {
        // Holds the view for the length of the delegate call, which is given a reference to it.
        auto self = sharedFrom(this);
        auto* tile = dynamic_cast<TSSectionTileButton*>(sender);
        // A tile without a section ignores the tap.
        if (auto d = delegate(); d && tile && tile->section())
            d->timelineItemViewDidTapSection(*this, tile->section());
    });
    handle(kNanoSectionGroupProfileTapped, [this](platform::Control* sender) {
        auto* button = dynamic_cast<TSProfileButton*>(sender);
        const auto link = button ? button->sectionLink() : nullptr;
        if (!link)
            TS_ASSERTION_FAILURE(QStringLiteral("Couldn't get profile section for pagebox profile button"));
        auto self = sharedFrom(this);
        if (auto d = delegate())
            d->timelineItemViewDidTapProfileSection(*this, link);
    });
    handle(kNanoSectionGroupMoreTapped, [this](platform::Control*) {
        auto self = sharedFrom(this);
        if (auto d = delegate())
            d->timelineItemViewDidTapPageboxMoreButton(*this);
    });
}

TSNanoTimelineSectionItemGroupView::~TSNanoTimelineSectionItemGroupView() = default;

std::shared_ptr<TSGroup> TSNanoTimelineSectionItemGroupView::group() const
{
    return std::dynamic_pointer_cast<TSGroup>(item());
}

void TSNanoTimelineSectionItemGroupView::setGroup(const std::shared_ptr<TSGroup>& group)
{
    setItem(group);
}

std::shared_ptr<TSSectionGroupItem> TSNanoTimelineSectionItemGroupView::sectionGroupItem() const
{
    return std::dynamic_pointer_cast<TSSectionGroupItem>(item());
}

const std::vector<std::shared_ptr<TSSectionItem>>& TSNanoTimelineSectionItemGroupView::sectionItems() const
{
    // The optional tells "not worked out yet" from "worked out and empty", so an empty list is
    // kept too. The item has to be set before the first call, or the empty list would be what is
    // kept.
    if (sectionItems_)
        return *sectionItems_;
    std::vector<std::shared_ptr<TSSectionItem>> items;
    // A plain group contributes its members that are section items and drops the rest. A section
    // group holds bare sections, so each is wrapped in an item. With neither, the list is empty.
    if (auto g = group()) {
        for (const auto& member : g->items())
            if (auto section = std::dynamic_pointer_cast<TSSectionItem>(member))
                items.push_back(section);
    } else if (auto groupItem = sectionGroupItem(); groupItem && groupItem->sectionGroup()) {
        for (const auto& section : groupItem->sectionGroup()->sectionsToDisplayWithFolders(false))
            items.push_back(TSSectionItem::itemWithSection(section));
    }
    sectionItems_ = std::move(items);
    return *sectionItems_;
}

// A null string when the item is neither kind, in which case layout makes no title label.
QString TSNanoTimelineSectionItemGroupView::title() const
{
    if (auto g = group())
        return g->title();
    auto groupItem = sectionGroupItem();
    return groupItem && groupItem->sectionGroup() ? groupItem->sectionGroup()->displayName() : QString();
}

bool TSNanoTimelineSectionItemGroupView::shouldShowMoreButton() const
{
    auto groupItem = sectionGroupItem();
    auto sectionGroup = groupItem ? groupItem->sectionGroup() : nullptr;
    if (!sectionGroup)
        return false;
    // With a sidebar hint, the button appears once there are more sections than tiles: five show
    // it, four do not. The "alwaysShowMore" hint shows it whatever the count. A plain group never
    // gets one.
    const bool sidebar
        = sectionGroup->sidebarRenderHint().isValid() && !sectionGroup->sidebarRenderHint().isNull();
    return (sidebar && sectionItems().size() > kNanoSectionGroupTiles)
        || sectionGroup->pageboxRenderHint().value(QStringLiteral("alwaysShowMore")).toBool();
}

// True also guarantees that the item and its section group exist; layoutLowDensityStyle() relies
// on this when it uses them unchecked.
bool TSNanoTimelineSectionItemGroupView::isProfileStyle() const
{
    const auto groupItem = sectionGroupItem();
    const auto group = groupItem ? groupItem->sectionGroup() : nullptr;
    return group && group->profileSectionLink()
        && group->pageboxRenderHint().value(QStringLiteral("style")).toString() == QLatin1String("profile");
}

platform::Rect TSNanoTimelineSectionItemGroupView::gridFrame() const
{
    const platform::Rect c = itemContentFrame();
    // Width divided by ratio gives the height: 300 wide is 300 high, or 360 on a tall phone.
    const float ratio = isTallPhone() ? 0.8333333f : 1.0f;
    const float height = std::ceil(c.size.width / ratio);
    // Centred in the content: with a top of 50, a height of 500 and a 360-high grid, it starts at
    // 50 + 70 = 120. The profile style then lowers it to 134, leaving more room for the header.
    platform::Rect grid(
        c.origin.x, TSRoundToScreenGrid(c.origin.y + (c.size.height - height) / 2), c.size.width, height);
    if (isProfileStyle())
        grid.origin.y += kNanoSectionGroupProfileShift;
    return grid;
}

void TSNanoTimelineSectionItemGroupView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    const platform::Rect c = itemContentFrame();
    auto self = sharedFrom(static_cast<platform::Responder*>(this));

    const bool profileStyle = isProfileStyle();
    if (profileStyle) {
        const auto group = sectionGroupItem()->sectionGroup();
        if (!profileButton_) {
            profileButton_ = TSProfileButton::profileButtonWithSectionLink(group->profileSectionLink());
            profileButton_->addTarget(
                self, kNanoSectionGroupProfileTapped, platform::ControlEventTouchUpInside);
            addSubview(profileButton_);
        }
        profileButton_->setMagazineCount(std::uint32_t(group->sections().size() + 1));
        profileButton_->sizeToFitInWidth(c.size.width);
        // Moved left by the button's own inset, so that its content, not its frame, lines up with
        // the grid: content at 10 and an inset of 8 put the frame at 2.
        setFrameOriginX(profileButton_.get(), c.origin.x - profileButton_->contentInset());
    } else if (profileButton_) {
        // The item no longer has the profile style, so the button goes from the view tree as well
        // as from the member.
        profileButton_->removeFromSuperview();
        profileButton_.reset();
    }

    // In profile style the text is left empty so that no title label is made.
    const QString text = profileStyle ? QString() : title();
    if (!text.isEmpty() && !titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setFont(defaultFontOfSize(16, 2));
        titleLabel_->setTextColor(TSColorPalette::textColor());
        titleLabel_->setBackgroundColor(backgroundColor());
        titleLabel_->setText(text);
        addSubview(titleLabel_);
    }
    if (titleLabel_) {
        setFrameOriginX(titleLabel_.get(), c.origin.x);
        sizeToFitInWidth(titleLabel_.get(), c.size.width);
    }

    const platform::Rect g = gridFrame();
    // Half of what the gutter leaves, rounded down to whole points: a 300 × 360 grid gives tiles
    // of 146 × 176. An odd remainder stays free at the right or bottom.
    const float w = std::floor((g.size.width - kNanoSectionGroupGutter) * 0.5f);
    const float h = std::floor((g.size.height - kNanoSectionGroupGutter) * 0.5f);

    if (shouldShowMoreButton()) {
        if (!moreButton_) {
            moreButton_ = TSPageBoxMoreButton::moreButton();
            moreButton_->addTarget(self, kNanoSectionGroupMoreTapped, platform::ControlEventTouchUpInside);
            moreButton_->titleLabel()->setShadowOffset(platform::Size());
            addSubview(moreButton_);
            moreButton_->sizeToFit();
        }
        // Only the horizontal place is set here; the vertical one follows at the end, below the
        // grid.
        setRightEdge(moreButton_.get(), c.maxX());
    } else if (moreButton_) {
        moreButton_->removeFromSuperview();
        moreButton_.reset();
    }

    // The first four, row by row; each tile names its author when the four have more than one.
    const auto& items = sectionItems();
    const std::size_t count = std::min(items.size(), kNanoSectionGroupTiles);
    // Counts distinct display names among the shown sections. A, A and B make two; A and a section
    // without an author name make one.
    QSet<QString> authors;
    for (std::size_t i = 0; i < count; ++i) {
        auto section = items[i]->section();
        auto author = section ? section->author() : nullptr;
        if (author && !author->displayName().isNull())
            authors.insert(author->displayName());
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Tiles are added one at a time in order, so index i exists after this block, and tiles
        // from an earlier pass are reused with a new section.
        if (i == tileButtons_.size()) {
            auto tile = std::make_shared<TSSectionTileButton>();
            tile->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
            tile->addTarget(self, kNanoSectionGroupTileTapped, platform::ControlEventTouchUpInside);
            tile->setCanShowAddButton(false);
            tile->setShouldShowAuthor(authors.size() > 1);
            addSubview(tile);
            tileButtons_.push_back(tile);
        }
        const auto& tile = tileButtons_[i];
        tile->setSection(items[i]->section());
        // i % 2 is the column and i / 2 the row. With 146 × 176 tiles, i = 3 lies 154 right of and
        // 184 below the grid's origin.
        tile->setFrame(platform::Rect(g.origin.x + float(i % 2) * (w + kNanoSectionGroupGutter),
            g.origin.y + float(i / 2) * (h + kNanoSectionGroupGutter), w, h));
    }
    // Drops tiles left over from a pass with more sections, from the end, so the indexes of the
    // others hold.
    while (tileButtons_.size() > count) {
        tileButtons_.back()->removeFromSuperview();
        tileButtons_.pop_back();
    }
    // Placed by the bottom edge, after the height is known. The inset is added back so that the
    // content, not the frame, ends 8 above the grid.
    if (profileButton_)
        setBottomEdge(profileButton_.get(), g.origin.y - 8 + profileButton_->contentInset());
    if (titleLabel_)
        setBottomEdge(titleLabel_.get(), g.origin.y - 10);
    if (moreButton_)
        setFrameOriginY(moreButton_.get(), g.maxY() + 10);
}
