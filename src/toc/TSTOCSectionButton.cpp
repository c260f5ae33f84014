#include "toc/TSTOCSectionButton.h"

#include "foundation/ImageUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "toc/TSTOCSectionButtonDelegate.h"
#include "toc/TSTileGradientStyle.h"

namespace {

constexpr platform::ControlAction kRemoveButtonPressed { "removeButtonPressed:" };
constexpr float kTitleInset = 10;

} // namespace

TSTOCSectionButton::TSTOCSectionButton(
    const platform::Rect& frame, std::shared_ptr<TSFeed> feed, bool isCoverStories, bool showsLiveContent)
    : TSTOCButton(frame)
    , feed_(std::move(feed))
    , isCoverStories_(isCoverStories)
    , showsLiveContent_(showsLiveContent)
{
    setClipsToBounds(true);
    setContentMode(platform::ViewContentMode::Redraw);
    handle(kRemoveButtonPressed, [this](platform::Control*) {
        auto self = sharedFrom(this);
        if (auto d = delegate())
            d->sectionButtonDidPressRemoveButton(*this);
    });
    setNeedsDisplay();
}

TSTOCSectionButton::~TSTOCSectionButton() = default;

void TSTOCSectionButton::setFeed(std::shared_ptr<TSFeed> feed)
{
    TS_ASSERT_MAIN_THREAD();
    if (feed_ == feed)
        return;
    feed_ = std::move(feed);
    resetSubviews();
}

std::shared_ptr<TSSection> TSTOCSectionButton::section() const
{
    return feed_ ? feed_->section() : nullptr;
}

QString TSTOCSectionButton::sectionIdentifier() const
{
    const auto s = section();
    return s ? s->identifier() : QString();
}

bool TSTOCSectionButton::hasDelegate(const TSTOCSectionButtonDelegate* delegate) const
{
    return delegate && delegate_.lock().get() == delegate;
}

void TSTOCSectionButton::setShowsLiveContent(bool on)
{
    if (showsLiveContent_ == on)
        return;
    showsLiveContent_ = on;
    contentDidChange();
}

void TSTOCSectionButton::setShowsRemoveButton(bool on)
{
    if (showsRemoveButton_ == on)
        return;
    showsRemoveButton_ = on;
    setNeedsLayout();
}

void TSTOCSectionButton::setItem(std::shared_ptr<TSItem> item)
{
    if (item_ == item)
        return;
    item_ = std::move(item);
    contentDidChange();
}

void TSTOCSectionButton::updateItemAndLoadingState()
{
    // A tile on its way out keeps what it shows.
    if (removing_)
        return;
    contentDidChange();
}

void TSTOCSectionButton::showTemporaryLoadingProgress()
{
    setNeedsLayout();
}

void TSTOCSectionButton::resetSubviews()
{
    if (titleView_) {
        titleView_->removeFromSuperview();
        titleView_.reset();
    }
    contentDidChange();
}

void TSTOCSectionButton::contentDidChange()
{
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate())
        d->sectionButtonContentDidChange(*this);
}

void TSTOCSectionButton::drawRect(platform::GraphicsContext& context, const platform::Rect&)
{
    const std::uint32_t style = TSTileGradientStyle::styleForIdentifier(sectionIdentifier());
    const platform::Gradient gradient(
        { TSTileGradientStyle::topColor(style), TSTileGradientStyle::bottomColor(style) });
    const platform::Rect b = bounds();
    context.drawLinearGradient(gradient, platform::Point(0, b.minY()), platform::Point(0, b.maxY()));
}

void TSTOCSectionButton::layoutSubviews()
{
    TSTOCButton::layoutSubviews();
    const platform::Rect b = bounds();
    if (!titleView_) {
        titleView_ = std::make_shared<platform::Label>();
        titleView_->setFont(defaultFontOfSize(isCoverStories_ ? 28 : 20, 2));
        titleView_->setTextColor(platform::Color::white(1));
        titleView_->setBackgroundColor(platform::Color::clear());
        titleView_->setOpaque(false);
        titleView_->setNumberOfLines(2);
        titleView_->setUserInteractionEnabled(false);
        addSubview(titleView_);
    }
    const auto s = section();
    titleView_->setText(s ? s->displayName() : QString());
    const platform::Size fit = titleView_->sizeThatFits(
        platform::Size(std::max(0.f, b.size.width - 2 * kTitleInset), b.size.height));
    titleView_->setFrame(platform::Rect(kTitleInset, b.size.height - kTitleInset - fit.height,
        std::max(0.f, b.size.width - 2 * kTitleInset), fit.height));

    if (showsRemoveButton_ && !removeButton_) {
        removeButton_ = TSButton::buttonWithImage(ts_imageNamed(QStringLiteral("circle-x-white.png")));
        removeButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kRemoveButtonPressed,
            platform::ControlEventTouchUpInside);
        removeButton_->setHitOutset(10);
        addSubview(removeButton_);
    }
    if (removeButton_) {
        removeButton_->setHidden(!showsRemoveButton_);
        removeButton_->setFrame(
            platform::Rect(4, 4, removeButton_->frame().size.width, removeButton_->frame().size.height));
        bringSubviewToFront(removeButton_.get());
    }
}
