#pragma once

#include "guide/TSSectionPickerViewController.h"
#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace platform {
class View;
}
class TSFeed;
class TSItem;
class TSNanoRootSectionsHost;
class TSNanoTimelineViewController;
class TSSection;
class TSSectionLink;

// How the phone root shows sections: opening a section pushes its timeline above whatever is on
// top (the timeline that just left is reused when the very same feed comes back), a pick in the
// contents drawer replaces the screen on top instead, and a pick of a service not signed in to opens
// its sign-in. It keeps how the person got to the next section for the timeline that opens it, and
// answers the whole guide's picker that a row of the simple interface opens on the stack.
// Made with create(); the root owns it. Main thread.
class TSNanoRootSections : public platform::Object, public TSSectionPickerViewControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSNanoRootSections>;
    using FeedPtr = std::shared_ptr<TSFeed>;
    using ItemPtr = std::shared_ptr<TSItem>;
    using SectionPtr = std::shared_ptr<TSSection>;
    using TimelinePtr = std::shared_ptr<TSNanoTimelineViewController>;
    static constexpr std::uint32_t kNotFound = 0x7FFFFFFF;

    static std::shared_ptr<TSNanoRootSections> create(TSNanoRootSectionsHost& host);
    TSNanoRootSections(Key, TSNanoRootSectionsHost& host);
    ~TSNanoRootSections() override;
    QString className() const override { return QStringLiteral("TSNanoRootSections"); }

    // How the person got to the section shown next; given to its timeline, then cleared.
    const platform::Value& usageFromContextDictionary() const { return usageFromContextDictionary_; }
    void setUsageFromContextDictionary(const platform::Value& context)
    {
        usageFromContextDictionary_ = context;
    }

    void showFeed(const FeedPtr& feed, bool animated, std::uint32_t pageIndex = kNotFound);
    void showFeedForSection(
        const SectionPtr& section, bool animated, const platform::Value& fromContext = platform::Value());
    void showSectionForItem(const ItemPtr& item);
    void showSectionForAuthorOfItem(const ItemPtr& item);
    void showSectionForLink(
        const std::shared_ptr<TSSectionLink>& link, const std::shared_ptr<platform::View>& fromView);
    // Pickers, lists and search end here; a query goes to the timeline this opens and to no later one.
    void didSelectSection(const SectionPtr& section, const QString& searchQuery);
    void hideContentGuideAndShowSection(const SectionPtr& section, const QString& searchQuery = QString());
    TimelinePtr timelineViewControllerForFeed(const FeedPtr& feed, bool reuseLastPoppedTimelineIfPossible);
    void didSetSelectedFeed(const FeedPtr& feed, const FeedPtr& previousFeed);
    void replaceCurrentTimelineWithFeed(const FeedPtr& feed);
    // The stack back to its bottom, showing the cover stories (once the first launch is done).
    void replaceNavStackWithCoverStoriesTimeline();
    void replaceTopViewControllerWithNewTimelineViewControllerForFeed(
        const FeedPtr& feed, const FeedPtr& previousFeed, const QString& searchQuery = QString());
    void resetNavigationStack();

    // The whole guide's picker (and the pickers drilled into from it): a pick opens its section, a
    // drill goes onto the stack as a screen of its own.
    void sectionPickerDidPickSection(TSSectionPickerViewController& picker, const SectionPtr& section,
        const QString& searchQuery) override;
    bool sectionPickerPushViewController(TSSectionPickerViewController& picker,
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override;
    void sectionPickerDidTapSignInButtonForServiceNamed(
        TSSectionPickerViewController& picker, const QString& serviceName) override;

    // The identifier of the simple interface's row that opens the whole guide.
    inline static const QString kFullContentGuideIdentifier = QStringLiteral("synthetic/fullContentGuide");

private:
    void pushFullContentGuide();

    TSNanoRootSectionsHost& host_;
    platform::Value usageFromContextDictionary_;
};
