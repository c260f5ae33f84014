/*
 * Fills an item view with a profile view. The first layout pass that succeeds picks a feed and
 * builds the view; later passes reuse it and only fit it to the current bounds and content frame.
 */
#include "pad/items/TSProfileItemView.h"

#include "model/TSFeed.h"
#include "model/TSProfile.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionLink.h"
#include "pad/items/TSItemViewFactory.h"
#include "profiles/TSProfileView.h"

TSProfileItemView::TSProfileItemView(const platform::Rect& frame)
    : TSItemView(frame)
{
}

TSProfileItemView::~TSProfileItemView() = default;

void TSProfileItemView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(
        QStringLiteral("TSProfileItemView"), [](const platform::Rect& frame) -> std::shared_ptr<TSItemView> {
            return std::make_shared<TSProfileItemView>(frame);
        });
}

std::shared_ptr<TSProfile> TSProfileItemView::profile() const
{
    return std::dynamic_pointer_cast<TSProfile>(item());
}

void TSProfileItemView::layoutContentViews()
{
    TSItemView::layoutContentViews();
    if (!profileView_) {
        // The person is the profile's own link where it has one, else the section the page shows.
        auto shown = feed();
        const auto group = profile() ? profile()->sectionGroup() : nullptr;
        if (const auto link = group ? group->profileSectionLink() : nullptr) {
            // A fresh feed carries the link, so the item view's own feed keeps its section.
            shown = std::make_shared<TSFeed>(link->identifier());
            shown->setSection(link);
        }
        profileView_ = TSProfileView::createWithFeed(shown);
        // With profileView_ still null, the next layout pass picks a feed and tries again.
        if (!profileView_)
            return;
        addSubview(profileView_);
    }
    profileView_->setFrame(bounds());
    profileView_->setContentFrame(contentFrame());
}
