#pragma once

// Helpers for the item view base's tests: a usage logger that records what it is handed, and
// stand-ins for the decorations an item view places around its content.

#include "model/TSItem.h"
#include "pad/items/TSItemViewCollaborators.h"
#include "usage/TSUsageAnalyticsService.h"
#include "usage/TSUsageEvent.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageEventV2.h"
#include "usage/TSUsageLogger.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace itemviewtest {

class RecordingUsageService : public TSUsageAnalyticsService {
public:
    void startSession() override { }
    void endSession() override { }
    void tryAddEvent(const std::shared_ptr<TSUsageEvent>& event) override { events.push_back(event); }
    void upload() override { }
    void saveToDisk() override { }
    bool acceptsChangesToEvent(const std::shared_ptr<TSUsageEvent>&) const override { return false; }
    void waitUntilDiskWorkFinished() override { }
    void saveToDiskAndWait() override { }

    QStringList identifiers() const
    {
        QStringList out;
        for (const auto& e : events)
            out << e->debugIdentifier();
        return out;
    }
    template <typename T> std::shared_ptr<T> last(const QString& identifier) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if ((*it)->debugIdentifier() == identifier)
                return std::dynamic_pointer_cast<T>(*it);
        return nullptr;
    }

    std::vector<std::shared_ptr<TSUsageEvent>> events;
};

// Installs a logger that hands every event to a recording service, for the scope's life.
class ScopedRecordingUsage {
public:
    ScopedRecordingUsage() { TSUsageLogger::setSharedLogger(TSUsageLogger::create({ service })); }
    ~ScopedRecordingUsage() { TSUsageLogger::setSharedLogger(nullptr); }
    std::shared_ptr<RecordingUsageService> service = std::make_shared<RecordingUsageService>();
};

class FakeTitleBlock : public TSItemTitleBlock {
public:
    void setTitleBlockDelegate(std::weak_ptr<TSItemTitleBlockDelegate> d) override { delegate = d; }
    void setLightweight(bool) override { }
    void setFeed(const std::shared_ptr<TSFeed>&) override { }
    void setTranslucent(bool v) override { translucent = v; }
    void setItem(const std::shared_ptr<TSItem>&) override { }
    void setShouldHyperlinkSiteAttribution(bool v) override { hyperlink = v; }
    void setTitle(const QString& t) override { title = t; }
    void setTitleFont(const std::shared_ptr<platform::Font>& f) override { font = f; }
    void setTitleMaxLineCount(std::uint32_t) override { }
    void setTitleTextColor(const platform::Color&) override { }
    bool showsPrimarySourceWithMiniPickButton() const override { return miniPick; }
    // A fixed height of 80 points, as wide as offered.
    platform::Size sizeThatFits(platform::Size size) const override { return { size.width, 80 }; }

    std::weak_ptr<TSItemTitleBlockDelegate> delegate;
    bool translucent = false;
    bool hyperlink = false;
    bool miniPick = false;
    QString title;
    std::shared_ptr<platform::Font> font;
};

class FakeSocialCard : public TSItemSocialCard {
public:
    using TSItemSocialCard::TSItemSocialCard;
    void setMaxStatusLineCount(std::uint32_t v) override { maxLines = v; }
    void setFeed(const std::shared_ptr<TSFeed>&) override { }
    void setItem(const std::shared_ptr<TSItem>& i) override { item = i; }
    void setUseTranslucentToolbar(bool v) override { translucent = v; }
    std::shared_ptr<TSItem> authorItem() const override { return item; }
    // The avatar subview stands for the author's item.
    std::shared_ptr<TSItem> authoredItemToDisplayForTapOnSubview(
        platform::View* v, platform::Point) const override
    {
        return v == avatar.get() ? item : nullptr;
    }
    platform::View* socialPopoverFromViewForTappedView(platform::View* v, platform::Point) override
    {
        return v;
    }
    platform::Size sizeThatFits(platform::Size size) const override { return { size.width, 54 }; }

    std::uint32_t maxLines = 99;
    bool translucent = false;
    std::shared_ptr<TSItem> item;
    std::shared_ptr<platform::View> avatar;
};

class FakeSocialButtonRow : public TSItemSocialButtonRow {
public:
    void setItem(const std::shared_ptr<TSItem>&) override { }
    void setStyle(std::uint32_t) override { }
    platform::Size sizeThatFits(platform::Size) const override { return { 120, 30 }; }
};

class FakeCuratorButton : public TSItemCuratorButton {
public:
    void setStyle(std::uint32_t s) override { style = s; }
    platform::Size sizeThatFits(platform::Size) const override { return { 30, 30 }; }
    std::uint32_t style = 99;
};

class FakeRoadblock : public TSItemRoadblockView {
public:
    void setSubscriptionServiceIdentifier(const QString& id) override { service = id; }
    QString service;
};

class FakeCircledNumber : public TSItemCircledNumber {
public:
    void setStyle(std::uint32_t) override { }
    void setNumber(std::uint32_t n) override { number = n; }
    platform::Size sizeThatFits(platform::Size) const override { return { 20, 20 }; }
    std::uint32_t number = 0;
};

class FakeAuthorActions : public TSItemAuthorActions {
public:
    void showAuthorActionsForItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>&,
        const platform::Rect&, platform::View* view) override
    {
        shownFor.push_back(item);
        anchors.push_back(view);
    }
    std::vector<std::shared_ptr<TSItem>> shownFor;
    std::vector<platform::View*> anchors;
};

class FakeImageScroller : public TSItemImageScroller {
public:
    using TSItemImageScroller::TSItemImageScroller;
    void setFullscreenDelegate(std::weak_ptr<TSItemImageScrollerDelegate> d) override { delegate = d; }
    void setImageView(const std::shared_ptr<platform::View>& v) override
    {
        if (imageView && imageView->superview() == this)
            imageView->removeFromSuperview();
        imageView = v;
        if (v)
            addSubview(v);
    }
    void setInitialZoomScale() override { ++zoomResets; }
    platform::Point contentOffset() const override { return {}; }
    std::weak_ptr<TSItemImageScrollerDelegate> delegate;
    std::shared_ptr<platform::View> imageView;
    int zoomResets = 0;
};

// Installs the stand-ins for the scope's life and keeps the author actions made.
class ScopedFakeCollaborators {
public:
    ScopedFakeCollaborators()
    {
        TSItemViewCollaborators::Makers makers;
        makers.titleBlock = [] { return std::make_shared<FakeTitleBlock>(); };
        makers.socialCard
            = [](const platform::Rect& frame) { return std::make_shared<FakeSocialCard>(frame); };
        makers.socialButtonRow = [] { return std::make_shared<FakeSocialButtonRow>(); };
        makers.curatorButton = [] { return std::make_shared<FakeCuratorButton>(); };
        makers.roadblockView = [] { return std::make_shared<FakeRoadblock>(); };
        makers.circledNumber = [] { return std::make_shared<FakeCircledNumber>(); };
        makers.authorActions = [this](std::weak_ptr<TSItemAuthorActionsDelegate>) { return authorActions; };
        makers.imageScroller
            = [](const platform::Rect& frame) { return std::make_shared<FakeImageScroller>(frame); };
        TSItemViewCollaborators::setMakers(std::move(makers));
    }
    ~ScopedFakeCollaborators() { TSItemViewCollaborators::setMakers({}); }
    std::shared_ptr<FakeAuthorActions> authorActions = std::make_shared<FakeAuthorActions>();
};

} // namespace itemviewtest
