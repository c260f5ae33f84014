/*
 * Adapts a TSNanoPrimarySourceView to the interface the comments view uses for the source above an
 * item's comments. install() registers a maker, the maker calls create(), and create() builds the
 * object and sets it as the view's delegate, which supplies the insets kept from the settings.
 * Later calls pass straight to the view, apart from show(), which ignores an item already on
 * display.
 */
#include "TSNanoCommentsSource.h"

std::shared_ptr<TSNanoCommentsSource> TSNanoCommentsSource::create(const Settings& settings)
{
    auto source = std::make_shared<TSNanoCommentsSource>(settings);
    // A weak pointer can be taken only once a shared_ptr owns the object, so this can't move into
    // the constructor.
    source->sourceView_->setDelegate(std::weak_ptr<TSNanoPrimarySourceViewDelegate>(source));
    return source;
}

void TSNanoCommentsSource::install()
{
    TSCommentsSource::setMaker(maker());
}

TSCommentsSource::Maker TSNanoCommentsSource::maker()
{
    return [](const Settings& settings) -> std::shared_ptr<TSCommentsSource> { return create(settings); };
}

TSNanoCommentsSource::TSNanoCommentsSource(const Settings& settings)
    : sourceView_(std::make_shared<TSNanoPrimarySourceView>())
    , view_(sourceView_)
    , insets_(settings.insets)
{
    sourceView_->setDisplayDividerView(true);
    sourceView_->setDisplayVisibilityLabel(true);
    sourceView_->setShowFullSourceText(true);
    sourceView_->setDisplayDateLabel(true);
    sourceView_->setDisplayOriginalStatus(false);
    sourceView_->setShowsPrimarySourceMiniSocialButtons(settings.showsMiniSocialButtons);
    sourceView_->setHidePickButton(settings.hidePickButton);
    sourceView_->setBackgroundColor(settings.backgroundColor);
}

void TSNanoCommentsSource::show(const std::shared_ptr<TSItem>& item, const std::shared_ptr<TSFeed>& feed)
{
    // The feed first: the view works out whose words it shows when it is given the item.
    if (sourceView_->item() == item)
        return;
    sourceView_->setFeed(feed);
    sourceView_->setItem(item);
}

std::shared_ptr<TSItem> TSNanoCommentsSource::authoredItemToDisplayForTapOnSubview(
    const platform::View* view) const
{
    return sourceView_->authoredItemToDisplayForTapOnSubview(view);
}
