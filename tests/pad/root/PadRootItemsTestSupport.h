/*
 * Builders and a fake host for tests of paging from one open item to the next. The fake keeps a
 * section as a plain list of item views and works out the next and previous one from whichever is
 * open, so a test moves through the section by changing only that. Ads, metering and snapshots are
 * answered from fields and counted when used. The paging object is made by the test and its
 * pointer stored in the host, because opening an item and inserting an ad both call back into it.
 */
#pragma once

#include "layout/TSAdPage.h"
#include "layout/TSMeterInterstitialPage.h"
#include "layout/TSSelectedItemPage.h"
#include "model/TSPost.h"
#include "pad/items/TSEmbeddedWebItemView.h"
#include "pad/items/TSItemView.h"
#include "pad/root/TSPadItemPaging.h"
#include "pad/root/TSPadItemPagingHost.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <QtCore/QHash>
#include <QtGui/QImage>

#include <algorithm>
#include <memory>
#include <vector>

namespace padrootitems {

inline std::shared_ptr<TSPost> itemPost(const QString& id)
{
    auto item = std::make_shared<TSPost>();
    item->setRemoteID(id);
    return item;
}

// Filled explicitly because a new QImage starts with undefined pixels.
inline std::shared_ptr<platform::Image> smallImage()
{
    QImage bitmap(2, 2, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::white);
    return platform::Image::create(bitmap);
}

// Sized to the whole portrait screen, 768 by 1024, without being added to any superview.
inline std::shared_ptr<TSItemView> itemViewFor(const std::shared_ptr<TSItem>& item)
{
    auto view = std::make_shared<TSItemView>(platform::Rect(0, 0, 768, 1024));
    view->setItem(item);
    return view;
}

// An article shown as a paged magazine.
class LeafbookItemView : public TSEmbeddedWebItemView {
public:
    bool hasMagazineURL() const override { return true; }
};

// The ad record of an ad page: its portrait image's identifier and whether its creative is ready.
class TestAd : public platform::Object {
public:
    explicit TestAd(QString image, bool loaded = true)
        : image(std::move(image))
        , loaded(loaded)
    {
    }
    QString image;
    bool loaded;
};

// Pages for this host should be made here: it casts a page's ad to TestAd without checking the
// type.
inline std::shared_ptr<TSAdPage> adPage(const QString& image, bool loaded = true)
{
    return TSAdPage::pageWithAd(std::make_shared<TestAd>(image, loaded));
}

// A section's item views in reading order, spread over section pages (each page a plain view), with
// one of them open; the root's page area is the container inside the root view, 20 points down.
class FakeItemPagingHost : public TSPadItemPagingHost {
public:
    FakeItemPagingHost()
    {
        root = std::make_shared<platform::View>(platform::Rect(0, 0, 768, 1024));
        container = std::make_shared<platform::View>(platform::Rect(0, 20, 768, 1004));
        root->addSubview(container);
    }

    std::shared_ptr<TSItemView> selectedItemView() const override { return open; }
    std::shared_ptr<TSItemView> nextItemView() override { return neighbour(+1); }
    std::shared_ptr<TSItemView> previousItemView() override { return neighbour(-1); }
    std::shared_ptr<TSFeed> selectedFeed() const override { return nullptr; }
    std::shared_ptr<platform::View> view() const override { return root; }
    std::shared_ptr<platform::View> containerView() const override { return container; }
    // Has to stay equal to the frame given to the container in the constructor; the height is 1024
    // - 20 = 1004.
    platform::Rect containerFrame() const override { return platform::Rect(0, 20, 768, 1004); }
    bool hasFlipView() const override { return flipping; }
    bool hasItemStateToRestoreAfterFlip() const override { return restoring; }
    bool isAdLoadedForInterfaceOrientation(const TSAdPage& page) const override
    {
        return std::static_pointer_cast<TestAd>(page.ad())->loaded;
    }
    QString adPortraitImageUniqueIdentifier(const TSAdPage& page) const override
    {
        return std::static_pointer_cast<TestAd>(page.ad())->image;
    }
    std::shared_ptr<platform::View> makeItemAdViewForAdPage(const std::shared_ptr<TSAdPage>&) override
    {
        ++adViewsMade;
        return std::make_shared<platform::View>();
    }
    std::shared_ptr<platform::View> makeItemInterstitialView() override
    {
        ++interstitialViewsMade;
        return std::make_shared<platform::View>();
    }
    // Compares pointers, so the very item object must be listed; another post with the same id is
    // not metered.
    bool shouldShowInterstitialViewForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&) override
    {
        return std::find(meteredItems.begin(), meteredItems.end(), item) != meteredItems.end();
    }
    // Inserts the waiting ad at most once. It is cleared before setItemPages, so a call made again
    // from within that finds nothing to insert. The position is clamped: 9 in a list of 3 pages
    // becomes 3, which appends.
    void tryInsertNextAd() override
    {
        if (adToInsert && paging) {
            auto pages = paging->itemPages();
            pages.insert(pages.begin() + std::min<std::size_t>(adToInsertAt, pages.size()), adToInsert);
            adToInsert.reset();
            paging->setItemPages(pages);
        }
    }
    void clearAllItemViewPreloadedSnapshots() override { ++snapshotClears; }
    // An unknown identifier gives null, the default value of the hash.
    std::shared_ptr<platform::Image> itemSnapshotImageForUniqueIdentifier(const QString& id) const override
    {
        return snapshots.value(id);
    }
    QStringList itemSnapshotImageUniqueIdentifiers() const override { return snapshots.keys(); }
    std::shared_ptr<platform::Image> syncFullPageSnapshotForView(platform::View& view) override
    {
        snapshotted.push_back(&view);
        return smallImage();
    }

    // The section: item views in order, open is one of them (or null).
    void setSection(std::vector<std::shared_ptr<TSItemView>> views) { section = std::move(views); }
    // Needs paging to be set and an index inside the section. The open view changes first, because
    // the paging then asks this host for the new one's neighbours.
    void openAt(std::size_t index)
    {
        open = section[index];
        paging->setupItemToItemFlippingStateForNewSelectedItem();
    }

    std::shared_ptr<platform::View> root;
    std::shared_ptr<platform::View> container;
    std::vector<std::shared_ptr<TSItemView>> section;
    std::shared_ptr<TSItemView> open;
    // Not owned; the test sets it after creating the paging with this host.
    TSPadItemPaging* paging = nullptr;
    bool flipping = false;
    bool restoring = false;
    std::vector<std::shared_ptr<TSItem>> meteredItems;
    std::shared_ptr<TSAdPage> adToInsert;
    std::size_t adToInsertAt = 0;
    int adViewsMade = 0;
    int interstitialViewsMade = 0;
    int snapshotClears = 0;
    QHash<QString, std::shared_ptr<platform::Image>> snapshots;
    // Plain pointers that keep nothing alive, meant for comparing which views were captured.
    std::vector<platform::View*> snapshotted;

private:
    // Gives null when nothing is open, when the open view is not in the section, or past either
    // end. The sum is signed on purpose: from index 0 a step of -1 gives -1, which the check
    // catches, where an unsigned value would wrap round. In a section of 3, a step on from index 2
    // gives 3 and also ends in null.
    std::shared_ptr<TSItemView> neighbour(int step) const
    {
        auto it = std::find(section.begin(), section.end(), open);
        if (it == section.end())
            return nullptr;
        const auto index = (it - section.begin()) + step;
        if (index < 0 || index >= static_cast<std::ptrdiff_t>(section.size()))
            return nullptr;
        return section[static_cast<std::size_t>(index)];
    }
};

} // namespace padrootitems
