/*
 * Lays the user's magazines out as tiles on sideways pages, with the create-new tile last, and
 * keeps one of them selected. The magazine list is cached until the user's magazines change, and
 * the tiles are cached by magazine identifier, so a layout only places them again. Layout decides
 * position and selection; updateMagazineButtons() decides which tiles hold a magazine, and so a
 * cover, and runs after each layout and on each scroll. A tap comes back through
 * collectionButtonWasTapped(), which moves the selection and tells the delegate.
 */
#include "magazines/TSShareCollectionPickerView.h"

#include "images/TSImageCache.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSPageControl.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/device/ScreenReader.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Two nulls count as the same magazine; a null and a magazine do not.
bool sameMagazine(const std::shared_ptr<TSSection>& a, const std::shared_ptr<TSSection>& b)
{
    return a == b || (a && b && a->isEqual(*b));
}

} // namespace

TSShareCollectionPickerView::TSShareCollectionPickerView(const platform::Rect& frame)
    : platform::View(frame)
    , collectionsPerRow_(TSIsPhoneIdiom() ? 3 : 4)
{
    magazinesToken_
        = platform::NotificationCenter::defaultCenter().addObserver(kTSUserDidUpdateMagazinesNotification, {},
            [this](const platform::Notification&) { userDidUpdateMagazines(); });
}

TSShareCollectionPickerView::~TSShareCollectionPickerView() = default;

// Only records the choice. The tiles take their selected state in the next layoutSubviews(), which
// this setter does not ask for.
void TSShareCollectionPickerView::setMagazine(std::shared_ptr<TSSection> magazine)
{
    if (!sameMagazine(magazine, magazine_))
        magazine_ = std::move(magazine);
}

void TSShareCollectionPickerView::setCollectionsPerRow(std::int32_t count)
{
    // A count below 1 is refused because the count is a divisor in the row and column arithmetic.
    if (count == collectionsPerRow_ || count < 1)
        return;
    collectionsPerRow_ = count;
    setNeedsLayout();
}

// Needs a current user. A magazine without an identifier is left out, since the identifier is the
// key both here and in buttons_. Lists of a, b then b, c then a, d give a, b, c, d.
std::vector<std::shared_ptr<TSSection>> TSShareCollectionPickerView::allMagazines()
{
    const auto user = TSUser::currentUser();
    std::vector<std::shared_ptr<TSSection>> all;
    std::set<QString> seen;
    // A magazine in two lists is one tile: the first list it is in places it.
    for (const auto& list : { user->magazines(), user->defaultMagazines(), user->contributorMagazines() })
        for (const auto& magazine : list)
            if (magazine && !magazine->identifier().isEmpty() && seen.insert(magazine->identifier()).second)
                all.push_back(magazine);
    return all;
}

const std::vector<std::shared_ptr<TSSection>>& TSShareCollectionPickerView::magazines()
{
    // An empty list is cached too. The returned reference holds only until
    // userDidUpdateMagazines() resets the cache, so callers should not keep it.
    if (!magazines_)
        magazines_ = allMagazines();
    return *magazines_;
}

void TSShareCollectionPickerView::userDidUpdateMagazines()
{
    magazines_.reset();
    setNeedsLayout();
}

// The extra tile is the create-new one, and the division rounds up: 7 magazines at 3 per row are 8
// tiles, (8 + 2) / 3 = 3 rows, unless maxNumberOfRows_ is lower.
std::int32_t TSShareCollectionPickerView::rowsPerPage()
{
    const auto tiles = std::int32_t(magazines().size()) + 1;
    return std::min((tiles + collectionsPerRow_ - 1) / collectionsPerRow_, maxNumberOfRows_);
}

std::int32_t TSShareCollectionPickerView::collectionsPerPage()
{
    return rowsPerPage() * collectionsPerRow_;
}

// With 12 magazines and 6 tiles per page, 13 tiles give (13 + 5) / 6 = 3 pages. The lower bound of
// 1 on perPage keeps the division valid if the row limit is 0.
std::int32_t TSShareCollectionPickerView::numberOfPages()
{
    const auto tiles = std::int32_t(magazines().size()) + 1;
    const auto perPage = std::max(1, collectionsPerPage());
    return std::max(1, (tiles + perPage - 1) / perPage);
}

std::int32_t TSShareCollectionPickerView::currentPage() const
{
    if (!scrollView_ || scrollView_->bounds().size.width <= 0)
        return 0;
    const float width = scrollView_->bounds().size.width;
    // Adding half a page rounds to the nearest one: at width 300, offset 140 is page 0 and 160 is
    // page 1. The result is not clamped, so an offset of -160 gives -1 and callers check the range
    // themselves.
    return std::int32_t(std::floor((scrollView_->contentOffset().x + width / 2) / width));
}

float TSShareCollectionPickerView::desiredHeightForMagazinesPerRow(
    std::int32_t perRow, std::int32_t maxRowsPerPage)
{
    const auto tiles = std::int32_t(allMagazines().size()) + 1;
    perRow = std::max(1, perRow);
    const auto rows = std::min((tiles + perRow - 1) / perRow, maxRowsPerPage);
    // 110 and 150 are the tile heights in layoutSubviews(), 100 and 140, plus the gap of 10; the
    // last 10 is the top margin. These must change together. On a phone, 8 tiles at 3 per row and
    // at most 2 rows need 230, plus the dots' strip, because 6 places do not hold 8 tiles.
    const float height = TSIsPhoneIdiom() ? float(rows) * 110 + 10 : float(rows) * 150 + 10;
    return perRow * rows < tiles ? height + kPageDotsHeight : height;
}

void TSShareCollectionPickerView::layoutSubviews()
{
    platform::View::layoutSubviews();
    if (!scrollView_) {
        scrollView_ = platform::ScrollView::create();
        scrollView_->setPagingEnabled(true);
        scrollView_->setShowsHorizontalScrollIndicator(false);
        scrollView_->setShowsVerticalScrollIndicator(false);
        scrollView_->setDelegate(std::static_pointer_cast<platform::ScrollViewDelegate>(sharedFrom(this)));
        addSubview(scrollView_);
    }
    const std::int32_t pages = numberOfPages();
    const bool dots = pages >= 2;
    platform::Rect frame = bounds();
    if (dots)
        frame.size.height -= kPageDotsHeight;
    scrollView_->setFrame(frame);
    const float pageWidth = scrollView_->bounds().size.width;
    scrollView_->setContentSize(platform::Size(float(pages) * pageWidth, frame.size.height));

    // Runs over a copy, because removing a view changes the subview list. Tiles still listed are
    // added back below; those of magazines that have gone stay out.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>(scrollView_->subviews()))
        view->removeFromSuperview();
    // One gap of 10 before each column and one after the last: 320 points and 3 columns give (320
    // - 40) / 3, rounded up to 94.
    const float width
        = std::ceil((pageWidth - float(collectionsPerRow_ + 1) * 10) / float(collectionsPerRow_));
    const float height = TSIsPhoneIdiom() ? 100 : 140;
    const auto& listed = magazines();
    const std::int32_t perPage = std::max(1, collectionsPerPage());
    const auto self = std::static_pointer_cast<TSShareCollectionButtonDelegate>(sharedFrom(this));
    for (std::int32_t i = 0; i <= std::int32_t(listed.size()); ++i) {
        std::shared_ptr<TSShareCollectionButton> tile;
        if (i < std::int32_t(listed.size())) {
            const auto& magazine = listed[std::size_t(i)];
            // A new identifier gets an empty entry here, filled at once, so the other methods find
            // no null tile in the map.
            auto& cached = buttons_[magazine->identifier()];
            if (!cached) {
                cached = std::make_shared<TSShareCollectionButton>();
                cached->setDelegate(self);
            }
            tile = cached;
            // With no magazine chosen, no tile is selected, since the list holds no nulls.
            tile->setSelected(sameMagazine(magazine, magazine_));
        } else {
            if (!placeholderButton_) {
                placeholderButton_ = std::make_shared<TSShareCollectionButton>();
                placeholderButton_->setDelegate(self);
                placeholderButton_->setPlaceholder(true);
            }
            tile = placeholderButton_;
        }
        scrollView_->addSubview(tile);
        // With 6 tiles per page, 3 columns, a page of 320 and tiles 94 wide, tile 7 is page 1, row
        // 0, column 1: x = 320 + 10 + 104 = 434, y = 10.
        const std::int32_t page = i / perPage;
        const std::int32_t k = i % perPage;
        const std::int32_t row = k / collectionsPerRow_;
        const std::int32_t column = k % collectionsPerRow_;
        tile->setFrame(platform::Rect(float(page) * pageWidth + 10 + float(column) * (width + 10),
            10 + float(row) * (height + 10), width, height));
    }
    // Applied only now, when the page width and content size are known, and then cleared so that
    // later layouts leave the person's own scrolling alone.
    if (pageToSelectAfterLayout_ != kNotFound) {
        scrollView_->setContentOffset(
            platform::Point(scrollView_->bounds().size.width * float(pageToSelectAfterLayout_), 0));
        pageToSelectAfterLayout_ = kNotFound;
    }
    if (dots) {
        if (!pageControl_) {
            pageControl_ = std::make_shared<TSPageControl>();
            pageControl_->setBackgroundColor(backgroundColor());
            addSubview(pageControl_);
        }
        pageControl_->setFrame(
            platform::Rect(20, bounds().size.height - kPageDotsHeight, bounds().size.width - 40, 6));
        updatePageIndicator();
    }
    if (pageControl_)
        pageControl_->setHidden(!dots);
    // Comes last, because it needs the tiles in buttons_ and the final scroll offset.
    updateMagazineButtons();
}

void TSShareCollectionPickerView::updatePageIndicator()
{
    if (!pageControl_)
        return;
    const std::int32_t pages = numberOfPages();
    pageControl_->setNumberOfPages(pages);
    // Clamped, because a scroll pulled past either end gives a page outside the range.
    pageControl_->setCurrentPage(std::clamp(currentPage(), 0, pages - 1));
}

void TSShareCollectionPickerView::updateMagazineButtons()
{
    const std::int32_t page = currentPage();
    const std::int32_t perPage = std::max(1, collectionsPerPage());
    const bool reader = platform::ScreenReader::shared().isRunning();
    // Covers are kept two pages either side: page 3 with 6 per page gives tiles 6 to 35. With a
    // screen reader running it is the current page alone, 18 to 23. Near the start the first index
    // goes negative, which the comparison below allows.
    const std::int32_t first = reader ? perPage * page : perPage * (page - 2);
    const std::int32_t last = reader ? perPage * page + perPage - 1 : perPage * (page + 3) - 1;
    std::vector<std::shared_ptr<TSRemoteImage>> covers;
    const auto& listed = magazines();
    for (std::int32_t i = 0; i < std::int32_t(listed.size()); ++i) {
        // Uses find() because a scroll can come after the list changed but before the layout that
        // makes its new tiles; operator[] would add a null tile.
        const auto found = buttons_.find(listed[std::size_t(i)]->identifier());
        if (found == buttons_.end())
            continue;
        const bool inside = i >= first && i <= last;
        // Null makes the tile drop its cover view, so the number of live covers stays bounded
        // however long the list is.
        found->second->setMagazine(inside ? listed[std::size_t(i)] : nullptr);
        if (reader)
            found->second->setHidden(!inside);
        if (inside)
            if (auto cover = std::dynamic_pointer_cast<TSRemoteImage>(listed[std::size_t(i)]->sectionImage()))
                covers.push_back(std::move(cover));
    }
    TSImageCache::sharedCache()->prioritizeImageLoadingForImages(covers);
}

void TSShareCollectionPickerView::scrollViewDidScroll(platform::ScrollView&)
{
    updatePageIndicator();
    updateMagazineButtons();
}

void TSShareCollectionPickerView::scrollToSelectedCollectionAnimated(bool animated)
{
    TS_ASSERT_MAIN_THREAD();
    // The last used magazine only decides where to scroll; magazine_ stays null, so it is not
    // selected.
    const auto target = magazine_ ? magazine_ : TSUser::currentUser()->lastUsedMagazine();
    const auto& listed = magazines();
    const auto found
        = std::find_if(listed.begin(), listed.end(), [&](const auto& m) { return sameMagazine(m, target); });
    if (!target || found == listed.end())
        return;
    const std::int32_t page = std::int32_t(found - listed.begin()) / std::max(1, collectionsPerPage());
    // Kept for the next layout as well, since before the first one there is no scroll view to
    // move.
    pageToSelectAfterLayout_ = page;
    if (scrollView_)
        scrollView_->setContentOffset(
            platform::Point(scrollView_->bounds().size.width * float(page), 0), animated);
    setNeedsLayout();
}

bool TSShareCollectionPickerView::scrollToPage(std::int32_t page)
{
    // A page outside the range returns false and moves nothing, so accessibilityScroll() can pass
    // on the previous or next page unchecked.
    if (!scrollView_ || page < 0 || page >= numberOfPages())
        return false;
    scrollView_->setContentOffset(platform::Point(scrollView_->bounds().size.width * float(page), 0), true);
    platform::ScreenReader::shared().post(platform::AccessibilityNotification::LayoutChanged);
    return true;
}

bool TSShareCollectionPickerView::accessibilityScroll(std::int32_t direction)
{
    if (direction == 1)
        return scrollToPage(currentPage() - 1);
    if (direction == 2)
        return scrollToPage(currentPage() + 1);
    return false;
}

void TSShareCollectionPickerView::collectionButtonWasTapped(TSShareCollectionButton& button)
{
    TS_ASSERT_MAIN_THREAD();
    // Keeps the grid alive through the delegate call, which may take it down.
    auto self = sharedFrom(this);
    const auto delegate = delegate_.lock();
    if (button.isPlaceholder()) {
        if (delegate)
            delegate->collectionPickerViewTappedCreateMagazineButton(*this);
        return;
    }
    // The tapped tile has already selected itself in tapped(); clearing the others keeps a single
    // selection. The create-new tile returned above, so it leaves the selection as it was.
    for (const auto& [identifier, tile] : buttons_)
        if (tile.get() != &button)
            tile->setSelected(false);
    // The tile drops its magazine outside the covers' window; the list still knows it.
    auto magazine = button.magazine();
    // The map gives the tile's identifier and the list gives the magazine for it. If the magazine
    // has left the list, the choice becomes null.
    if (!magazine)
        for (const auto& [identifier, tile] : buttons_)
            if (tile.get() == &button)
                for (const auto& listed : magazines())
                    if (listed->identifier() == identifier)
                        magazine = listed;
    // Set before the delegate is called, so that it reads the new choice.
    magazine_ = magazine;
    if (delegate)
        delegate->collectionPickerViewSelectedMagazinesChanged(*this);
}
