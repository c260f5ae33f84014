#include "pad/root/TSPadRootTOCViewTile.h"

#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "toc/TSTOCSectionButton.h"

TSPadRootTOCViewTile::TSPadRootTOCViewTile(std::shared_ptr<TSTOCSectionButton> button)
    : TSPadRootTOCTile(button ? button->frame() : platform::Rect())
    , button_(std::move(button))
{
}

TSPadRootTOCViewTile::~TSPadRootTOCViewTile() = default;

std::shared_ptr<TSSection> TSPadRootTOCViewTile::section() const
{
    return button_ ? button_->section() : nullptr;
}

std::shared_ptr<TSFeed> TSPadRootTOCViewTile::feed() const
{
    return button_ ? button_->feed() : nullptr;
}

QString TSPadRootTOCViewTile::sectionIdentifier() const
{
    return button_ ? button_->sectionIdentifier() : QString();
}

void TSPadRootTOCViewTile::setDragging(bool dragging)
{
    TSPadRootTOCTile::setDragging(dragging);
    if (button_)
        button_->setDragging(dragging);
}

void TSPadRootTOCViewTile::setShowsLiveContent(bool shows)
{
    TSPadRootTOCTile::setShowsLiveContent(shows);
    if (button_)
        button_->setShowsLiveContent(shows);
}

void TSPadRootTOCViewTile::carryButton()
{
    if (!button_)
        return;
    addSubview(button_);
    button_->setFrame(bounds());
}
