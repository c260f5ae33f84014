#include "TSNanoTimelineAudioView.h"

#include "TSNanoTimelineStyle.h"

#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSAudio.h"
#include "platform/base/Format.h"

#include <cmath>

namespace {
constexpr float kNanoAudioTextGap = 10;
} // namespace

TSNanoTimelineAudioView::TSNanoTimelineAudioView()
{
    // The track's own page is black; the page sets the dense colour when it lays the view out.
    setBackgroundColor(preferredBackgroundColor());
}

TSNanoTimelineAudioView::~TSNanoTimelineAudioView() = default;

std::shared_ptr<TSAudio> TSNanoTimelineAudioView::audio() const
{
    return std::dynamic_pointer_cast<TSAudio>(item());
}

platform::Color TSNanoTimelineAudioView::preferredBackgroundColor() const
{
    return shouldUseHighDensityLayout() ? TSNanoTimelineItemView::preferredBackgroundColor()
                                        : platform::Color::white(0, 1);
}

QString TSNanoTimelineAudioView::siteAttributionText() const
{
    const QString site = item() ? item()->siteAttributionText() : QString();
    return site.isEmpty()
        ? site
        : ts_uppercaseString(platform::format(TSNanoLocString("AUDIO_SITE_ATTRIBUTION_FORMAT"), site));
}

void TSNanoTimelineAudioView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    auto a = audio();
    const platform::Rect c = itemContentFrame();
    if (!albumArtView_) {
        albumArtView_ = TSImageView::create(platform::Rect(0, 0, kAlbumArtSize, kAlbumArtSize));
        albumArtView_->setAppearAnimation(1);
        albumArtView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        albumArtView_->setClipsToBounds(true);
        albumArtView_->setBackgroundColor(platform::Color::white(0.333f, 1));
        addSubview(albumArtView_);
    }
    albumArtView_->setRemoteImage(a ? a->albumArtImage() : nullptr);
    const auto makeLabel = [this](std::shared_ptr<TSLabel>& label, std::uint32_t lines) {
        if (!label) {
            label = std::make_shared<TSLabel>();
            label->setMaxNumberOfLines(lines);
            label->setBackgroundColor(platform::Color::clear());
            label->setOpaque(false);
            addSubview(label);
        }
    };
    makeLabel(titleLabel_, 2);
    titleLabel_->setFont(defaultFontOfSize(20, 2));
    titleLabel_->setTextColor(TSColorPalette::whiteTextColor());
    titleLabel_->setText(a ? a->title() : QString());
    makeLabel(subtitleLabel_, 1);
    subtitleLabel_->setFont(defaultFontOfSize(textFontSize(), 1));
    subtitleLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    subtitleLabel_->setText(a ? a->artist() : QString());
    makeLabel(timeLabel_, 1);
    timeLabel_->setFont(defaultFontOfSize(14, 2));
    timeLabel_->setTextColor(TSColorPalette::whiteTextColor());
    timeLabel_->setText(a ? a->durationString() : QString());
    timeLabel_->setHidden(!a || a->duration() <= 0);
    const QString site = siteAttributionText();
    const bool showSite
        = !site.isEmpty() && TSPreferences::sharedInstance()->shouldUseTessaryFirstAttribution();
    makeLabel(siteAttributionLabel_, 1);
    siteAttributionLabel_->setFont(defaultFontOfSize(10, 2));
    siteAttributionLabel_->setTextColor(TSColorPalette::secondaryTextColor());
    siteAttributionLabel_->setText(site);
    siteAttributionLabel_->setHidden(!showSite);

    // The art and its texts are centred together in the content.
    float total = kAlbumArtSize;
    for (TSLabel* label :
        { titleLabel_.get(), subtitleLabel_.get(), timeLabel_.get(), siteAttributionLabel_.get() }) {
        label->setFrame(platform::Rect(c.origin.x, 0, c.size.width, 0));
        sizeToFitInWidth(label, c.size.width);
        if (!label->isHidden() && !label->text().isEmpty())
            total += kNanoAudioTextGap + label->frame().size.height;
    }
    float y = c.origin.y + std::max(0.f, std::floor((c.size.height - total) / 2));
    albumArtView_->setFrame(platform::Rect(
        c.origin.x + std::floor((c.size.width - kAlbumArtSize) / 2), y, kAlbumArtSize, kAlbumArtSize));
    y = albumArtView_->frame().maxY();
    for (TSLabel* label :
        { titleLabel_.get(), subtitleLabel_.get(), timeLabel_.get(), siteAttributionLabel_.get() }) {
        if (label->isHidden() || label->text().isEmpty())
            continue;
        y += kNanoAudioTextGap;
        setFrameOriginY(label, y);
        centerHorizontallyWith(label, albumArtView_.get());
        y = label->frame().maxY();
    }
}
