// TSRootViewController: what views send up the responder chain that the common flows answer.
#include "TSRootViewController.h"

#include "TSRootFlows.h"
#include "TSRootLinkFlow.h"
#include "TSRootMagazineFlow.h"
#include "TSRootModerationFlow.h"
#include "TSRootReadMarksFlow.h"
#include "TSRootSharingFlow.h"
#include "TSRootSocialFlow.h"
#include "TSSectionActionSheet.h"

#include "items/TSAttributionController.h"
#include "layout/text/TSLabel.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSSection.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "ui/TSButton.h"

#include <algorithm>

namespace {

// Turns the raw sender pointer that comes with a responder call into a shared_ptr, which keeps the
// control alive for as long as the flow holds it. The cast up to platform::Object makes the result
// a plain object pointer, the form the social flow's tap methods and itemForSender are given here.
// A null sender stays null instead of being passed to sharedFrom.
std::shared_ptr<platform::Object> senderObject(platform::Control* sender)
{
    return sender ? platform::Object::sharedFrom(static_cast<platform::Object*>(sender)) : nullptr;
}

// Same idea for the view a sheet or picker points at, but the View type is kept. A null view gives
// a null pointer, so the calling answer still goes ahead without an anchor.
std::shared_ptr<platform::View> sharedView(platform::View* view)
{
    return view ? platform::Object::sharedFrom(view) : nullptr;
}

} // namespace

// The item is checked before flows() is touched, so a request that arrives without one ends here
// with no effect.
void TSRootViewController::answerMarkItemReadIfNeeded(std::shared_ptr<TSItem> item)
{
    if (item)
        flows().readMarks().markItemReadIfNeeded(item);
}

void TSRootViewController::answerShowSectionForAuthorOfItem(std::shared_ptr<TSItem> item)
{
    if (item)
        showSectionForAuthorOfItem(item);
}

// Only the item is required. The section is passed on as it came, null included, so the moderation
// flow receives whatever the sender knew about where the item was shown.
void TSRootViewController::answerConfirmMuteAuthorOfItem(
    std::shared_ptr<TSItem> item, std::shared_ptr<TSSection> section)
{
    if (item)
        flows().moderation().confirmMuteAuthorOfItem(item, section);
}

void TSRootViewController::answerConfirmReportAuthorOfItem(std::shared_ptr<TSItem> item)
{
    if (item)
        flows().moderation().confirmReportAuthorOfItem(item);
}

// The opening is a static function of the link flow, so this answer works without going through
// flows().
void TSRootViewController::answerOpenAuthorOfItemInThirdPartyApp(std::shared_ptr<TSItem> item)
{
    if (item)
        TSRootLinkFlow::openAuthorOfItemInThirdPartyApp(item);
}

void TSRootViewController::answerDisplayWebViewWithURL(platform::URL url)
{
    displayWebViewWithURL(url);
}

void TSRootViewController::answerAddSectionFromWebContent(platform::URL url, bool fromOwnDocument)
{
    flows().links().addSectionFromWebContent(url, fromOwnDocument);
}

void TSRootViewController::answerShowPreviousPage()
{
    flipToPreviousPage();
}

void TSRootViewController::answerShowNextPage()
{
    flipToNextPage();
}

void TSRootViewController::answerShowQuickPickUI(platform::Control* sender)
{
    // The button's context is the item; the button is where the picker points.
    auto* button = dynamic_cast<TSButton*>(sender);
    // Two casts have to succeed: the sender must be a TSButton and its context must be a TSItem. A
    // null sender, another kind of control, or a button whose context is empty or of another type
    // leaves item null, and no picker is shown.
    auto item = button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
    if (item)
        flows().magazines().showQuickPickUI(item, sharedView(sender));
}

// The rect travels together with inView, the view it was given with, so the two must be passed on
// as a pair. The unnamed last flag is accepted to fit the call but not read; the flow is given a
// fixed false instead.
void TSRootViewController::answerShowSectionActionsForSection(
    std::shared_ptr<TSSection> section, platform::Rect rect, platform::View* inView, bool)
{
    if (section)
        flows().sectionActions().showSectionActionsForSection(section, false, rect, sharedView(inView));
}

void TSRootViewController::answerShowSectionShareActions(
    std::shared_ptr<TSSection> section, platform::Rect rect, platform::View* inView, bool)
{
    if (section)
        flows().sectionActions().showSectionShareActionsForSection(section, rect, sharedView(inView));
}

void TSRootViewController::answerShowSectionEditActions(
    std::shared_ptr<TSSection> section, platform::Rect rect, platform::View* inView, bool)
{
    if (section)
        flows().sectionActions().showSectionEditActionsForSection(section, rect, sharedView(inView));
}

// The completion is moved into the magazine flow, so it must not be used in this method after that
// call.
void TSRootViewController::answerTryDeleteMagazine(
    std::shared_ptr<TSSection> magazine, std::function<void(bool)> completion)
{
    if (magazine)
        flows().magazines().tryDeleteMagazine(magazine, std::move(completion));
}

// Both ends are needed: with either the contributor link or the magazine null, nothing is added.
void TSRootViewController::answerAddContributorToMagazine(
    std::shared_ptr<TSSectionLink> contributor, std::shared_ptr<TSSection> magazine)
{
    if (contributor && magazine)
        flows().magazines().addContributor(contributor, magazine);
}

void TSRootViewController::answerShowMagazineContributors(std::shared_ptr<TSItem> sectionCover)
{
    if (sectionCover)
        showMagazineContributorsViewForSectionCover(sectionCover);
}

void TSRootViewController::answerPresentInviteToContribute(std::shared_ptr<TSSection> magazine)
{
    if (magazine)
        flows().sharing().presentInviteToContributeEmailViewControllerForMagazine(magazine);
}

// The flow takes the text before the item, the reverse of this method's order. Without an item
// there is nothing to attach the comment to, and the text is not posted.
void TSRootViewController::answerAddCommentViewDidPostComment(
    std::shared_ptr<TSItem> item, QString text, TSRootMentionLinks links)
{
    if (item)
        flows().social().postComment(text, item, links);
}

// The reply and the item it belongs to must both be present, while fromView is optional and is
// passed as null when there is none.
void TSRootViewController::answerShowCommentActionsForReplyItem(
    std::shared_ptr<TSItem> reply, std::shared_ptr<TSItem> item, platform::View* fromView)
{
    if (reply && item)
        flows().social().showCommentActionsForReplyItem(
            reply, item, fromView ? platform::Object::sharedFrom(fromView) : nullptr);
}

void TSRootViewController::answerPresentAccountSetupForAction(
    QString serviceName, std::function<void()> resume)
{
    // The action waits for the sign-in and runs once it succeeded.
    if (resume)
        trySetPendingSocialAction(std::move(resume));
    // The setup screen comes after the action has been stored, so the action is already waiting
    // however soon the sign-in ends. With an empty resume no action is stored and only the setup
    // is presented.
    presentAccountSetupControllerWithServiceNamed(serviceName);
}

void TSRootViewController::answerShowSectionContainingSingleItem(std::shared_ptr<TSItem> item)
{
    // The item by itself: its own page.
    if (item && !item->sourceURLString().isEmpty())
        displayWebViewWithURL(platform::URL(item->sourceURLString()));
}

// The sender goes on even when it is null. The item is not looked up here, in contrast to the
// read-later answer, which finds the item itself before it calls a flow.
void TSRootViewController::answerLikeButtonTapped(platform::Control* sender)
{
    flows().social().likeButtonTapped(senderObject(sender));
}

void TSRootViewController::answerUnlikeButtonTapped(platform::Control* sender)
{
    flows().social().unlikeButtonTapped(senderObject(sender));
}

void TSRootViewController::answerShowSendToFriendViewControllerForItem(std::shared_ptr<TSItem> item)
{
    // The mail goes out in the program's own composer for what the person sees of the item (a
    // reshare's original).
    if (!item)
        return;
    const auto feed = selectedFeed();
    // displayedContentItemForItem takes the feed by reference, so it can only be asked when a feed
    // is selected. With no selected feed, or when the lookup returns null, shown is null and the
    // mail is composed for the item that was passed in.
    const auto shown = feed ? TSAttributionController::displayedContentItemForItem(item, *feed) : nullptr;
    flows().sharing().presentMailComposeViewControllerForItem(shown ? shown : item, TSMailComposerTypeInApp);
}

void TSRootViewController::answerShareButtonTapped(platform::Control* sender)
{
    flows().social().shareButtonTapped(senderObject(sender));
}

void TSRootViewController::answerReadLaterTapped(platform::Control* sender)
{
    // The item is worked out from the control by the social flow's static lookup, and the saving
    // is done by the moderation flow. When the lookup finds no item, nothing is saved.
    if (const auto item = TSRootSocialFlow::itemForSender(senderObject(sender)))
        flows().moderation().trySaveItemToReadLater(item);
}

void TSRootViewController::answerShowSettings(platform::Control*)
{
    showSettings();
}

void TSRootViewController::answerShowContentGuide(platform::Object* sender)
{
    showContentGuide(sender ? platform::Object::sharedFrom(sender) : nullptr);
}

void TSRootViewController::answerAttributedLabelTappedURL(
    TSLabel*, platform::URL url, platform::Rect rect, QString text)
{
    attributedLabelTappedURL(url, rect, text);
}

// A long press goes to the link flow with the label as its anchor view, while a tap is handled by
// the root's own method, which takes the text and no view. The text is therefore ignored here.
void TSRootViewController::answerAttributedLabelLongPressedURL(
    TSLabel* label, platform::URL url, platform::Rect rect, QString)
{
    flows().links().attributedLabelLongPressedURL(url, rect, sharedView(label));
}

// --- URL commands ------------------------------------------------------------------------------------

void TSRootViewController::showContentGuide(const QStringList&, const QString&)
{
    // The guide opens at its start: choosing a path in it comes with the guide's own screens.
    showContentGuide(std::shared_ptr<platform::Object>());
}

void TSRootViewController::presentMailComposer(const platform::Value& item, std::int32_t composerType,
    const platform::Value& emailAddresses, const QString& body, const QString& from)
{
    // The command carries the item as a feed dictionary, so a record is built from it first. If
    // the factory returns null, no composer opens.
    const auto record = TSItemFactory::itemFromFeedDictionary(item);
    if (!record)
        return;
    // Only strings inside an array are taken: an array of "a", 5 and "b" gives two addresses. Any
    // other kind of value leaves the list empty, and the composer still opens.
    QStringList addresses;
    if (emailAddresses.isArray())
        for (const platform::Value& address : emailAddresses.elements())
            if (address.isString())
                addresses << address.toString();
    // The type is raised to at least 0 before it is made unsigned. Without that, -1 would turn
    // into 4294967295; with it, -1 becomes 0, and 2 stays 2.
    flows().sharing().presentMailComposeViewControllerForItem(
        record, std::uint32_t(std::max(composerType, 0)), addresses, body, from);
}
