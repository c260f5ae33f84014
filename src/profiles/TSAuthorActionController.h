#pragma once

#include "platform/base/Object.h"
#include "platform/graphics/Geometry.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

#include <functional>

namespace platform {
class View;
class ViewController;
} // namespace platform
class TSAuthorActionController;
class TSFeed;
class TSGridActionSheet;
class TSGridActionSheetViewController;
class TSItem;

// What the author popover asks of the screen it opens over: to show its content in a popover, to
// close that popover, and what the person chose there for the item's author.
class TSAuthorActionControllerDelegate {
public:
    virtual ~TSAuthorActionControllerDelegate() = default;
    virtual void authorActionControllerDidSelectAction(
        TSAuthorActionController& controller, std::int32_t action, const std::shared_ptr<TSItem>& item)
        = 0;
    virtual void showPopoverForViewController(TSAuthorActionController& controller,
        const std::shared_ptr<platform::ViewController>& content, const platform::Rect& rect,
        platform::View* inView)
        = 0;
    // The popover's work is done (a choice was made): close it.
    virtual void dismissAuthorPopover(TSAuthorActionController& controller) = 0;
};

// The actions on the author of an item (view their section, open their web page, follow, mute here or
// everywhere, report), which ones an item allows, and the popover that offers them: the author's name
// or, when asked, their profile, the item's social buttons when asked, then one row per action. The
// controller acts on nothing itself (but a follow of a person of our own service, which it makes as
// the follow button does): the chosen action goes to its delegate, which carries it out. Main thread.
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
    // The popover's rows: the actions the item allows, with the author's web page after their section
    // when the item names one.
    static std::vector<std::int32_t> popoverActionIdentifiersForItem(
        const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& selectedFeed);
    // "VIEW_USER_PROFILE" for a user of our service, else the item's service's own title for an
    // author's section, else "SHOW_SECTION", localized.
    static QString showSectionTitleForItem(const std::shared_ptr<TSItem>& item);
    // The popover's title for an action, localized.
    static QString titleForAction(std::int32_t action, const std::shared_ptr<TSItem>& item);

    // The row of social buttons the popover shows for the item in the feed (the social actions' own
    // row), installed at start; without it the popover offers none.
    using SocialButtonsMaker = std::function<std::shared_ptr<platform::View>(
        const std::shared_ptr<TSItem>&, const std::shared_ptr<TSFeed>&)>;
    static void setSocialButtonsMaker(SocialButtonsMaker maker);
    static const SocialButtonsMaker& socialButtonsMaker();
    // The maker's row inside the popover's social-buttons section (which sets it in by the sheet's
    // side margin), or null for any other view.
    static std::shared_ptr<platform::View> socialButtonsInRow(const std::shared_ptr<platform::View>& row);

    // Shows the popover for the item anchored on the rect of the view, without social buttons or the
    // author's profile.
    void showAuthorActionsForItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed,
        const platform::Rect& rect, platform::View* inView);
    // Shows the popover through the delegate; nothing when the item allows no action and there is
    // nothing else to show.
    void showAuthorActionsForItem(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed,
        bool displayWithSocialButtons, bool displayAuthorProfile, const platform::Rect& rect,
        platform::View* inView);
    // The popover's content while it is up, or null.
    std::shared_ptr<TSGridActionSheetViewController> popoverContent() const { return content_.lock(); }
    std::shared_ptr<TSGridActionSheet> popoverSheet() const;

private:
    void choose(std::int32_t action, const std::shared_ptr<TSItem>& item);

    std::weak_ptr<TSAuthorActionControllerDelegate> delegate_;
    std::weak_ptr<TSGridActionSheetViewController> content_;
};
