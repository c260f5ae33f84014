#pragma once

#include "phone/shell/TSNanoRootState.h"

#include "platform/base/URL.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class TSAd;
class TSServiceDescription;
class TSUsageEvent;
namespace platform {
class Object;
class View;
class ViewController;
} // namespace platform

// What the phone root's answers to its timelines (TSNanoRootTimelines) need of the root: the sections
// a timeline opens and how the person got there, the sub-section drawer it asks for, the drawers,
// guide and search its header opens, the detail, social card, profiles, web pages and composers its
// items lead to, and the status bar its full-screen items hide. The root implements it once and
// owns the answers, which keep the host by reference. Main thread.
class TSNanoRootTimelinesHost : public virtual TSNanoRootState {
public:
    virtual ~TSNanoRootTimelinesHost() = default;

    // --- Sections ---------------------------------------------------------------------------------------
    virtual void showFeed(const std::shared_ptr<TSFeed>& feed, bool animated) = 0;
    virtual void showFeedForSection(
        const std::shared_ptr<TSSection>& section, bool animated, const platform::Value& fromContext)
        = 0;
    virtual void showSectionForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void replaceCurrentTimelineWithFeed(const std::shared_ptr<TSFeed>& feed) = 0;
    virtual void setUsageFromContextDictionary(const platform::Value& context) = 0;
    virtual void addUsageEvent(const std::shared_ptr<TSUsageEvent>& event) = 0;
    virtual void uncacheSectionsExceptSelectedAndFavoritesAndAudio() = 0;
    // The next section added says it came from the timeline's header.
    virtual void setAddSectionEventTriggeredByString(const QString& from) = 0;

    // --- The sub-section drawer ---------------------------------------------------------------------------
    // The title button opens the sub-section drawer when the service has sub-sections (or a drawer
    // is kept) or sells subscriptions.
    virtual bool shouldEnableTimelineHeaderViewTitleButtonForFeed(
        const std::shared_ptr<TSFeed>& feed) const = 0;
    virtual void openSubsectionDrawerForTimeline(TSNanoTimelineViewController& timeline) = 0;
    virtual void subsectionDrawerDidShow(platform::View* contentView) = 0;
    virtual void subsectionDrawerDidClose(platform::View* contentView) = 0;
    virtual void selectSectionInSubsectionDrawer(const std::shared_ptr<TSSection>& section) = 0;

    // --- What the header opens
    // ------------------------------------------------------------------------------
    virtual void showTOCDrawer() = 0;
    virtual void hideTOCDrawer() = 0;
    virtual void showContentGuide() = 0;
    virtual void hideContentGuideAnimated(bool animated) = 0;
    virtual void presentQuickSearchForSearchView(platform::Object* searchView, bool presentKeyboard) = 0;
    virtual void setStatusBarHidden(bool hidden) = 0;

    // --- Where items lead
    // ------------------------------------------------------------------------------------
    virtual void didSelectItemInTimeline(
        TSNanoTimelineViewController& timeline, const std::shared_ptr<TSItem>& item)
        = 0;
    virtual void showSocialCardForItem(const std::shared_ptr<TSItem>& item) = 0;
    virtual void showFindFriendsViewController() = 0;
    virtual void displayWebViewWithURL(const platform::URL& url) = 0;
    virtual void openURLFromInside(const platform::URL& url) = 0;
    virtual void presentInAppMailComposeForItem(const std::shared_ptr<TSItem>& item,
        const QStringList& emailAddresses, const QString& bodyText, const QString& fromContext)
        = 0;
    virtual void showComposeForItemWithService(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSServiceDescription>& service)
        = 0;
    virtual void presentNestedModalViewController(
        const std::shared_ptr<platform::ViewController>& controller, bool animated)
        = 0;
};
