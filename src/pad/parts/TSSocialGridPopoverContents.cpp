/*
 * Builds the page popover's social card and the lists of likes and shares, and carries picks from
 * the lists back to the page. makeSocialCard() remembers the page's delegate, the lists get this
 * object as their delegate, and a pick is passed on to the remembered page. So a card has to be
 * made before a list's pick can reach a page.
 */
#include "pad/parts/TSSocialGridPopoverContents.h"

#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "social/TSNanoSocialCardViewController.h"

std::shared_ptr<TSGridSocialCard> TSSocialGridPopoverContents::makeSocialCard(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed,
    std::weak_ptr<TSGridSocialCardDelegate> delegate)
{
    if (!item)
        return nullptr;
    // Copied here because the parameter is moved into the card below. A later card replaces it:
    // after cards for page A and then page B, picks go to B.
    cardDelegate_ = delegate;
    auto card = std::make_shared<TSNanoSocialCardViewController>();
    card->setItem(item);
    card->setFeed(feed);
    card->setShowsToolbar(true);
    card->setShowsBackButton(false);
    card->setShowsPrimarySourceMiniSocialButtons(true);
    card->setHidePrimarySourcePickButton(true);
    card->setAvoidOverlappingKeyboard(false);
    card->setGridDelegate(std::move(delegate));
    // The page logs the card's viewing itself.
    card->setLogsUsageEvents(false);
    card->setContentSizeForViewInPopover(platform::Size(450, 500));
    return card;
}

std::shared_ptr<platform::ViewController> TSSocialGridPopoverContents::makeLikesList(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    auto list = std::make_shared<TSLikesViewController>();
    list->setShowCloseButton(false);
    list->setItem(item);
    list->setFeed(feed);
    // Object and the delegate interface are unrelated bases, so the pointer goes down to this
    // class and up again. A shared owner is needed, which install() provides through make_shared.
    list->setDelegate(std::static_pointer_cast<TSLikesViewControllerDelegate>(
        std::static_pointer_cast<TSSocialGridPopoverContents>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    return list;
}

std::shared_ptr<platform::ViewController> TSSocialGridPopoverContents::makeSharesList(
    const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    auto list = std::make_shared<TSSharesViewController>();
    list->setShowCloseButton(false);
    list->setItem(item);
    list->setFeed(feed);
    list->setDelegate(std::static_pointer_cast<TSSharesViewControllerDelegate>(
        std::static_pointer_cast<TSSocialGridPopoverContents>(
            sharedFrom(static_cast<platform::Object*>(this)))));
    return list;
}

void TSSocialGridPopoverContents::likesViewControllerDidSelectSectionLink(
    TSLikesViewController&, const std::shared_ptr<TSSectionLink>& link)
{
    // A page that has gone away makes lock() return null, and the pick is dropped, as is a null
    // link.
    if (const auto page = cardDelegate_.lock(); page && link)
        page->socialCardDidSelectSection(link);
}

void TSSocialGridPopoverContents::sharesViewControllerDidSelectSection(
    TSSharesViewController&, const std::shared_ptr<TSSection>& section)
{
    if (const auto page = cardDelegate_.lock(); page && section)
        page->socialCardDidSelectSection(section);
}

void TSSocialGridPopoverContents::install(bool on)
{
    if (on)
        TSGridPopoverContents::setShared(std::make_shared<TSSocialGridPopoverContents>());
    else
        TSPadGridPopoverContents::install();
}
