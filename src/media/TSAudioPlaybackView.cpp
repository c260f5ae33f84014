/*
 * Builds and lays out the playback panel from top to bottom: artwork and info, a time row with the
 * scrubber, a row of controls, and a footer for items that have a primary source item. Setters
 * mostly record a value and ask for layout; layoutSubviews makes the children when first needed,
 * then restyles and places them, each row measured from the frames of the one above. Between
 * layouts the time labels follow the player's reports and the scrubber's delegate calls. Taps on
 * the controls go to the shared player or the audio session, and sizeThatFits finds its height by
 * running the same layout.
 */
#include "media/TSAudioPlaybackView.h"

#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "images/TSImageView.h"
#include "items/TSAudioPlayerNotifications.h"
#include "items/TSNanoAttributionActions.h"
#include "layout/text/FontUtility.h"
#include "media/TSAudioInfoView.h"
#include "media/TSAudioPlaybackButton.h"
#include "media/TSAudioPlayer.h"
#include "model/TSAudio.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "ui/TSAlertView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"

#include <cmath>

namespace {

inline constexpr platform::ControlAction kPlaybackSkipBack { "skipBackButtonTapped:" };
inline constexpr platform::ControlAction kPlaybackSkipForward { "skipForwardButtonTapped:" };
inline constexpr platform::ControlAction kPlaybackRoute { "airPlayButtonTapped:" };
inline constexpr platform::GestureAction kPlaybackFooterTap { "handleTap:" };
// Space kept at the sides and bottom of the content, and at the top except on the phone.
constexpr float kPlaybackMargin = 16;

std::shared_ptr<TSButton> imageButton(const QString& normal, const QString& pressed)
{
    return TSButton::buttonWithImage(ts_imageNamed(normal), ts_imageNamed(pressed));
}

// The caller picks the form from the item's length, not from the seconds given, so both time
// labels keep the same form through the whole item.
QString timeText(double seconds, bool hours)
{
    return hours ? stringWithHoursMinutesAndSecondsFromTimeInterval(seconds, true)
                 : stringWithMinutesAndSecondsFromTimeInterval(seconds, true);
}

} // namespace

TSAudioPlaybackView::TSAudioPlaybackView(const platform::Rect& frame)
    : platform::View(frame)
{
    // These can arrive before the first layout has made the labels and the route button, so the
    // methods they call return early when their views are null. The lambdas hold a bare this, and
    // tokens_ keeps their registrations with the view.
    auto& center = platform::NotificationCenter::defaultCenter();
    tokens_.push_back(center.addObserver(kTSAudioPlayerDidStartAirplay, {},
        [this](const platform::Notification&) { updateAirPlayButtonArtwork(true); }));
    tokens_.push_back(center.addObserver(kTSAudioPlayerDidEndAirplay, {},
        [this](const platform::Notification&) { updateAirPlayButtonArtwork(false); }));
    tokens_.push_back(center.addObserver(
        kTSAudioPlayerCurrentTimeDidChangeNotification, {}, [this](const platform::Notification& n) {
            updateTimeElapsedAndRemainingLabelsWithCurrentTime(
                n.userInfo().value(kTSAudioPlayerCurrentTimeKey).toDouble());
        }));
    handle(kPlaybackSkipBack, [this](platform::Control*) { skipBackButtonTapped(); });
    handle(kPlaybackSkipForward, [this](platform::Control*) { skipForwardButtonTapped(); });
    handle(kPlaybackRoute, [this](platform::Control*) { airPlayButtonTapped(); });
    // The location is handed over in this view's coordinates; handleTap converts it for the
    // footer.
    handle(kPlaybackFooterTap,
        [this](platform::GestureRecognizer& recognizer) { handleTap(recognizer.locationInView(this)); });
}

TSAudioPlaybackView::~TSAudioPlaybackView() = default;

void TSAudioPlaybackView::setAudioItem(const std::shared_ptr<TSAudio>& item)
{
    // Setting the same item again returns here, so the labels do not jump back to zero in the
    // middle of playback.
    if (item == audioItem_)
        return;
    audioItem_ = item;
    updateTimeElapsedAndRemainingLabelsWithCurrentTime(0);
    setNeedsLayout();
}

void TSAudioPlaybackView::setStyle(std::int32_t style)
{
    style_ = style;
    setNeedsLayout();
}

// On the phone, bounds of 320 by 400 give an origin of 16, 32 and a size of 288 by 352. The size
// stops at 0 for bounds smaller than the margins.
platform::Rect TSAudioPlaybackView::contentFrame() const
{
    const platform::Rect b = bounds();
    const float top = TSIsPhoneIdiom() ? 32 : kPlaybackMargin;
    return platform::Rect(b.minX() + kPlaybackMargin, b.minY() + top,
        std::max(0.0f, b.size.width - 2 * kPlaybackMargin),
        std::max(0.0f, b.size.height - top - kPlaybackMargin));
}

// Also guards layoutFooter, which uses audioItem_ without a null check of its own.
bool TSAudioPlaybackView::shouldShowFooterViews() const
{
    return audioItem_ && audioItem_->primarySourceItem() != nullptr;
}

platform::Color TSAudioPlaybackView::timeLabelColor() const
{
    return style_ == 1 ? TSColorPalette::veryLightTextColor() : TSColorPalette::secondaryTextColor();
}

void TSAudioPlaybackView::updateTimeElapsedAndRemainingLabelsWithCurrentTime(double seconds)
{
    if (!timeElapsedLabel_ || !timeRemainingLabel_)
        return;
    // Elapsed time is cut to whole seconds before the subtraction: 61.9 of 200.7 seconds gives 61
    // elapsed and floor(139.7), so 139 remaining.
    const double elapsed = std::floor(std::abs(seconds));
    const double duration = audioItem_ ? audioItem_->duration() : 0;
    const double remaining = std::floor(std::abs(duration - elapsed));
    // The test is on the duration, so an item of 3600 seconds or more shows hours from its first
    // second.
    const bool hours = duration >= 3600;
    timeElapsedLabel_->setText(timeText(elapsed, hours));
    timeRemainingLabel_->setText(platform::format(QStringLiteral("-%@"), timeText(remaining, hours)));
    // layoutSubviews reads these sizes right after its call here to place the time row, so the
    // labels must be fitted to their new text before returning.
    timeElapsedLabel_->sizeToFit();
    timeRemainingLabel_->sizeToFit();
}

// The scrubber reports the finger's position before any seek, so the labels show where a lift
// would land while the player still stands at the old time.
void TSAudioPlaybackView::timeScrubberDidScrubToTime(TSAudioPlaybackTimeScrubber&, double seconds)
{
    updateTimeElapsedAndRemainingLabelsWithCurrentTime(seconds);
}

void TSAudioPlaybackView::skipBackButtonTapped()
{
    const auto player = TSAudioPlayer::sharedPlayer();
    // skipBack takes no reason of its own, so both are left with the player before the call.
    player->setListenUsageEventStartReasonString(QStringLiteral("inAppSkipBackButton"));
    player->setListenUsageEventStopReasonString(QStringLiteral("inAppSkipBackButton"));
    player->skipBack();
}

void TSAudioPlaybackView::skipForwardButtonTapped()
{
    const auto player = TSAudioPlayer::sharedPlayer();
    player->setListenUsageEventStartReasonString(QStringLiteral("inAppSkipForwardButton"));
    player->setListenUsageEventStopReasonString(QStringLiteral("inAppSkipForwardButton"));
    player->skipForward();
}

// The file name is put together from state and style: active with style 1 gives
// "audio-button-airplay-active-white.png", and its pressed form ends in "-white-down.png". A
// change that comes before the button exists is not lost, since layoutSubviews asks the player for
// the state when it makes the button.
void TSAudioPlaybackView::updateAirPlayButtonArtwork(bool active)
{
    if (!airPlayButton_)
        return;
    const bool light = style_ == 1;
    const QString base
        = active ? QStringLiteral("audio-button-airplay-active") : QStringLiteral("audio-button-airplay");
    const QString suffix = light ? QStringLiteral("-white") : QString();
    airPlayButton_->setImage(
        ts_imageNamed(base + suffix + QStringLiteral(".png")), platform::ControlStateNormal);
    airPlayButton_->setImage(
        ts_imageNamed(base + suffix + QStringLiteral("-down.png")), platform::ControlStateHighlighted);
    airPlayButton_->sizeToFit();
}

bool TSAudioPlaybackView::hasRouteChoice()
{
    return platform::AudioSession::shared().availableRoutes().size() > 1;
}

// The list of routes is read afresh at the tap, as outputs may have come or gone since the layout
// that showed the button. With fewer than two there is nothing to choose, and the result is null.
std::shared_ptr<TSActionSheet> TSAudioPlaybackView::airPlayButtonTapped()
{
    const auto routes = platform::AudioSession::shared().availableRoutes();
    if (routes.size() < 2 || !airPlayButton_)
        return nullptr;
    // The machine's outputs by name; the one in use is marked.
    auto sheet = TSActionSheet::create(TSLocString(QStringLiteral("AUDIO_ROUTE_BUTTON")));
    const QString current = platform::AudioSession::shared().chosenRoute();
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const QString& route = routes[i];
        // An empty chosen route marks the first one in the list as the one in use.
        const bool inUse = current.isEmpty() ? i == 0 : route == current;
        // The mark goes into the title only; the handler keeps its own copy of the plain name,
        // because the local list is gone by the time a button is tapped.
        sheet->addButtonWithTitle(inUse ? QStringLiteral("✓ ") + route : route,
            [route] { platform::AudioSession::shared().chooseRoute(route); });
    }
    // Cancel is added last, after a number of routes that varies, so its index is taken from the
    // call that adds it.
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(TSLocString(QStringLiteral("CANCEL_BUTTON"))));
    // The button's frame is in the coordinates of its parent, so the parent is passed along with
    // it.
    sheet->showFromRect(airPlayButton_->frame(), airPlayView_.get(), true);
    return sheet;
}

// The recognizer sits on the whole view but accepts touches inside the footer only, which leaves
// the scrubber and the buttons their own touches.
bool TSAudioPlaybackView::shouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch)
{
    return footerView_ && footerView_->bounds().contains(touch.locationInView(footerView_.get()));
}

void TSAudioPlaybackView::handleTap(platform::Point location)
{
    if (!footerView_)
        return;
    const platform::Point inFooter = footerView_->convertPointFromView(location, this);
    if (footerView_->bounds().contains(inFooter))
        footerView_->handleTap(inFooter);
}

void TSAudioPlaybackView::footerViewDidTapAuthorView(
    TSNanoTimelineFooterView& footer, TSAvatarView*, const std::shared_ptr<TSItem>&)
{
    // On the phone the author's page opens; the tablet's popover has no room for it.
    if (TSIsPhoneIdiom())
        ts_onResponderChain(static_cast<platform::Responder*>(&footer), kTSNanoShowDetailsForView,
            static_cast<platform::View*>(&footer));
}

// Runs on each layout and from sizeThatFits, so it has to be repeatable: a child is made only when
// its pointer is null, while colours, item and frames are set again on each pass. The order
// matters, because the time row starts below the artwork and info, the controls below the
// scrubber, and the footer below the play button.
void TSAudioPlaybackView::layoutSubviews()
{
    const platform::Rect c = contentFrame();
    const float x = c.minX();
    const float y = c.minY();
    const float w = c.size.width;
    const float h = c.size.height;
    const float maxX = c.maxX();
    const platform::Color background
        = style_ == 1 ? TSColorPalette::darkTableBackgroundColor() : TSColorPalette::addMoreBackgroundColor();
    setBackgroundColor(background);
    // Read once, so the info height, the footer's layout and its visibility agree within one pass.
    const bool footer = shouldShowFooterViews();

    if (!albumArtView_) {
        albumArtView_ = std::make_shared<TSImageView>();
        addSubview(albumArtView_);
    }
    // Set on each pass, so the default picture replaces the artwork of an earlier item when the
    // new one has none.
    if (audioItem_ && audioItem_->albumArtImage())
        albumArtView_->setRemoteImage(audioItem_->albumArtImage());
    else
        albumArtView_->setStaticImage(ts_imageNamed(QStringLiteral("audio-album-artwork-default")));
    albumArtView_->setFrame(platform::Rect(x, y, kAlbumArtSide, kAlbumArtSide));

    if (!audioInfoView_) {
        audioInfoView_ = std::make_shared<TSAudioInfoView>();
        addSubview(audioInfoView_);
    }
    audioInfoView_->setBackgroundColor(background);
    audioInfoView_->setStyle(style_ == 1 ? 1 : 0);
    audioInfoView_->setAudioItem(audioItem_);
    audioInfoView_->updateInfoLabels();
    const float infoLeft = albumArtView_->frame().maxX() + 14;
    // The info view takes the height left over by the rows below it: 170 points with a footer, 80
    // without, and 14 more on the phone. A content height of 352 on the phone with a footer gives
    // 168. Too little height gives 0, and the artwork's bottom edge then sets where the time row
    // starts.
    const float infoHeight = (footer ? h - 170 : h - 80) - (TSIsPhoneIdiom() ? 14 : 0);
    audioInfoView_->setFrame(platform::Rect(infoLeft, y - 5, maxX - infoLeft, std::max(0.0f, infoHeight)));

    // The time row.
    const float top = std::max(albumArtView_->frame().maxY(), audioInfoView_->frame().maxY()) + 10;
    // The loop goes over pointers to the two members, so a label made inside it is stored in the
    // view itself.
    for (auto* label : { &timeElapsedLabel_, &timeRemainingLabel_ }) {
        if (!*label) {
            *label = platform::Label::create();
            // The palette font can be null, and the system font of the same size then stands in.
            auto font = defaultFontOfSize(15, 1);
            (*label)->setFont(font ? font : platform::Font::systemFont(15));
            (*label)->setTextAlignment(platform::TextAlignment::Right);
            addSubview(*label);
        }
        (*label)->setBackgroundColor(background);
        (*label)->setTextColor(timeLabelColor());
    }
    // If the view changes width, the elapsed label keeps to the left edge and the remaining label
    // to the right.
    timeElapsedLabel_->setAutoresizingMask(platform::AutoresizingFlexibleRightMargin);
    timeRemainingLabel_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
    // This has to run before the frames below are set, because it gives the labels their text and
    // with it the widths that place the row.
    updateTimeElapsedAndRemainingLabelsWithCurrentTime(TSAudioPlayer::sharedPlayer()->currentTime());
    timeElapsedLabel_->setFrame(platform::Rect(
        x, top, timeElapsedLabel_->frame().size.width, timeElapsedLabel_->frame().size.height));
    const platform::Size remaining = timeRemainingLabel_->frame().size;
    timeRemainingLabel_->setFrame(
        platform::Rect(maxX - remaining.width, top, remaining.width, remaining.height));
    if (!timeScrubber_) {
        timeScrubber_ = std::make_shared<TSAudioPlaybackTimeScrubber>();
        timeScrubber_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        // The view can hand out a shared pointer to itself only once one owns it, which is not yet
        // so in the constructor; children that point back to it are therefore made during layout.
        // The scrubber keeps its delegate weakly, so the two do not hold each other alive.
        timeScrubber_->setDelegate(std::static_pointer_cast<TSAudioPlaybackTimeScrubberDelegate>(
            std::static_pointer_cast<TSAudioPlaybackView>(sharedFrom(this))));
        addSubview(timeScrubber_);
    }
    const float scrubberLeft = timeElapsedLabel_->frame().maxX() + 5;
    // The scrubber fills the space between the labels, 5 points from each. With a content width of
    // 288 and labels 40 and 45 wide it gets 288 - 45 - 50 = 193.
    const float scrubberWidth = w - (timeElapsedLabel_->frame().size.width + 5) - (remaining.width + 5);
    const float scrubberHeight = timeScrubber_->sizeThatFits(platform::Size(scrubberWidth, 0)).height;
    // Centred on the labels' height and rounded to a whole point; labels that leave no room give a
    // width of 0.
    timeScrubber_->setFrame(
        platform::Rect(scrubberLeft, std::round(timeRemainingLabel_->frame().midY() - scrubberHeight / 2),
            std::max(0.0f, scrubberWidth), scrubberHeight));
    // A scrubber made just now has missed the player's earlier notices, so it takes the duration
    // and position directly.
    timeScrubber_->updateCurrentTime();

    // The controls row.
    const bool light = style_ == 1;
    // This one pointer stands for the whole row: the buttons below are made together with it, so
    // none of them is null after this block.
    if (!skipBackButton_) {
        skipBackButton_ = imageButton(
            light ? QStringLiteral("audio-button-previous-white") : QStringLiteral("audio-button-previous"),
            light ? QStringLiteral("audio-button-previous-white-down")
                  : QStringLiteral("audio-button-previous-down"));
        skipBackButton_->addTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)),
            kPlaybackSkipBack, platform::ControlEventTouchUpInside);
        skipBackButton_->setAccessibilityLabel(
            TSLocString(QStringLiteral("AUDIO_SKIP_BACK_ACCESSIBILITY_LABEL")));
        skipBackButton_->setHitOutset(12);
        addSubview(skipBackButton_);
        skipForwardButton_ = imageButton(
            light ? QStringLiteral("audio-button-next-white") : QStringLiteral("audio-button-next"),
            light ? QStringLiteral("audio-button-next-white-down")
                  : QStringLiteral("audio-button-next-down"));
        skipForwardButton_->addTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)),
            kPlaybackSkipForward, platform::ControlEventTouchUpInside);
        skipForwardButton_->setAccessibilityLabel(
            TSLocString(QStringLiteral("AUDIO_SKIP_FORWARD_ACCESSIBILITY_LABEL")));
        skipForwardButton_->setHitOutset(12);
        addSubview(skipForwardButton_);
        playBackButton_ = TSAudioPlaybackButton::playbackButtonWithStyle(light ? 1 : 0);
        addSubview(playBackButton_);
        // The route button alone: the volume is the machine's.
        airPlayView_ = platform::View::create(platform::Rect(0, 0, 40, 30));
        airPlayButton_ = std::make_shared<TSButton>();
        airPlayButton_->setAccessibilityLabel(TSLocString(QStringLiteral("AUDIO_ROUTE_BUTTON")));
        airPlayButton_->addTarget(std::static_pointer_cast<platform::Responder>(sharedFrom(this)),
            kPlaybackRoute, platform::ControlEventTouchUpInside);
        airPlayView_->addSubview(airPlayButton_);
        addSubview(airPlayView_);
        // The AirPlay notices tell only of changes, so the state at creation has to be asked for.
        updateAirPlayButtonArtwork(TSAudioPlayer::sharedPlayer()->airPlayIsActive());
    }
    playBackButton_->setStyle(light ? 1 : 0);
    playBackButton_->setBufferingIndicatorStyle(light ? 1 : 2);
    playBackButton_->setAudioItem(audioItem_);
    // The play button's size must be settled before the widths are added up below.
    playBackButton_->sizeToFit();
    playBackButton_->setNeedsLayout();
    const float S = timeScrubber_->frame().maxY();
    // The route view counts even while hidden, so the other buttons stay put when outputs come and
    // go.
    const float widths = skipBackButton_->frame().size.width + playBackButton_->frame().size.width
        + skipForwardButton_->frame().size.width + airPlayView_->frame().size.width;
    // Three equal gaps between four controls, in whole points. With content from 16 to 304 and
    // widths of 40, 50, 40 and 40 this is (288 - 2 - 170) / 3, cut to 38; the controls then start
    // at 18, 98, 186 and 264.
    const float gap = std::floor((maxX - albumArtView_->frame().minX() - 2 - widths) / 3);
    // Moves a view and keeps its size. The calls must go from left to right, since each left edge
    // is read from the control placed before it.
    const auto place = [](platform::View& view, float left, float topEdge) {
        view.setFrame(platform::Rect(left, topEdge, view.frame().size.width, view.frame().size.height));
    };
    place(*skipBackButton_, albumArtView_->frame().minX() + 2, S + 19);
    place(*playBackButton_, skipBackButton_->frame().maxX() + gap + 2, S + 13);
    place(*skipForwardButton_, playBackButton_->frame().maxX() + gap, S + 19);
    place(*airPlayView_, skipForwardButton_->frame().maxX() + gap, S + 12);
    // The middle of the 40 by 30 route view, set on each pass because new artwork can change the
    // button's size.
    airPlayButton_->setCenter(platform::Point(20, 15));
    // Like the platform's route button, it shows only when there is another output to choose.
    airPlayView_->setHidden(!hasRouteChoice());

    if (footer)
        layoutFooter(x, w, maxX);
    // The footer's views outlive the item they were made for, so they are faded out when the
    // present item has no footer. A pointer is null until the first footer has been laid out.
    for (platform::View* view : { static_cast<platform::View*>(dividerLineView_.get()),
             static_cast<platform::View*>(actionButton_.get()),
             static_cast<platform::View*>(footerView_.get()) }) {
        if (view)
            view->setAlpha(footer ? 1 : 0);
    }
    // A flip button made for an earlier item goes with the footer.
    if (curatorButton_)
        curatorButton_->setHidden(!footer || !audioItem_ || !audioItem_->canFlip());
}

// Needs a non-null audioItem_ and a play button already placed, both of which layoutSubviews sees
// to. It works from the right edge inwards: the flip button, if the item has one, then the action
// button under it or in its place, and last the footer text in the width that remains.
void TSAudioPlaybackView::layoutFooter(float x, float w, float maxX)
{
    // layoutSubviews has already set this colour for the present style.
    const platform::Color background = backgroundColor();
    const std::uint32_t maskStyle = style_ != 0 ? 1 : 0;
    if (!dividerLineView_) {
        dividerLineView_ = platform::View::create();
        dividerLineView_->setBackgroundColor(platform::Color::white(0.8f, 1));
        dividerLineView_->setOpaque(true);
        addSubview(dividerLineView_);
    }
    dividerLineView_->setFrame(
        platform::Rect(x, playBackButton_->frame().maxY() + 20, w, TSHairlineThickness()));
    const float below = dividerLineView_->frame().maxY() + 12;
    const bool canFlip = audioItem_->canFlip();
    if (canFlip) {
        // Made for the first item that can flip and then kept; for later items that cannot,
        // layoutSubviews hides it.
        if (!curatorButton_) {
            curatorButton_ = TSButton::buttonWithImageMaskName(
                QStringLiteral("icon-flip-mask"), maskStyle, false, background);
            // With no fixed target the action goes up the responder chain, and the item it
            // concerns travels as the button's context.
            curatorButton_->addTarget(
                nullptr, kTSShowFlipToMagazineView, platform::ControlEventTouchUpInside);
            // The touch area reaches well above the button but only 3 points below, where the
            // action button follows after a gap of 12.
            curatorButton_->setHitInsets(platform::EdgeInsets(-16, -8, -3, -8));
            addSubview(curatorButton_);
        }
        // The button outlives the item, so the context is renewed on each pass; otherwise a tap
        // would act on an earlier item.
        curatorButton_->setContext(audioItem_);
        curatorButton_->setFrame(platform::Rect(maxX - curatorButton_->frame().size.width, below,
            curatorButton_->frame().size.width, curatorButton_->frame().size.height));
    }
    if (!actionButton_) {
        actionButton_ = TSButton::buttonWithImageMaskName(
            QStringLiteral("icon-more-mask"), maskStyle, false, background);
        actionButton_->setExclusiveTouch(true);
        actionButton_->setAutoresizingMask(platform::AutoresizingFlexibleLeftMargin);
        actionButton_->addTarget(nullptr, kTSActionButtonTapped, platform::ControlEventTouchUpInside);
        actionButton_->setAccessibilityLabel(TSLocString(QStringLiteral("ACTION_BUTTON")));
        actionButton_->setHitInsets(platform::EdgeInsets(canFlip ? -3 : -16, -8, -16, -8));
        addSubview(actionButton_);
    }
    actionButton_->setContext(audioItem_);
    const platform::Size action = actionButton_->frame().size;
    // Under a flip button the two share a centre line: a 30-point flip button ending at 304 has
    // its middle at 289, so a 20-point action button starts at 279. Without one the action button
    // moves up to the top right.
    if (canFlip && curatorButton_)
        actionButton_->setFrame(platform::Rect(curatorButton_->frame().midX() - action.width / 2,
            curatorButton_->frame().maxY() + 12, action.width, action.height));
    else
        actionButton_->setFrame(platform::Rect(maxX - action.width, below, action.width, action.height));
    if (!footerView_) {
        footerView_ = std::make_shared<TSNanoTimelineFooterView>();
        footerView_->setBackgroundColor(background);
        footerView_->setShowDividerLine(false);
        footerView_->setMaxNumberOfLines(1);
        footerView_->setInsets(platform::EdgeInsets());
        footerView_->setForceShowAuthorText(true);
        footerView_->setCompact(false);
        footerView_->setShowReasonString(true);
        footerView_->setForceHideFlippedByAttribution(true);
        footerView_->setDelegate(std::static_pointer_cast<TSNanoTimelineFooterViewDelegate>(
            std::static_pointer_cast<TSAudioPlaybackView>(sharedFrom(this))));
        addSubview(footerView_);
        tapGestureRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
        // The recognizer is added to this view, not to the footer, and its delegate call to
        // shouldReceiveTouch narrows it to the footer's area.
        tapGestureRecognizer_->addTarget(
            sharedFrom(static_cast<platform::Responder*>(this)), kPlaybackFooterTap);
        tapGestureRecognizer_->setDelegate(std::static_pointer_cast<platform::GestureRecognizerDelegate>(
            std::static_pointer_cast<TSAudioPlaybackView>(sharedFrom(this))));
        addGestureRecognizer(tapGestureRecognizer_);
    }
    footerView_->setFullBleedBackgroundImageStyle(style_ == 1);
    footerView_->setItem(audioItem_);
    // The text ends 10 points before the action button, so that button must be placed first: a
    // left edge of 279 and x of 16 leave 253.
    const float footerWidth = std::max(0.0f, actionButton_->frame().minX() - 10 - x);
    // The 1000 is ample height, so the width alone shapes the result, and the footer takes the
    // size it asks for.
    const platform::Size size = footerView_->sizeThatFits(platform::Size(footerWidth, 1000));
    footerView_->setFrame(platform::Rect(x, below, size.width, size.height));
}

// Measures by doing: the view takes the asked width, runs a real layout, reads the lowest edge and
// gets its old frame back. Though const, it makes children that do not exist yet and moves those
// that do. The info view grows with the height laid out in, so the answer depends on the larger of
// the asked and the present height, not on the width alone.
platform::Size TSAudioPlaybackView::sizeThatFits(platform::Size size) const
{
    auto* self = const_cast<TSAudioPlaybackView*>(this);
    const platform::Rect old = self->frame();
    // Laid out at the asked width, as the controls would stand.
    self->setFrame(
        platform::Rect(old.origin, platform::Size(size.width, std::max(size.height, old.size.height))));
    self->layoutSubviews();
    float height = playBackButton_ ? playBackButton_->frame().maxY() + 16 : 0;
    if (shouldShowFooterViews() && footerView_ && actionButton_)
        height = std::max(footerView_->frame().maxY(), actionButton_->frame().maxY()) + 16;
    self->setFrame(old);
    return platform::Size(size.width, height);
}
