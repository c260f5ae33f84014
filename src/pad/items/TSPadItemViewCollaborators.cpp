/*
 * Fills the slots from which item views get their surrounding views, using lambdas that build the
 * tablet's adapters on demand. install() sets four makers and then the source strips of media and
 * section views. A media strip asks its view what to show, while a section strip gets yes to each
 * question.
 */
#include "pad/items/TSPadItemViewCollaborators.h"

#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSCircledNumberAdapter.h"
#include "pad/items/TSImageScrollerAdapter.h"
#include "pad/items/TSMediaItemView.h"
#include "pad/items/TSPrimarySourceStripView.h"
#include "pad/items/TSSectionItemView.h"
#include "pad/items/TSSocialCardAdapter.h"
#include "pad/items/TSTitleBlockAdapter.h"

namespace {

// Takes the question as a member pointer, so the three strip questions share one cast. A view that
// is not a media view answers false.
bool mediaAnswer(TSItemView& view, bool (TSMediaItemView::*question)() const)
{
    const auto* media = dynamic_cast<TSMediaItemView*>(&view);
    return media && (media->*question)();
}

void installSharerStrips()
{
    // Media views show the item's title in the strip; the section view's tile carries its own.
    TSMediaItemView::setPrimarySourceStrip({
        [](TSMediaItemView& media) -> std::shared_ptr<platform::View> {
            // The questions are told apart by position: author, date, pick button. They are passed
            // as functions that take the view, so the answer comes from its state at the moment of
            // asking.
            return TSPrimarySourceStripView::create(media,
                { [](TSItemView& v) {
                     return mediaAnswer(v, &TSMediaItemView::shouldShowAuthorForPrimarySourceView);
                 },
                    [](TSItemView& v) {
                        return mediaAnswer(v, &TSMediaItemView::shouldShowDateForPrimarySourceView);
                    },
                    [](TSItemView& v) {
                        return mediaAnswer(v, &TSMediaItemView::shouldShowPickButtonForPrimarySourceView);
                    } },
                true);
        },
        [](platform::View& strip, bool translucent) {
            // The strip comes back as a plain view and is cast to its own type; a view of another
            // type is left as it is.
            if (auto* view = dynamic_cast<TSPrimarySourceStripView*>(&strip))
                view->setTranslucent(translucent);
        },
    });
    // The section view's tile is the contents' own tile view, which the tablet's root installs.
    TSSectionItemView::setPart(&TSSectionItemView::Parts::makePrimarySource,
        [](TSSectionItemView& section) -> std::shared_ptr<platform::View> {
            // One lambda serves all three positions, so the section doesn't affect the answers.
            const auto yes = [](TSItemView&) { return true; };
            return TSPrimarySourceStripView::create(section, { yes, yes, yes }, false);
        });
}

} // namespace

void TSPadItemViewCollaborators::install()
{
    // Only the slots this part fills: the social buttons fill theirs, whichever installs first.
    using Makers = TSItemViewCollaborators::Makers;
    // The makers below name the interface type, so the adapter's pointer is converted before it is
    // returned.
    TSItemViewCollaborators::setMaker(
        &Makers::titleBlock, [] { return std::shared_ptr<TSItemTitleBlock>(TSTitleBlockAdapter::create()); });
    // This maker and the image scroller's pass a frame on to create(); the title block and circled
    // number are made without one.
    TSItemViewCollaborators::setMaker(&Makers::socialCard, [](const platform::Rect& frame) {
        return std::shared_ptr<TSItemSocialCard>(TSSocialCardAdapter::create(frame));
    });
    TSItemViewCollaborators::setMaker(&Makers::circledNumber,
        [] { return std::shared_ptr<TSItemCircledNumber>(TSCircledNumberAdapter::create()); });
    TSItemViewCollaborators::setMaker(&Makers::imageScroller, [](const platform::Rect& frame) {
        return std::shared_ptr<TSItemImageScroller>(TSImageScrollerAdapter::create(frame));
    });
    installSharerStrips();
}
