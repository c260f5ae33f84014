#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class View;
}
class TSActionSheet;
class TSAuthorActionController;
class TSFeed;
class TSItem;

// What the author popover reports: the action the person chose for the item's author.
class TSAuthorActionControllerDelegate {
public:
    virtual ~TSAuthorActionControllerDelegate() = default;
    virtual void authorActionControllerDidSelectAction(
        TSAuthorActionController& controller, std::int32_t action, const std::shared_ptr<TSItem>& item)
        = 0;
};

// The actions on the author of an item (view their section, follow, mute here or everywhere, report,
// open their profile), which ones an item allows, and the popover that offers them. The controller
// acts on nothing itself: the chosen action goes to its delegate (the root), which carries it out.
// Main thread.
class TSAuthorActionController : public platform::Object {
public:
    enum Action : std::int32_t {
        ViewSection = 1,
        OpenProfileAddress = 2,
        Follow = 3,
        MuteEverywhere = 4,
        MuteInSection = 5,
        Report = 6,
        OpenInServiceApp = 7,
    };

    QString className() const override { return QStringLiteral("TSAuthorActionController"); }

    std::shared_ptr<TSAuthorActionControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAuthorActionControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // The actions the item allows in the shown feed, in the order the popover lists them: view the
    // section, follow, mute in the cover stories of the feed, mute everywhere, report. Opening the
    // author in the service's own application needs that application, which this device never has.
    static std::vector<std::int32_t> humanoidActionIdentifiersForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& selectedFeed);
    // A followable author: a section link for them that can be added to the contents and is not the
    // person's own profile.
    static bool canFollowAuthorOfItem(const std::shared_ptr<TSItem>& item);
    // An author who is a user of our own service other than the current user.
    static bool canReportAuthorOfItem(const std::shared_ptr<TSItem>& item);
    // A followable author who is a user of our own service is followed and unfollowed here, as the
    // follow button does it (the popover's entry says which); any other author's follow goes to the
    // delegate, which follows on the author's service.
    static bool followsThroughFollowButton(const std::shared_ptr<TSItem>& item);
    // "VIEW_USER_PROFILE" for a user of our service, else the item's service's own title for an
    // author's section, else "SHOW_SECTION", localized.
    static QString showSectionTitleForItem(const std::shared_ptr<TSItem>& item);
    // The popover's title for an action, localized.
    static QString titleForAction(std::int32_t action, const std::shared_ptr<TSItem>& item);

    // Shows the popover of the item's allowed actions anchored on the rect of the view; nothing when
    // the item allows none.
    void showAuthorActionsForItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed,
        const platform::Rect& rect, platform::View* inView);
    // The popover on screen, or null.
    const std::shared_ptr<TSActionSheet>& actionSheet() const { return sheet_; }

private:
    std::weak_ptr<TSAuthorActionControllerDelegate> delegate_;
    std::shared_ptr<TSActionSheet> sheet_;
};
