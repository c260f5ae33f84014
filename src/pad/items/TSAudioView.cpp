#include "pad/items/TSAudioView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "items/TSAudioPlayerNotifications.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAudio.h"
#include "model/TSFeed.h"
#include "pad/items/TSItemViewFactory.h"
#include "platform/base/Format.h"
#include "platform/base/InstalledSlot.h"
#include "platform/base/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cfloat>

using platform::Rect;
using platform::Size;

// Posted with the view whose page must be snapshotted again.
static const QString kPageViewDidChange = QStringLiteral("TSPageViewDidChangeNotification");

namespace {

platform::InstalledSlot<TSAudioView::PlaybackButtonMaker>& buttonSlot()
{
    return platform::installedSlot<TSAudioView::PlaybackButtonMaker>();
}

} // namespace

void TSAudioView::setPlaybackButtonMaker(PlaybackButtonMaker maker)
{
    buttonSlot().set(std::move(maker));
}

void TSAudioView::registerItemViewClass()
{
    TSItemViewFactory::registerItemViewClass(
        QStringLiteral("TSAudioView"), [](const Rect& frame) -> std::shared_ptr<TSItemView> {
            return std::make_shared<TSAudioView>(frame);
        });
}

TSAudioView::TSAudioView(const Rect& frame)
    : TSItemView(frame)
{
    durationToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAudioPlayerPlaybackItemDidUpdateDurationNotification, {},
        [this](const platform::Notification&) { trackDurationDidUpdate(); });
}

TSAudioView::~TSAudioView() = default;

std::shared_ptr<TSAudio> TSAudioView::audioItem() const
{
    return std::dynamic_pointer_cast<TSAudio>(item());
}

Rect TSAudioView::contentFrame() const
{
    Rect frame = baseContentFrame();
    if (isSelected() && frame.size.width > kSelectedColumnWidth) {
        frame.origin.x += TSRoundToScreenGrid((frame.size.width - kSelectedColumnWidth) / 2);
        frame.size.width = kSelectedColumnWidth;
    }
    return frame;
}

std::shared_ptr<platform::Font> TSAudioView::fontForTitle(const QString&, const Rect&) const
{
    return headlineFontOfSize(textFontSize() + (isSelected() ? 10 : 2));
}

std::uint32_t TSAudioView::titleMaxLineCount() const
{
    if (!isSelected())
        return 2;
    const Rect base = baseContentFrame();
    return base.size.width < base.size.height ? 5 : 3;
}

bool TSAudioView::shouldShowSiteAttributionForAudioTitle() const
{
    if (isSelected())
        return false;
    const auto audio = audioItem();
    if (audio && audio->siteAttributionText().endsWith(kSelfAttributingAudioDomain, Qt::CaseInsensitive))
        return false;
    return shouldShowSiteAttribution();
}

std::shared_ptr<const platform::Font> TSAudioView::subtitleFont()
{
    return defaultFontOfSize(18, 2);
}

platform::Color TSAudioView::subtitleColor()
{
    return TSColorPalette::secondaryTextColor();
}

platform::View* TSAudioView::layoutAudioTitleInFrame(const Rect& frame)
{
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<TSLabel>();
        addSubview(titleLabel_);
    }
    const auto audio = audioItem();
    auto string = TSAttributedText::attributedStringWithText(
        audio ? audio->title() : QString(), fontForTitle(title(), frame), TSColorPalette::textColor());
    titleLabel_->setAttributedString(string);
    titleLabel_->setMaxNumberOfLines(titleMaxLineCount());
    titleLabel_->setBackgroundColor(backgroundColor());
    const Size fit = titleLabel_->sizeThatFits(Size(frame.size.width, FLT_MAX));
    titleLabel_->setFrame(Rect(frame.origin.x, frame.origin.y, frame.size.width, std::ceil(fit.height)));
    return titleLabel_.get();
}

void TSAudioView::layoutContentViews()
{
    TSItemView::layoutContentViews();
    const auto audio = audioItem();
    const Rect content = contentFrame();
    const bool selected = isSelected();

    // 1. The container over the content frame.
    if (!containerView_) {
        containerView_ = std::make_shared<platform::View>();
        containerView_->setBackgroundColor(backgroundColor());
        addSubview(containerView_);
    }
    containerView_->setFrame(content);

    // 2. The play/pause button.
    if (!playbackButton_) {
        const auto maker = buttonSlot().get();
        const auto self
            = std::static_pointer_cast<TSAudioView>(sharedFrom(static_cast<platform::Responder*>(this)));
        playbackButton_ = maker ? maker(audio, self) : nullptr;
        if (!playbackButton_)
            playbackButton_ = std::make_shared<platform::View>();
        playbackButton_->setFrame(Rect(0, 0, kButtonSide, kButtonSide));
        containerView_->addSubview(playbackButton_);
    }
    const float buttonWidth = playbackButton_->frame().size.width;

    // 3. The title, moved into the container at its left edge.
    const float width = content.size.width;
    platform::View* title = layoutAudioTitleInFrame(content);
    const float titleHeight = title ? title->frame().size.height : 0;
    if (title && title->superview() != containerView_.get())
        containerView_->addSubview(sharedFrom(title));

    // 4–6. The artwork square.
    const float spacing = selected ? 20 : 10;
    const float side = selected
        ? kSelectedArtworkSide
        : std::max(0.0f, std::min(width - 2.5f * buttonWidth, content.size.height - titleHeight - spacing));
    if (!albumArtImageView_) {
        albumArtImageView_ = std::make_shared<TSImageView>();
        albumArtImageView_->setAppearAnimation(1);
        albumArtImageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
        albumArtImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        albumArtImageView_->setBackgroundColor(backgroundColor());
        albumArtImageView_->setAccessibilityLabel(
            TSLocalizedStringForKey(QStringLiteral("AUDIO_ALBUM_ARTWORK_ACCESSIBILITY_LABEL")));
        containerView_->addSubview(albumArtImageView_);
    }
    albumArtImageView_->setFrame(
        Rect(TSRoundToScreenGrid((width - (side + buttonWidth)) / 2), 0, side, side));

    // 7. Its picture: the remote artwork, else the library's artwork at the view's size, else the
    // default.
    if (audio && audio->albumArtImage()) {
        if (albumArtImageView_->remoteImage() != audio->albumArtImage())
            albumArtImageView_->setRemoteImage(audio->albumArtImage());
    } else if (!albumArtImageView_->staticImage()) {
        std::shared_ptr<platform::Image> artwork;
        if (audio && audio->albumArtMediaItem() && !audio->albumArtMediaItem()->imageData.isEmpty()) {
            if (const auto decoded = platform::Image::createWithData(audio->albumArtMediaItem()->imageData))
                artwork = imageScaledWithinSize(decoded, Size(side, side), 0);
        }
        albumArtImageView_->setStaticImage(
            artwork ? artwork : ts_imageNamed(QStringLiteral("audio-album-artwork-default")));
    }

    // 8. Artwork and title centred together in the container.
    const float y = TSRoundToScreenGrid((content.size.height - (spacing + side + titleHeight)) / 2);
    setFrameOriginY(albumArtImageView_.get(), y);
    if (title)
        setFrameOrigin(title, platform::Point(0, albumArtImageView_->frame().maxY() + spacing));

    // 9. The button beside the artwork, bottoms aligned.
    {
        const Rect art = albumArtImageView_->frame();
        const Size s = playbackButton_->frame().size;
        playbackButton_->setFrame(
            Rect(art.maxX() + (selected ? 18 : 12), art.maxY() - s.height, s.width, s.height));
    }

    // 10. The duration above the button, once the player knows it.
    if (audio && audio->duration() > 0) {
        if (!timeLabel_) {
            timeLabel_ = std::make_shared<platform::Label>();
            timeLabel_->setTextColor(TSColorPalette::textColor());
            timeLabel_->setBackgroundColor(backgroundColor());
            timeLabel_->setTextAlignment(platform::TextAlignment::Right);
            containerView_->addSubview(timeLabel_);
        }
        timeLabel_->setFont(defaultFontOfSize(selected ? 17 : 15, 2));
        timeLabel_->setText(audio->durationString());
        timeLabel_->sizeToFit();
        timeLabel_->setHidden(false);
        centerHorizontallyWith(timeLabel_.get(), playbackButton_.get());
        setBottomEdge(timeLabel_.get(), playbackButton_->frame().origin.y - 4);
    } else if (timeLabel_) {
        timeLabel_->setHidden(true);
    }

    // 11–12. The detail lines of the full page.
    if (!selected) {
        platform::View::performWithoutAnimation([this] { setDetailLabelsAlpha(0); });
        return;
    }
    const Rect base = baseContentFrame();
    const float allowance = base.size.width < base.size.height ? 3 : 2;
    float lineY = title ? title->frame().maxY() : albumArtImageView_->frame().maxY();
    const float titleX = title ? title->frame().origin.x : 0;
    const QString postedBy = audio && !audio->postedBy().isEmpty()
        ? platform::format(TSLocalizedStringForKey(QStringLiteral("POSTED_BY_FORMAT")), audio->postedBy())
        : QString();
    const std::pair<std::shared_ptr<TSLabel>*, QString> lines[] = {
        { &artistLabel_, audio ? audio->artist() : QString() },
        { &albumLabel_, audio ? audio->album() : QString() },
        { &postedByLabel_, postedBy },
    };
    for (const auto& [label, text] : lines) {
        if (!text.isEmpty() && !*label) {
            auto string = TSAttributedText::attributedStringWithText(text, subtitleFont(), subtitleColor());
            *label = std::make_shared<TSLabel>();
            (*label)->setAttributedString(string);
            (*label)->setAccessibilityLabel(text);
            (*label)->setBackgroundColor(cardColor());
            platform::View::performWithoutAnimation([&] { (*label)->setAlpha(0); });
            containerView_->addSubview(*label);
        }
        if (!*label)
            continue;
        const float lineHeight = (*label)->attributedString()->calculatedLineHeight();
        const Size fit = (*label)->sizeThatFits(Size(width, lineHeight * allowance));
        // A point of slack: a label framed at exactly its measured width may end its line early.
        (*label)->setFrame(
            Rect(titleX, lineY, std::min(width, std::ceil(fit.width) + 1), std::ceil(fit.height)));
        lineY = (*label)->frame().maxY();
    }
}

void TSAudioView::setDetailLabelsAlpha(float alpha)
{
    for (const auto& label : { artistLabel_, albumLabel_, postedByLabel_ }) {
        if (label)
            label->setAlpha(alpha);
    }
}

void TSAudioView::setSelected(bool selected)
{
    TSItemView::setSelected(selected);
    if (isSelected() && isSnapshotting()) {
        // The snapshot of the full page shows the details at once.
        forceLayoutImmediately(this);
        platform::View::performWithoutAnimation([this] { setDetailLabelsAlpha(1); });
    }
}

void TSAudioView::didFinishAnimatingLayout()
{
    if (isSelected())
        ts_animateWithDuration(0.3, [this] { setDetailLabelsAlpha(1); });
}

void TSAudioView::didFinishFlipping()
{
    if (isSelected())
        setDetailLabelsAlpha(1);
}

std::shared_ptr<TSFeed> TSAudioView::playbackFeedForAudioPlaybackButton(platform::View&)
{
    return feed();
}

void TSAudioView::playbackButtonDidChangePlaybackState(platform::View&)
{
    setNeedsSnapshot(this);
    platform::NotificationCenter::defaultCenter().post(kPageViewDidChange, platform::SenderIdentity(this));
}

void TSAudioView::trackDurationDidUpdate()
{
    setNeedsLayout();
    setNeedsSnapshot(this);
}
