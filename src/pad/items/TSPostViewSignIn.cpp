// TSPostView: the partner's sign-in prompt under the excerpt of an opened article.
#include "pad/items/TSPostView.h"

#include "items/TSItemViewCollaborators.h"
#include "pad/items/TSItemViewDelegate.h"

#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/TSLabel.h"
#include "model/TSItem.h"
#include "platform/base/Responder.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ImageView.h"
#include "user/TSSubscriptionServiceController.h"

#include <algorithm>

// An unselected view, or one with neither excerpt nor picture, answers no before the partner's
// controller is looked at, and a missing controller also means no. The web page's padding, shadow
// image and resting height ask this same question, so they change together with the prompt.
bool TSPostView::shouldShowSignInViews() const
{
    if (!isSelected() || !showExcerptTextOrImage())
        return false;
    const auto partner = subscriptionServiceController();
    return partner && partner->shouldShowDetailViewSignInView();
}

void TSPostView::layoutSignInViews()
{
    // An empty maker is treated like a prompt that is not wanted, so an existing one is torn down
    // as well.
    const auto& make = TSItemViewCollaborators::makers().signInPrompt;
    if (!shouldShowSignInViews() || !make) {
        if (signInView_) {
            // The handlers are emptied before the pointer goes, so a prompt that something else
            // still holds no longer calls back here.
            signInView_->setActions({}, {});
            signInView_->removeFromSuperview();
            signInView_.reset();
        }
        return;
    }
    if (!signInView_) {
        signInView_ = make();
        signInView_->setBackgroundColor(platform::Color::rgb(0.918f, 0.918f, 0.925f));
        // Alpha 0 keeps a prompt made during an animated layout unseen until
        // didFinishAnimatingLayout; a plain layout raises it to 1 at the end of this method.
        signInView_->setAlpha(0);
        signInView_->setSubscriptionServiceIdentifier(item() ? item()->contentServiceName() : QString());
        // The view owns the prompt and the prompt keeps the handlers, so a strong pointer here
        // would form a cycle. The service name is copied when the prompt is made, and a press
        // reports that name.
        const std::weak_ptr<TSPostView> weak = std::static_pointer_cast<TSPostView>(sharedFrom(this));
        const QString service = item() ? item()->contentServiceName() : QString();
        signInView_->setActions(
            [weak, service] {
                const auto self = weak.lock();
                if (const auto delegate = self ? self->delegate() : nullptr)
                    delegate->itemViewDidPressSignIn(*self, service);
            },
            [weak](const platform::URL& url) {
                if (const auto self = weak.lock())
                    ts_onResponderChain(self.get(), kTSDisplayWebViewWithURL, url);
            });
        signInView_->setStyle(2);
        signInView_->setTextContext(0);
        addSubview(signInView_);
    }
    const platform::Rect content = contentFrame();
    const platform::Rect b = bounds();
    // Side insets line the text up with the content column. With bounds 768 wide from 0 and
    // content 600 wide from 40, left is 40 and right is 768 - 40 - 600 = 128. Content reaching
    // past the edge gives 0, not a negative inset.
    signInView_->setInsets(platform::EdgeInsets(20, content.origin.x, 20,
        std::max(0.0f, b.origin.x + b.size.width - content.origin.x - content.size.width)));
    // Finds the lowest bottom edge among the picture and the text, counting a view that is neither
    // hidden nor detached. With none of them the prompt starts at y 20.
    float top = 0;
    for (const platform::View* view : { static_cast<const platform::View*>(imageView().get()),
             static_cast<const platform::View*>(fullTextView().get()) })
        if (view && !view->isHidden() && view->superview())
            top = std::max(top, view->frame().origin.y + view->frame().size.height);
    signInView_->setFrame(platform::Rect(b.origin.x, top + 20, b.size.width, 0));
    signInView_->sizeToFit();
    if (!isAnimatingLayout())
        signInView_->setAlpha(1);
}

// A layout that runs inside an animation (the article opening) places the prompt unseen; it fades in
// once the move is over, with the shade and the picture's credit line should they lag behind.
void TSPostView::didFinishAnimatingLayout()
{
    TSEmbeddedWebItemView::didFinishAnimatingLayout();
    std::vector<std::shared_ptr<platform::View>> lagging;
    if (darkGradientView_ && darkGradientView_->superview())
        lagging.push_back(darkGradientView_);
    if (imageAttributionLabel_ && shouldShowImageAttribution())
        lagging.push_back(imageAttributionLabel_);
    if (signInView_ && shouldShowSignInViews())
        lagging.push_back(signInView_);
    // Views already at full alpha are dropped, so no animation is started when nothing lags.
    std::erase_if(lagging, [](const auto& view) { return view->alpha() >= 1; });
    if (lagging.empty())
        return;
    ts_animateWithDuration(0.3, [lagging] {
        for (const auto& view : lagging)
            view->setAlpha(1);
    });
}
