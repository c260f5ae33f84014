/*
 * Works out what a person may do with an item's author and offers it in a popover built as a grid
 * action sheet. The static functions derive the action list and its titles from the item, the feed
 * and the current user; showAuthorActionsForItem turns them into sheet sections and hands the
 * finished content to the delegate to display. A tapped row comes back through choose, which
 * either toggles the follow itself or passes the action on. The controller holds its delegate and
 * the content weakly, so whoever shows the popover must keep the content alive. The social buttons
 * maker is shared by all controllers.
 */
#include "profiles/TSAuthorActionController.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSectionLink.h"
#include "profiles/TSAuthorPopoverProfileView.h"
#include "profiles/TSFollowButton.h"
#include "ui/TSGridActionSheet.h"
#include "ui/TSGridActionSheetSection.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace {

// The static is built on the first call, so a maker can be installed from anywhere without
// depending on the order in which files initialise. It stays an empty function until one is set,
// which showAuthorActionsForItem tests before calling it.
TSAuthorActionController::SocialButtonsMaker& installedSocialButtonsMaker()
{
    static TSAuthorActionController::SocialButtonsMaker maker;
    return maker;
}

std::shared_ptr<TSGridActionSheetSection> customSection(
    const QString& identifier, std::shared_ptr<platform::View> view)
{
    auto section = std::make_shared<TSGridActionSheetSection>();
    section->identifier = identifier;
    section->style = TSGridActionSheetSectionStyleCustom;
    section->customView = std::move(view);
    return section;
}

// The row of social buttons inside the popover, set in by the sheet's side margin as its rows
// and dividers are: a row packed against the sheet's edge would lose its first button to the
// popover's rounded edge.
class SocialButtonsRow : public platform::View {
public:
    static constexpr float kSideMargin = 10;

    // The buttons must not be null: measuring and layout both use them without a check. The
    // popover code calls this only after the maker has returned a view.
    static std::shared_ptr<SocialButtonsRow> create(std::shared_ptr<platform::View> buttons)
    {
        auto row = std::make_shared<SocialButtonsRow>();
        row->buttons_ = std::move(buttons);
        row->addSubview(row->buttons_);
        return row;
    }
    QString className() const override { return QStringLiteral("SocialButtonsRow"); }
    const std::shared_ptr<platform::View>& buttons() const { return buttons_; }

    // Asks the buttons for their height at the width they will really get, but reports the full
    // width offered. For 320 wide they are measured at 300. The clamp keeps a width below 20 from
    // turning negative.
    platform::Size sizeThatFits(platform::Size size) const override
    {
        const float width = std::max(0.0f, size.width - 2 * kSideMargin);
        return platform::Size(size.width, buttons_->sizeThatFits(platform::Size(width, size.height)).height);
    }
    // Must use the same inset as sizeThatFits, or the buttons would be given another width than
    // the one their height was measured for. Bounds of 320 by 44 put them at x 10, 300 wide and 44
    // high.
    void layoutSubviews() override
    {
        platform::View::layoutSubviews();
        const platform::Rect area = bounds();
        buttons_->setFrame(platform::Rect(
            kSideMargin, 0, std::max(0.0f, area.size.width - 2 * kSideMargin), area.size.height));
    }

private:
    std::shared_ptr<platform::View> buttons_;
};

} // namespace

// The row's class is local to this file, so other code cannot name it and asks here instead. The
// cast gives null for a null row as well as for a view of another class.
std::shared_ptr<platform::View> TSAuthorActionController::socialButtonsInRow(
    const std::shared_ptr<platform::View>& row)
{
    const auto* inset = dynamic_cast<const SocialButtonsRow*>(row.get());
    return inset ? inset->buttons() : nullptr;
}

// Takes effect for the popovers built from now on, whichever controller builds them. An empty
// function takes the social section away again.
void TSAuthorActionController::setSocialButtonsMaker(SocialButtonsMaker maker)
{
    installedSocialButtonsMaker() = std::move(maker);
}

const TSAuthorActionController::SocialButtonsMaker& TSAuthorActionController::socialButtonsMaker()
{
    return installedSocialButtonsMaker();
}

// The order of the pushes is the order of the rows, and popoverActionIdentifiersForItem relies on
// ViewSection being first when it is present.
std::vector<std::int32_t> TSAuthorActionController::humanoidActionIdentifiersForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& selectedFeed)
{
    std::vector<std::int32_t> actions;
    if (!item)
        return actions;
    if (item->authorSectionLink())
        actions.push_back(ViewSection);
    if (canFollowAuthorOfItem(item))
        actions.push_back(Follow);
    const auto user = TSUser::currentUser();
    // The item's author dictionary alone would let the person mute themselves.
    const bool canMute = user && user->canMuteAuthorOfItem(item)
        && user->canMuteAuthorWithUsername(item->authorUsername(), item->authorID(), item->serviceName());
    // Muting in the section is offered only where muting everywhere is too, and just before it. An
    // item that allows everything gives 1, 3, 5, 4, 6 in a cover stories feed and 1, 3, 4, 6 in
    // any other, or when no feed is passed.
    if (canMute && selectedFeed && selectedFeed->isCoverStoriesFeed())
        actions.push_back(MuteInSection);
    if (canMute)
        actions.push_back(MuteEverywhere);
    if (canReportAuthorOfItem(item))
        actions.push_back(Report);
    return actions;
}

std::vector<std::int32_t> TSAuthorActionController::popoverActionIdentifiersForItem(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& selectedFeed)
{
    auto actions = humanoidActionIdentifiersForItem(item, selectedFeed);
    if (item && !item->authorURLString().isEmpty()) {
        // The empty test has to come first, since front() on an empty vector is undefined. A list
        // of 1, 3, 6 becomes 1, 2, 3, 6, while 3, 6 becomes 2, 3, 6 and an empty list becomes just
        // 2.
        const auto afterSection = actions.empty() || actions.front() != ViewSection ? 0 : 1;
        actions.insert(actions.begin() + afterSection, OpenProfileAddress);
    }
    return actions;
}

bool TSAuthorActionController::canFollowAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    const auto link = item ? item->authorSectionLink() : nullptr;
    return link && link->canAddToTessary() && !TSUser::isTessaryProfileSectionForCurrentUser(link);
}

bool TSAuthorActionController::canReportAuthorOfItem(const std::shared_ptr<TSItem>& item)
{
    if (!item || !item->authorIsTessaryUser() || item->authorID().isEmpty())
        return false;
    const auto user = TSUser::currentUser();
    // With nobody signed in there is no own id to rule out, so the author stays reportable. The
    // ids are compared as text: a user id of 42 matches the author id "42".
    return !user || item->authorID() != QString::number(user->userId());
}

// A true answer implies that the author's section link exists, because canFollowAuthorOfItem
// requires it. titleForAction and choose count on that when they pass the link on.
bool TSAuthorActionController::followsThroughFollowButton(const std::shared_ptr<TSItem>& item)
{
    return item && item->authorIsTessaryUser() && canFollowAuthorOfItem(item);
}

QString TSAuthorActionController::showSectionTitleForItem(const std::shared_ptr<TSItem>& item)
{
    if (item && item->authorIsTessaryUser())
        return TSLocString(QStringLiteral("VIEW_USER_PROFILE"));
    // Another service names its authors' sections its own way ("View on Tumblr"…).
    const auto service = item ? TSServiceManager::defaultManager()->service(item->serviceName()) : nullptr;
    // An unknown service and one that gives no title of its own both end at the general title.
    const QString title = service ? service->showAuthorSectionTitle() : QString();
    return title.isEmpty() ? TSLocString(QStringLiteral("SHOW_SECTION")) : title;
}

QString TSAuthorActionController::titleForAction(std::int32_t action, const std::shared_ptr<TSItem>& item)
{
    switch (action) {
    case ViewSection:
        return showSectionTitleForItem(item);
    // The unfollow title can appear only for authors whose follow is toggled here; for the others
    // the row reads as a follow, and the delegate receives the choice.
    case Follow:
        return TSLocString(
            followsThroughFollowButton(item) && TSFollowButton::isFollowingSection(item->authorSectionLink())
                ? QStringLiteral("SOCIAL_BUTTON_UNFOLLOW")
                : QStringLiteral("SOCIAL_BUTTON_FOLLOW"));
    case OpenProfileAddress:
        return TSLocString(QStringLiteral("VIEW_ON_WEB_POPOVER"));
    case MuteInSection:
        return TSLocString(QStringLiteral("AUTHOR_ACTION_MUTE_IN_SECTION"));
    case MuteEverywhere:
        return TSLocString(QStringLiteral("AUTHOR_ACTION_MUTE_EVERYWHERE"));
    case Report:
        return TSLocString(QStringLiteral("AUTHOR_ACTION_REPORT"));
    // OpenInServiceApp and unknown values land here and get an empty title.
    default:
        return QString();
    }
}

void TSAuthorActionController::showAuthorActionsForItem(const std::shared_ptr<TSItem>& item,
    const std::shared_ptr<TSFeed>& feed, const platform::Rect& rect, platform::View* inView)
{
    showAuthorActionsForItem(item, feed, false, false, rect, inView);
}

void TSAuthorActionController::showAuthorActionsForItem(const std::shared_ptr<TSItem>& item,
    const std::shared_ptr<TSFeed>& feed, bool displayWithSocialButtons, bool displayAuthorProfile,
    const platform::Rect& rect, platform::View* inView)
{
    TS_ASSERT_MAIN_THREAD();
    // Locked once into a local, so the delegate cannot go away between this check and the call
    // that shows the popover.
    const auto delegate = this->delegate();
    if (!item || !inView || !delegate)
        return;
    std::vector<std::shared_ptr<TSGridActionSheetSection>> sections;
    if (displayAuthorProfile)
        sections.push_back(customSection(
            QStringLiteral("authorProfile"), std::make_shared<TSAuthorPopoverProfileView>(item)));
    // The section is left out both when no maker is installed and when the maker returns null for
    // this item.
    if (displayWithSocialButtons && socialButtonsMaker()) {
        if (auto buttons = socialButtonsMaker()(item, feed))
            sections.push_back(
                customSection(QStringLiteral("socialButtons"), SocialButtonsRow::create(std::move(buttons))));
    }
    const auto actions = popoverActionIdentifiersForItem(item, feed);
    if (!actions.empty()) {
        auto list = std::make_shared<TSGridActionSheetSection>();
        list->identifier = QStringLiteral("authorActions");
        list->style = TSGridActionSheetSectionStyleList;
        for (const std::int32_t action : actions) {
            const auto tint = action == Report ? std::optional(TSColorPalette::destructiveGridButtonColor())
                                               : std::optional<platform::Color>();
            list->addButton(titleForAction(action, item), QString(), nullptr, tint,
                [weak = weakFrom(this), action, item] {
                    if (auto self = weak.lock())
                        self->choose(action, item);
                });
        }
        sections.push_back(list);
    }
    if (sections.empty())
        return;
    auto sheet = std::make_shared<TSGridActionSheet>();
    sheet->setTitle(item->authorDisplayName());
    // The profile names the author itself.
    sheet->setShowHeader(!displayAuthorProfile && !item->authorDisplayName().isEmpty());
    sheet->setSections(std::move(sections));
    // The delegate is looked up when the sheet is dismissed, not now, so one set in the meantime
    // is the one asked to close the popover.
    sheet->setDismissBlock([weak = weakFrom(this)] {
        const auto self = weak.lock();
        const auto delegate = self ? self->delegate() : nullptr;
        if (delegate)
            delegate->dismissAuthorPopover(*self);
    });
    auto content = std::make_shared<TSGridActionSheetViewController>();
    content->setGridActionSheet(sheet);
    // Stored before the delegate is called, so popoverContent and popoverSheet already answer
    // during that call. The reference is weak and turns null by itself once the last owner lets
    // the content go.
    content_ = content;
    delegate->showPopoverForViewController(*this, content, rect, inView);
}

std::shared_ptr<TSGridActionSheet> TSAuthorActionController::popoverSheet() const
{
    const auto content = content_.lock();
    return content ? content->gridActionSheet() : nullptr;
}

void TSAuthorActionController::choose(std::int32_t action, const std::shared_ptr<TSItem>& item)
{
    // Keeps the controller alive while the delegate runs, even if the delegate drops its own
    // reference to it in response.
    auto self = sharedFrom(this);
    // This path ends without telling the delegate of a selection. The toggle goes by the followed
    // state at the moment of the tap, not by the title drawn when the popover opened.
    if (action == Follow && followsThroughFollowButton(item)) {
        TSFollowButton::toggleFollowingSection(item->authorSectionLink());
        return;
    }
    if (auto delegate = this->delegate())
        delegate->authorActionControllerDidSelectAction(*this, action, item);
}
