/*
 * Shows a social status as text fitted to the page, with an author bar above it and a row of small
 * social buttons below it when they apply. statusUpdate() settles which status that is, and the
 * text, the bar, the buttons and the accessibility label all follow its answer.
 * layoutLowDensityStyle() measures the bar and the buttons first, fits the text into the height
 * they leave, then places both against the finished text. A compact item skips all this and
 * centres the footer instead.
 */
#include "TSNanoTimelineStatusUpdateView.h"

#include "TSAttributionProfileBar.h"
#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineConstants.h"
#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoTimelineFooterView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSStatusUpdate.h"
#include "ui/TSButton.h"

#include <algorithm>
#include <cmath>
#include <limits>

TSNanoTimelineStatusUpdateView::TSNanoTimelineStatusUpdateView() = default;

TSNanoTimelineStatusUpdateView::~TSNanoTimelineStatusUpdateView() = default;

// The first call that finds an item settles the answer for good, using whatever feed is set at
// that moment. Calls made before there is an item return null and settle nothing, so a later call
// can still resolve it.
std::shared_ptr<TSItem> TSNanoTimelineStatusUpdateView::statusUpdate() const
{
    if (statusUpdateKnown_ || !item())
        return statusUpdate_ ? statusUpdate_ : item();
    statusUpdateKnown_ = true;
    std::shared_ptr<TSItem> shown
        = feed() ? TSAttributionController::displayedAuthorItemForItem(item(), *feed()) : nullptr;
    // Without a feed, or when the controller names no author item, the item stands for itself.
    // From here on shown is not null.
    if (!shown)
        shown = item();
    // A status the own service passed on shows the status it passed on.
    if (TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution()
        && shown->serviceName() == QLatin1String("tessary") && shown->originalItem() && feed())
        if (auto original
            = TSAttributionController::displayedAuthorItemForItem(shown->originalItem(), *feed()))
            shown = original;
    statusUpdate_ = shown;
    return statusUpdate_;
}

std::shared_ptr<TSItem> TSNanoTimelineStatusUpdateView::authorItem() const
{
    return statusUpdate();
}

// A compact frame runs from 6 below the header to 6 above the bottom edge. With a view 100 high
// and a header of 20, top is 26 and the height is 100 - 26 - 6 = 68.
platform::Rect TSNanoTimelineStatusUpdateView::fullContentFrame() const
{
    if (!isCompact())
        return TSNanoTimelineItemView::fullContentFrame();
    const platform::Rect b = bounds();
    const float top = headerFrame().size.height + 6;
    return platform::Rect(b.origin.x + TSNanoTimelineContentInsets.left, b.origin.y + top,
        b.size.width - TSNanoTimelineContentInsets.left - TSNanoTimelineContentInsets.right,
        b.size.height - top - 6);
}

bool TSNanoTimelineStatusUpdateView::shouldShowFooterView() const
{
    return isCompact() || TSNanoTimelineItemView::shouldShowFooterView();
}

// The footer carries the whole text in a compact item, so no line limit may cut it.
std::int32_t TSNanoTimelineStatusUpdateView::footerViewMaxNumberOfLines() const
{
    return isCompact() ? std::numeric_limits<std::int32_t>::max()
                       : TSNanoTimelineItemView::footerViewMaxNumberOfLines();
}

// The label paints its own background and has to follow the view's. It does not exist before the
// first full layout, which gives it the current colour.
void TSNanoTimelineStatusUpdateView::setBackgroundColor(const platform::Color& color)
{
    TSNanoTimelineItemView::setBackgroundColor(color);
    if (textLabel_)
        textLabel_->setBackgroundColor(color);
}

std::shared_ptr<const platform::Font> TSNanoTimelineStatusUpdateView::textFontWithSize(float size)
{
    return defaultFontOfSize(size, 1);
}

// Builds a new text at the default size on every call, so the fitting loop can change its font
// freely. The status's own styled text, with links coloured, comes first; plain text is used when
// there is none, and it is empty when the item is not a status update.
std::shared_ptr<TSAttributedText> TSNanoTimelineStatusUpdateView::attributedStatusText() const
{
    const platform::Color color = isCompact() ? TSColorPalette::textColor() : platform::Color::white(0.2f, 1);
    auto status = std::dynamic_pointer_cast<TSStatusUpdate>(statusUpdate());
    const auto font = textFontWithSize(kDefaultFontSize);
    std::shared_ptr<TSAttributedText> text;
    if (status)
        text = std::dynamic_pointer_cast<TSAttributedText>(
            status->textAttributedStringWithFont(font, color, TSColorPalette::tessaryLinkColor()));
    if (!text)
        text = TSAttributedText::attributedStringWithText(status ? status->text() : QString(), font, color);
    return text;
}

// Needs textLabel_ to exist, and sets its size but keeps its origin, which the caller corrects
// afterwards. From 24 down to 18 it tries 24, 22, 20 and 18. In a rect 100 high, texts measuring
// 130, 112 and 96 stop it at 20. If even the smallest size is too tall, the height is cut to the
// rect's. With a default below the minimum nothing is measured and the label takes the rect's
// size.
void TSNanoTimelineStatusUpdateView::updateTextLabelFontAndSizeInRect(
    const platform::Rect& rect, float defaultFontSize, float minimumFontSize)
{
    std::shared_ptr<const platform::Font> font = textFontWithSize(defaultFontSize);
    platform::Size measured = rect.size;
    if (defaultFontSize >= minimumFontSize) {
        for (float size = defaultFontSize; size >= minimumFontSize; size -= 2) {
            font = textFontWithSize(size);
            auto text = attributedStatusText();
            text->setFont(font);
            textLabel_->setAttributedString(text);
            // The height is left open so that the full wrapped text is measured; the real limit is
            // applied by the comparison below.
            measured = textLabel_->sizeThatFits(
                platform::Size(rect.size.width, std::numeric_limits<float>::max()));
            if (measured.height < rect.size.height)
                break;
        }
    }
    textLabel_->setFrame(platform::Rect(textLabel_->frame().origin,
        platform::Size(
            std::min(measured.width, rect.size.width), std::min(measured.height, rect.size.height))));
}

void TSNanoTimelineStatusUpdateView::layoutLowDensityStyle()
{
    // Runs first because the compact branch starts from the footer frame in place after it and
    // changes just its y.
    TSNanoTimelineItemView::layoutLowDensityStyle();
    if (isCompact()) {
        if (textLabel_)
            textLabel_->setHidden(true);
        if (footerView_) {
            const platform::Rect f = fullContentFrame();
            platform::Rect frame = footerView_->frame();
            // With a content frame at y 26 and 68 high, a footer of 40 goes to 26 + (68 - 40) / 2
            // = 40.
            frame.origin.y = f.origin.y + TSRoundToScreenGrid((f.size.height - frame.size.height) / 2);
            footerView_->setFrame(frame);
        }
        return;
    }
    const platform::Rect content = itemContentFrame();
    const platform::Rect r(
        content.origin.x + 10, content.origin.y + 10, content.size.width - 20, content.size.height - 20);
    if (!textLabel_) {
        textLabel_ = std::make_shared<TSLabel>();
        addSubview(textLabel_);
    }
    // Undoes the hiding done by an earlier compact layout.
    textLabel_->setHidden(false);
    textLabel_->setBackgroundColor(backgroundColor());
    textLabel_->setAttributedString(attributedStatusText());
    const auto status = statusUpdate();
    const bool bar = shouldShowProfileBar();
    if (bar && !profileBar_) {
        profileBar_ = std::make_shared<TSAttributionProfileBar>();
        profileBar_->setDelegate(std::static_pointer_cast<TSAttributionProfileBarDelegate>(sharedFrom(this)));
        addSubview(profileBar_);
    }
    // A bar once made is kept and hidden when not wanted. All its settings go in before
    // sizeToFit(), because its height decides how much room the text gets.
    if (profileBar_) {
        if (bar) {
            profileBar_->setFeed(feed());
            profileBar_->setItem(status);
            profileBar_->setTranslucent(shouldUseFullBleedStyleForHeaderAndFooter());
            profileBar_->setBackgroundColor(backgroundColor());
            profileBar_->setCanShowDividerLine(false);
            profileBar_->setForceHideCaption(true);
            profileBar_->setForceHideTimestamp(true);
            profileBar_->setForceHideSocialButtonsView(true);
            profileBar_->setForceHideAuthorAvatarView(true);
            profileBar_->setInsets(platform::EdgeInsets());
            profileBar_->sizeToFit();
        }
        profileBar_->setHidden(!bar);
    }
    const bool social = shouldShowSocialButtonsView();
    if (social && !socialButtonsView_) {
        socialButtonsView_ = TSNanoAttributionParts::makeMiniSocialButtons(
            *this, std::static_pointer_cast<TSNanoMiniSocialButtonsDelegate>(sharedFrom(this)));
        // The factory's result may be null; the layout then goes on without the row and keeps the
        // plain margin of 20 below the text.
        if (socialButtonsView_) {
            socialButtonsView_->setButtonStyle(2);
            socialButtonsView_->setUseTinyButtons(true);
        }
    }
    float below = 20;
    if (socialButtonsView_) {
        if (social) {
            socialButtonsView_->setBackgroundColor(backgroundColor());
            socialButtonsView_->setItem(status);
            socialButtonsView_->sizeToFit();
            // Room for the row, the gap of 10 between it and the text, and the margin of 20: a row
            // 24 high takes 54.
            below = socialButtonsView_->frame().size.height + 10 + 20;
        }
        socialButtonsView_->setHidden(!social);
    }
    // Say r starts at y 100 and is 300 high, the bar is 30 high and below is 54. Then above is 40
    // and the text may take up to 300 - 40 - 54 = 206.
    const float above = bar && profileBar_ ? profileBar_->frame().size.height + 10 : 0;
    updateTextLabelFontAndSizeInRect(
        platform::Rect(r.origin.x, r.origin.y + above, r.size.width, r.size.height - above - below),
        kDefaultFontSize, kMinimumFontSize);
    const float height = textLabel_->frame().size.height;
    // Centres the text in the height left over, then lifts it by 10. Continuing those numbers, a
    // text 120 high goes to 100 + 40 + 43 - 10 = 173.
    textLabel_->setFrame(platform::Rect(r.origin.x,
        r.origin.y + above + TSRoundToScreenGrid((r.size.height - above - below - height) / 2) - 10,
        textLabel_->frame().size.width, height));
    // The bar and the row are placed from the label's final frame, so they stay 10 away from the
    // text however short it is. In the example the bar ends at 163 and the row starts at 303.
    const platform::Rect label = textLabel_->frame();
    if (bar && profileBar_) {
        setFrameOriginX(profileBar_.get(), label.origin.x);
        sizeToFitInWidth(profileBar_.get(), r.size.width);
        setBottomEdge(profileBar_.get(), label.origin.y - 10);
    }
    if (social && socialButtonsView_) {
        setFrameOrigin(socialButtonsView_.get(), platform::Point(label.origin.x, label.maxY() + 10));
        sizeToFitInWidth(socialButtonsView_.get(), r.size.width);
        setFrameWidth(socialButtonsView_.get(), r.size.width);
    }
}

// Compares pointers, not contents. They differ when statusUpdate() went on from the item's author
// item to the status that was passed on, and the bar then names that status's author.
bool TSNanoTimelineStatusUpdateView::shouldShowProfileBar() const
{
    if (isCompact() || !feed())
        return false;
    return statusUpdate() != TSAttributionController::displayedAuthorItemForItem(item(), *feed());
}

// A status of the own service gets no row here. The top profile bar hides its buttons by this same
// answer, so the two places do not both show them.
bool TSNanoTimelineStatusUpdateView::shouldShowSocialButtonsView() const
{
    auto status = statusUpdate();
    if (!status || status->serviceName() == TSAttributionController::kOwnServiceName)
        return false;
    return TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution()
        && TSNanoMiniSocialButtons::shouldShowMiniSocialButtonsViewForItem(
            status, false, false, false, true, QString());
}

// With a feed and outside compact items this is the exact opposite of shouldShowProfileBar().
bool TSNanoTimelineStatusUpdateView::shouldHideTopProfileBarCaption() const
{
    return feed() && statusUpdate() == TSAttributionController::displayedAuthorItemForItem(item(), *feed());
}

void TSNanoTimelineStatusUpdateView::miniSocialButtonsCommentButtonTapped(
    TSNanoMiniSocialButtons&, TSButton* button)
{
    // Sent up the responder chain from this view, so whichever responder above handles the action
    // opens the card.
    ts_onResponderChain(this, kTSNanoShowSocialCardForItem, itemOfMiniSocialButton(button));
}

// A screen reader reads what the status says for the whole story.
void TSNanoTimelineStatusUpdateView::layoutAccessibleContentRegionView()
{
    TSNanoTimelineItemView::layoutAccessibleContentRegionView();
    if (auto* region = accessibleContentRegionView()) {
        // Taken from the status and not from the label, so it also works in a compact item, where
        // the label is hidden or not yet made.
        const auto text = attributedStatusText();
        region->setAccessibilityLabel(text ? text->string() : QString());
    }
}
