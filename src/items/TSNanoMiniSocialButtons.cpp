/*
 * Answers taps on a row of small social buttons by sending actions up the responder chain from the
 * responder the holding view supplies, and decides whether a row has anything to show for an item.
 * Like, unlike and share carry the tapped button, while send first turns the button into its item
 * through the button's context.
 */
#include "TSNanoMiniSocialButtons.h"

#include "items/TSNanoAttributionActions.h"

#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "model/TSItem.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "ui/TSButton.h"

namespace {

// The services whose posts the row's share button reshares.
bool miniSocialRowSharesOnService(const QString& serviceName)
{
    // A missing catalogue or an unknown service leaves the identifier empty, which matches neither
    // name, so the answer is false.
    auto catalogue = TSServiceCatalogue::shared();
    auto service = catalogue ? catalogue->serviceWithId(serviceName) : nullptr;
    const QString identifier = service ? service->identifier() : QString();
    return identifier == QLatin1String("twitter") || identifier == QLatin1String("tumblr");
}

} // namespace

void TSNanoMiniSocialButtonsHolder::miniSocialButtonsLikeButtonTapped(
    TSNanoMiniSocialButtons&, TSButton* button)
{
    ts_onResponderChain(
        miniSocialButtonsResponder(), kTSLikeButtonTapped, static_cast<platform::Control*>(button));
}

void TSNanoMiniSocialButtonsHolder::miniSocialButtonsUnlikeButtonTapped(
    TSNanoMiniSocialButtons&, TSButton* button)
{
    ts_onResponderChain(
        miniSocialButtonsResponder(), kTSUnlikeButtonTapped, static_cast<platform::Control*>(button));
}

void TSNanoMiniSocialButtonsHolder::miniSocialButtonsShareButtonTapped(
    TSNanoMiniSocialButtons&, TSButton* button)
{
    ts_onResponderChain(
        miniSocialButtonsResponder(), kTSShareButtonTapped, static_cast<platform::Control*>(button));
}

void TSNanoMiniSocialButtonsHolder::miniSocialButtonsSendButtonTapped(
    TSNanoMiniSocialButtons&, TSButton* button)
{
    ts_onResponderChain(miniSocialButtonsResponder(), kTSShowSendToFriendViewControllerForItem,
        itemOfMiniSocialButton(button));
}

std::shared_ptr<TSItem> TSNanoMiniSocialButtonsHolder::itemOfMiniSocialButton(TSButton* button)
{
    // The cast also gives null when the context is not a TSItem.
    return button ? std::dynamic_pointer_cast<TSItem>(button->context()) : nullptr;
}

bool TSNanoMiniSocialButtons::shouldShowMiniSocialButtonsViewForItem(const std::shared_ptr<TSItem>& item,
    bool hideLikeButton, bool hideCommentButton, bool hideShareButton, bool hideSendButton,
    const QString& priceString)
{
    if (item && item->canLike() && !hideLikeButton)
        return true;
    if (item && item->canReply() && !hideCommentButton)
        return true;
    // The service lookup comes last, so it runs only for a shareable item whose share button is
    // not hidden.
    if (item && !hideShareButton && item->canShare()
        && miniSocialRowSharesOnService(item->socialServiceName()))
        return true;
    // Send and price do not look at the item: with a null item and send hidden, a price of "5"
    // still returns true.
    if (!hideSendButton)
        return true;
    return !priceString.isEmpty();
}

float TSNanoMiniSocialButtons::miniButtonToButtonWithLeftButtonTitle(const QString& title)
{
    return title.isEmpty() ? 24 : 20;
}
