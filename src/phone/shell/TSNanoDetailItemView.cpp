/*
 * Holds one item and keeps a toolbar for it along the top, leaving the content to subclasses.
 * setItem stores the item and forgets the last laid out size; the next layoutSubviews then sees a
 * changed size, sets up the toolbar, calls layoutContentViews and lifts the toolbar to the front.
 * Anything else that changes what is shown at an unchanged size must also call
 * resetLastLayoutSize, or the pass stops early.
 */
#include "phone/shell/TSNanoDetailItemView.h"

#include "foundation/TSColorPalette.h"
#include "model/TSItem.h"
#include "platform/base/ThreadCheck.h"

TSNanoDetailItemView::TSNanoDetailItemView(const platform::Rect& frame)
    : platform::View(frame)
{
}

TSNanoDetailItemView::~TSNanoDetailItemView() = default;

void TSNanoDetailItemView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // An equal item leaves the object already held in place. Going from an item to null passes
    // both checks and clears the view.
    if (item_ && item && item_->isEqual(*item))
        return;
    if (!item_ && !item)
        return;
    item_ = item;
    resetLastLayoutSize();
    setNeedsLayout();
}

QString TSNanoDetailItemView::usageV1WebViewInteractionContentType() const
{
    return item_ && !item_->sourceMagazineURLString().isEmpty() ? QStringLiteral("magazine")
                                                                : QStringLiteral("embeddedWebview");
}

QString TSNanoDetailItemView::usageV2WebViewInteractionContentType() const
{
    return item_ && !item_->sourceMagazineURLString().isEmpty() ? QStringLiteral("magazine")
                                                                : QStringLiteral("embedded_webview");
}

void TSNanoDetailItemView::tryShowHint()
{
    if (socialToolbar_)
        socialToolbar_->tryShowHint();
}

platform::Color TSNanoDetailItemView::socialToolbarBackgroundColor() const
{
    return TSColorPalette::pageColor();
}

platform::Rect TSNanoDetailItemView::socialToolbarFrame() const
{
    const platform::Rect b = bounds();
    return platform::Rect(b.origin.x, 0, b.size.width, socialToolbarHeight());
}

void TSNanoDetailItemView::layoutSocialToolbar()
{
    // The toolbar is made at the first full layout because sharedFrom does not work during
    // construction. Later passes reuse it and refresh each setting.
    if (!socialToolbar_) {
        socialToolbar_ = std::make_shared<TSNanoDetailToolbar>();
        socialToolbar_->setDelegate(std::static_pointer_cast<TSNanoDetailToolbarDelegate>(
            std::static_pointer_cast<TSNanoDetailItemView>(sharedFrom(this))));
        addSubview(socialToolbar_);
    }
    // The bar's like and share buttons act on the item shown now, not on the one it was made for.
    socialToolbar_->setItem(item_);
    socialToolbar_->setBackgroundColor(socialToolbarBackgroundColor());
    socialToolbar_->setButtonStyle(socialToolbarUseDarkButtonColor() ? 0 : 1);
    socialToolbar_->setShowDividerLine(shouldShowToolbarDividerLine());
    socialToolbar_->setShowSocialButtonView(shouldShowToolbarSocialButtons());
    socialToolbar_->setUseTranslucentToolbar(shouldUseTranslucentSocialToolbar());
    socialToolbar_->setFrame(socialToolbarFrame());
    socialToolbar_->setNeedsLayout();
}

void TSNanoDetailItemView::layoutSubviews()
{
    TS_ASSERT_MAIN_THREAD();
    platform::View::layoutSubviews();
    setBackgroundColor(socialToolbarBackgroundColor());
    const platform::Size size = frame().size;
    if (size == lastLayoutSize_)
        return;
    lastLayoutSize_ = size;
    layoutSocialToolbar();
    layoutContentViews();
    // Content added by layoutContentViews lies above the toolbar until this call.
    bringSubviewToFront(socialToolbar_.get());
}

void TSNanoDetailItemView::didTapCloseButtonInToolbar(TSNanoDetailToolbar&)
{
    // Holds the view through the call, since closing may make the owner let go of it.
    auto self = sharedFrom(this);
    if (const auto owner = delegate())
        owner->itemViewDidPressClose(*this);
}
