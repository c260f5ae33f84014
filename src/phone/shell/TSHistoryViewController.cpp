/*
 * Shows a pile of views taken from a data source, each moved down one strip further than the last,
 * and brings one of them back to full size. viewDidLoad places the cards and fans them out; a tap,
 * a long enough drag or the close button then ends in popToViewAtIndex, which runs the closing
 * animation and tells the delegate. Two numberings run through the code: an index names a card at
 * the data source, a position counts the cards shown, and visibleViewIndexes leads from position
 * to index. Count, cards and visible indexes are cached at first use, so the data source must be
 * set before that.
 */
#include "TSHistoryViewController.h"

#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr platform::GestureAction kHistoryHandleTap { "handleTap:" };
constexpr platform::GestureAction kHistoryHandlePan { "handlePan:" };
constexpr platform::ControlAction kHistoryClose { "closeHistory:" };
constexpr float kHistoryFlickVelocity = 200;
constexpr float kHistoryCloseButtonSize = 44;

} // namespace

TSHistoryViewController::TSHistoryViewController() = default;

TSHistoryViewController::~TSHistoryViewController()
{
    if (tapRecognizer_)
        tapRecognizer_->setDelegate(nullptr);
    if (panRecognizer_)
        panRecognizer_->setDelegate(nullptr);
}

float TSHistoryViewController::viewHeight()
{
    return view()->bounds().size.height;
}

void TSHistoryViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<platform::Responder>(sharedFrom(this));
    handle(kHistoryHandleTap, [this](platform::GestureRecognizer& r) {
        if (auto* tap = dynamic_cast<platform::TapGestureRecognizer*>(&r))
            handleTap(*tap);
    });
    handle(kHistoryHandlePan, [this](platform::GestureRecognizer& r) {
        if (auto* pan = dynamic_cast<platform::PanGestureRecognizer*>(&r))
            handlePan(*pan);
    });
    handle(kHistoryClose, [this](platform::Control*) { close(); });
    tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
    tapRecognizer_->addTarget(self, kHistoryHandleTap);
    panRecognizer_ = std::make_shared<platform::PanGestureRecognizer>();
    panRecognizer_->addTarget(self, kHistoryHandlePan);
    view()->addGestureRecognizer(tapRecognizer_);
    view()->addGestureRecognizer(panRecognizer_);
    view()->setAutoresizesSubviews(false);
    view()->setBackgroundColor(platform::Color());
    enumerateViews([this](std::int32_t, std::int32_t, const std::shared_ptr<platform::View>& card) {
        // The transform is cleared before the frame is set, so the frame describes the card at
        // full size and the fan starts from there.
        card->setTransform(platform::AffineTransform::identity());
        card->setFrame(view()->bounds());
        // The cards are live screens. With interaction off, touches on them go to the two
        // recognizers of this view; popToViewAtIndex turns it on again when it ends.
        card->setUserInteractionEnabled(false);
        view()->addSubview(card);
    });
    // The way out without picking a card: back to the screen that was shown.
    const platform::Rect bounds = view()->bounds();
    closeButton_ = platform::Button::create(platform::ButtonType::Custom,
        platform::Rect(
            bounds.maxX() - kHistoryCloseButtonSize, 0, kHistoryCloseButtonSize, kHistoryCloseButtonSize));
    closeButton_->setTitle(QStringLiteral("\u2715"), platform::ControlStateNormal);
    closeButton_->setAccessibilityLabel(TSLocString(QStringLiteral("CLOSE_BUTTON")));
    closeButton_->addTarget(self, kHistoryClose, platform::ControlEventTouchUpInside);
    closeButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
    view()->addSubview(closeButton_);
    // The cards stand at full size at this point, so the animated layout opens the fan from the
    // screen as it was.
    layoutViewsAnimated(true);
}

std::int32_t TSHistoryViewController::numberOfViews()
{
    // A negative count means not asked yet. Zero is a real answer and is kept, also when it comes
    // from having no data source.
    if (numberOfDataSourceViews_ < 0) {
        auto dataSource = dataSource_.lock();
        numberOfDataSourceViews_ = dataSource ? dataSource->historyViewControllerNumberOfViews(*this) : 0;
    }
    return numberOfDataSourceViews_;
}

std::shared_ptr<platform::View> TSHistoryViewController::viewAtIndex(std::int32_t index)
{
    // The same view object must come back at each call, since layouts and drags move it by its
    // transform. A missing card is not stored, so the next call asks again.
    if (auto found = dataSourceViews_.find(index); found != dataSourceViews_.end())
        return found->second;
    auto dataSource = dataSource_.lock();
    auto card = dataSource ? dataSource->historyViewControllerViewForIndex(*this, index) : nullptr;
    if (!card) {
        TS_ASSERTION_FAILURE(QStringLiteral("Encountered nil datasource view"));
        return nullptr;
    }
    dataSourceViews_[index] = card;
    return card;
}

const std::vector<std::int32_t>& TSHistoryViewController::visibleViewIndexes()
{
    if (visibleIndexesComputed_)
        return visibleViewIndexes_;
    // A flag marks the list as done because an empty list is a valid result. The list is not
    // worked out again if the view's height changes later.
    visibleIndexesComputed_ = true;
    const std::int32_t count = numberOfViews();
    const auto fitting = std::int32_t(std::floor(viewHeight() / kStripHeight));
    // The oldest and the newest cards always stay; the middle ones give way.
    const std::int32_t dropped = fitting < count ? count - fitting : 0;
    // The gap is centred on the middle of the history. With a height of 480, 480 / 41 gives 11
    // cards; of 15 cards 4 are dropped, from 7 - 2 = 5 on, so 0 to 4 and 9 to 14 remain.
    const std::int32_t firstDropped = count / 2 - dropped / 2;
    for (std::int32_t index = 0; index < count; ++index)
        if (index < firstDropped || index >= firstDropped + dropped)
            visibleViewIndexes_.push_back(index);
    return visibleViewIndexes_;
}

template <typename Block> void TSHistoryViewController::enumerateViews(Block&& block)
{
    // The loop runs over a copy, so the data source and the block may call back into the
    // controller without disturbing it.
    const std::vector<std::int32_t> indexes = visibleViewIndexes();
    std::int32_t position = 0;
    for (std::int32_t index : indexes) {
        if (auto card = viewAtIndex(index))
            block(index, position, card);
        // The position moves on even when a card is missing. The other cards keep their strips,
        // and a position stays a valid place in visibleViewIndexes.
        ++position;
    }
}

std::int32_t TSHistoryViewController::indexOfViewAtLocation(platform::Point location)
{
    // Gives a position, not a history index: y = 100 is 100 / 41, so position 2. A touch below the
    // last strip counts for the front card, and the inner max keeps the clamp's range valid when
    // there are no cards.
    const auto position = std::int32_t(std::floor(location.y / kStripHeight));
    return std::clamp(position, 0, std::max(0, numberOfVisibleViews() - 1));
}

platform::AffineTransform TSHistoryViewController::transformForViewAtIndex(std::int32_t position) const
{
    return platform::AffineTransform(kCardScale, 0, 0, kCardScale, 0, kStripHeight * float(position));
}

void TSHistoryViewController::layoutViewsAnimated(bool animated)
{
    auto layout = [weak = weakFrom(this)] {
        auto history = weak.lock();
        if (!history)
            return;
        history->enumerateViews(
            [&](std::int32_t, std::int32_t position, const std::shared_ptr<platform::View>& card) {
                card->setTransform(history->transformForViewAtIndex(position));
            });
    };
    if (animated)
        ts_animateWithDuration(kLayoutDuration, layout);
    else
        layout();
}

void TSHistoryViewController::handleTap(platform::TapGestureRecognizer& tap)
{
    if (tap.state() == platform::GestureRecognizerState::Recognized)
        popToViewAtIndex(indexOfViewAtLocation(tap.locationInView(view().get())));
}

void TSHistoryViewController::handlePan(platform::PanGestureRecognizer& pan)
{
    using State = platform::GestureRecognizerState;
    const float height = viewHeight();
    switch (pan.state()) {
    case State::Began:
        // Cards from this position on follow the finger and uncover the one behind, so the back
        // card at position 0 cannot be the tracked one.
        trackingViewIndex_ = std::max(1, indexOfViewAtLocation(pan.locationInView(view().get())));
        break;
    case State::Changed: {
        const float ty = std::clamp(pan.translationInView(view().get()).y, 0.0f, height);
        enumerateViews([&](std::int32_t, std::int32_t position, const std::shared_ptr<platform::View>& card) {
            platform::AffineTransform transform = transformForViewAtIndex(position);
            if (position < trackingViewIndex_) {
                // The cards behind grow towards full size as the drag goes on: halfway down the
                // view the scale is 0.97 + 0.03 * 0.5 = 0.985. They keep their strip offset
                // meanwhile.
                const float scale = kCardScale + (1 - kCardScale) * ty / height;
                transform.a = transform.d = scale;
            } else {
                transform.ty += ty;
            }
            card->setTransform(transform);
        });
        break;
    }
    case State::Ended:
    case State::Cancelled: {
        const float velocity = pan.velocityInView(view().get()).y;
        const float ty = pan.translationInView(view().get()).y;
        // A fast flick counts at any distance. A slower drag must still be moving down and have
        // covered a third of the height, 160 of 480; otherwise the fan closes up again.
        if (velocity >= kHistoryFlickVelocity || (velocity > 0 && ty >= height / 3))
            popToViewAtIndex(trackingViewIndex_ - 1);
        else
            layoutViewsAnimated(true);
        break;
    }
    default:
        break;
    }
}

void TSHistoryViewController::close()
{
    // With no cards this passes -1, which is harmless because popToViewAtIndex returns on the
    // empty list before it uses the position.
    popToViewAtIndex(numberOfVisibleViews() - 1);
}

void TSHistoryViewController::popToViewAtIndex(std::int32_t position)
{
    TS_ASSERT_MAIN_THREAD();
    // popping_ is not cleared again, so one controller goes back once and further taps during the
    // animation do nothing. The check for cards also keeps the clamp below and the later list
    // lookup in range.
    if (popping_ || numberOfVisibleViews() == 0)
        return;
    popping_ = true;
    position = std::clamp(position, 0, numberOfVisibleViews() - 1);
    auto weak = weakFrom(this);
    const float height = viewHeight();
    ts_animateWithDuration(
        kLayoutDuration,
        [weak, position, height] {
            auto history = weak.lock();
            if (!history)
                return;
            history->enumerateViews(
                [&](std::int32_t, std::int32_t at, const std::shared_ptr<platform::View>& card) {
                    // Cards in front of the chosen one leave by a whole view height from where
                    // they are. The chosen card and those behind it go to full size, the chosen
                    // one covering the rest.
                    card->setTransform(at > position ? card->transform().translated(0, height)
                                                     : platform::AffineTransform::identity());
                });
        },
        [weak, position](bool) {
            auto history = weak.lock();
            if (!history)
                return;
            auto self = history;
            // All cards are restored, also those that slid away, because they are the screens' own
            // views. This comes before the delegate call, so the delegate gets a view that is in
            // place and takes touches.
            history->enumerateViews(
                [](std::int32_t, std::int32_t, const std::shared_ptr<platform::View>& card) {
                    card->setTransform(platform::AffineTransform::identity());
                    card->setUserInteractionEnabled(true);
                });
            const std::int32_t index = history->visibleViewIndexes()[std::size_t(position)];
            auto card = history->viewAtIndex(index);
            if (auto delegate = history->delegate_.lock())
                delegate->historyViewControllerPoppedToView(*history, card, index);
        });
}
