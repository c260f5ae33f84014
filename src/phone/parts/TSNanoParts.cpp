/*
 * Answers the shared layers' requests for phone-specific pieces with concrete classes, so those
 * layers needn't name them. Some answers are finished objects, while others are makers that the
 * caller runs when it needs a view. The media parts don't go through a return value:
 * installOwnParts() and uninstallOwnParts() set and clear them in TSNanoMediaParts.
 */
#include "TSNanoParts.h"

#include "accounts/TSAccountReadLaterScreens.h"
#include "accounts/TSAccountSettingsScreens.h"
#include "accounts/TSProfileOwnAccountHeaders.h"
#include "accounts/TSTessaryAccountButton.h"
#include "items/TSNanoProfileFollowButton.h"
#include "items/TSSocialFormatter.h"
#include "phone/shell/TSNanoRootViewController.h"
#include "phone/timeline/TSNanoMediaParts.h"
#include "social/TSNanoCommentsSource.h"
#include "social/TSNanoMiniSocialButtonsRow.h"
#include "toc/TSSectionTileButton.h"

void TSNanoParts::install()
{
    // A temporary is enough here and in uninstall(), since this class adds no data of its own.
    installFormParts(TSNanoParts());
}

void TSNanoParts::uninstall()
{
    uninstallFormParts(TSNanoParts());
}

std::shared_ptr<TSRootViewController> TSNanoParts::makeRoot(const std::shared_ptr<TSSection>& restoreSection,
    std::uint32_t restoreContentPageIndex, const TSRootEnvironment& environment) const
{
    return TSRootViewController::create<TSNanoRootViewController>(
        restoreSection, restoreContentPageIndex, environment);
}

std::shared_ptr<TSAccountScreens> TSNanoParts::accountScreens() const
{
    // Each call makes a new object, so callers don't share state through it.
    return std::make_shared<TSAccountSettingsScreens>();
}

std::shared_ptr<TSReadLaterScreens> TSNanoParts::readLaterScreens() const
{
    return std::make_shared<TSAccountReadLaterScreens>();
}

std::shared_ptr<TSSocialFormatting> TSNanoParts::socialFormatting() const
{
    return TSSocialFormatter::socialFormatting();
}

TSSectionTileTableViewCell::TileMaker TSNanoParts::sectionTileMaker() const
{
    // Hands over the function itself; no tile is made until the caller uses it.
    return &TSSectionTileButton::sectionPickerTile;
}

std::shared_ptr<TSProfileHeaderViews> TSNanoParts::profileHeaderViews() const
{
    return std::make_shared<TSProfileOwnAccountHeaders>();
}

TSTOCPageServices::AccountButtonMaker TSNanoParts::contentsAccountButtonMaker() const
{
    return [] { return TSTessaryAccountButton::create(); };
}

TSNanoAttributionParts::Makers TSNanoParts::attributionParts() const
{
    TSNanoAttributionParts::Makers makers;
    // Both classes add their makers to the same set, which starts out empty.
    TSNanoMiniSocialButtonsRow::addMakers(makers);
    TSNanoProfileFollowButton::addMakers(makers);
    return makers;
}

TSCommentsSource::Maker TSNanoParts::commentsSource() const
{
    return TSNanoCommentsSource::maker();
}

void TSNanoParts::installOwnParts() const
{
    installMediaParts();
}

void TSNanoParts::uninstallOwnParts() const
{
    // An empty set replaces the whole of what installMediaParts() put in, not single makers.
    TSNanoMediaParts::setMakers({});
}
