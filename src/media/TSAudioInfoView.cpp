/*
 * Turns an audio item's texts into labels stacked from the top, and measures that stack for
 * whoever sizes the view. Setting an item fills or hides the labels first and asks for layout
 * afterwards, since layout and sizing both measure the labels as they stand. Labels are made the
 * first time they are needed and then reused for later items. The same text rules also build the
 * string read by assistive technology.
 */
#include "media/TSAudioInfoView.h"

#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSAudio.h"

#include <algorithm>

namespace {

// Weights of 2 and up fall back to the bold system font and lower ones to the regular one, so a
// missing default font still leaves the labels with a font of the right size.
std::shared_ptr<platform::Font> audioInfoFont(float size, int weight)
{
    auto font = defaultFontOfSize(size, weight);
    return font ? font
                : (weight >= 2 ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size));
}

float labelHeight(const std::shared_ptr<TSLabel>& label, float width)
{
    if (!label)
        return 0;
    // The height of 10000 is a bound too large to matter, so the width, the text and the label's
    // line limit decide the result.
    return label->sizeThatFits(platform::Size(width, 10000)).height;
}

} // namespace

TSAudioInfoView::TSAudioInfoView(const platform::Rect& frame)
    : platform::View(frame)
{
    setBackgroundColor(TSColorPalette::pageColor());
    setClipsToBounds(true);
}

TSAudioInfoView::~TSAudioInfoView() = default;

void TSAudioInfoView::setAudioItem(const std::shared_ptr<TSAudio>& item)
{
    // Items are compared by pointer. An item whose texts changed in place is not noticed here and
    // needs a call to updateInfoLabels.
    if (item == audioItem_)
        return;
    audioItem_ = item;
    updateInfoLabels();
    setNeedsLayout();
}

QString TSAudioInfoView::titleText() const
{
    return audioItem_ ? audioItem_->title() : QString();
}

QString TSAudioInfoView::artistText() const
{
    return audioItem_ ? audioItem_->artist() : QString();
}

QString TSAudioInfoView::albumText() const
{
    return audioItem_ ? audioItem_->album() : QString();
}

QString TSAudioInfoView::descriptionText() const
{
    return audioItem_ ? audioItem_->audioDescription() : QString();
}

bool TSAudioInfoView::shouldShowAlbumLabel() const
{
    return audioItem_ && audioItem_->audioType() == TSAudio::kTSAudioTypeMusic && !albumText().isEmpty();
}

std::shared_ptr<platform::Font> TSAudioInfoView::titleFont() const
{
    return audioInfoFont(textFontSize() + 8, 2);
}

std::shared_ptr<platform::Font> TSAudioInfoView::subtitleFont() const
{
    return audioInfoFont(textFontSize() + 2, 2);
}

std::shared_ptr<platform::Font> TSAudioInfoView::descriptionFont() const
{
    return audioInfoFont(textFontSize() + 2, 1);
}

platform::Color TSAudioInfoView::titleColor() const
{
    // Colours are read when updateInfoLabels runs. setStyle only stores the number, so a style
    // should be set before the item.
    return style_ == 1 ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor();
}

platform::Color TSAudioInfoView::subtitleColor() const
{
    return style_ == 1 ? TSColorPalette::secondaryTextColor() : platform::Color::white(0.537f, 1);
}

// Brings one label in line with its text. The label is passed by reference so that it can be
// created here on first showing; one that should not show is hidden but kept, with its former
// text.
void TSAudioInfoView::refresh(std::shared_ptr<TSLabel>& label, bool show, const QString& text,
    const std::shared_ptr<platform::Font>& font, const platform::Color& color, std::uint32_t lines)
{
    if (show) {
        if (!label) {
            label = std::make_shared<TSLabel>();
            // The label takes the view's own background unless that is fully transparent, and the
            // page colour otherwise. This is chosen once, at creation, so a later background
            // change does not reach existing labels.
            label->setBackgroundColor(
                backgroundColor().alpha() > 0 ? backgroundColor() : TSColorPalette::pageColor());
            addSubview(label);
        }
        label->setFont(font);
        label->setTextColor(color);
        label->setMaxNumberOfLines(lines);
        label->setText(text);
    }
    if (label)
        label->setHidden(!show);
}

void TSAudioInfoView::updateInfoLabels()
{
    const bool title = shouldShowTitleLabel();
    refresh(titleLabel_, title, titleText(), titleFont(), titleColor(), kTitleLineLimit);
    // The artist line shows with the title, even when it is empty.
    refresh(artistLabel_, title, artistText(), subtitleFont(), subtitleColor(), kSubtitleLineLimit);
    refresh(albumLabel_, shouldShowAlbumLabel(), albumText(), subtitleFont(), subtitleColor(),
        kSubtitleLineLimit);
    refresh(descriptionLabel_, shouldShowDescriptionLabel(), descriptionText(), descriptionFont(),
        subtitleColor(), kDescriptionLineLimit);
    // Set together with the labels so that what is read aloud follows the item shown.
    setAccessibilityLabel(accessibilityLabelText());
}

float TSAudioInfoView::titleLabelHeightWithWidth(float width) const
{
    return labelHeight(titleLabel_, width);
}

float TSAudioInfoView::artistLabelHeightWithWidth(float width) const
{
    return labelHeight(artistLabel_, width);
}

float TSAudioInfoView::albumLabelHeightWithWidth(float width) const
{
    return labelHeight(albumLabel_, width);
}

float TSAudioInfoView::descriptionLabelHeightWithWidth(float width) const
{
    return labelHeight(descriptionLabel_, width);
}

void TSAudioInfoView::layoutSubviews()
{
    const float w = bounds().size.width;
    // y is the top of the next label. With a title 48 high and artist and album 20 each, the
    // artist starts at 48 + 2 = 50 and the album at 70.
    float y = 0;
    if (titleLabel_) {
        titleLabel_->setFrame(platform::Rect(0, 0, w, titleLabelHeightWithWidth(w)));
        y = titleLabel_->frame().size.height;
    }
    // The test is for null, not empty: an empty but non-null text still opens the 2 point gap
    // under the title.
    const auto holdsText
        = [](const std::shared_ptr<TSLabel>& label) { return label && !label->text().isNull(); };
    if (holdsText(artistLabel_) || holdsText(albumLabel_) || holdsText(descriptionLabel_))
        y += 2;
    if (artistLabel_) {
        artistLabel_->setFrame(platform::Rect(0, y, w, artistLabelHeightWithWidth(w)));
        y += artistLabel_->frame().size.height;
    }
    if (albumLabel_) {
        albumLabel_->setFrame(platform::Rect(0, y, w, albumLabelHeightWithWidth(w)));
        y += albumLabel_->frame().size.height;
    }
    if (descriptionLabel_)
        descriptionLabel_->setFrame(platform::Rect(0, y, w, std::max(0.0f, bounds().size.height - y)));
}

// Needs labels already filled by updateInfoLabels, as a label not yet made counts as 0 high. The
// width comes back unchanged and the height is capped by the one offered: 48 + 2 + 20 + 20 = 90 is
// returned as 80 when only 80 is available.
platform::Size TSAudioInfoView::sizeThatFits(platform::Size size) const
{
    const float w = size.width;
    float height = 0;
    if (shouldShowTitleLabel())
        height += titleLabelHeightWithWidth(w);
    if (shouldShowArtistLabel() || shouldShowAlbumLabel() || shouldShowDescriptionLabel())
        height += 2;
    if (shouldShowArtistLabel())
        height += artistLabelHeightWithWidth(w);
    if (shouldShowAlbumLabel())
        height += albumLabelHeightWithWidth(w);
    if (shouldShowDescriptionLabel())
        height += descriptionLabelHeightWithWidth(w);
    return platform::Size(w, std::min(height, size.height));
}

QString TSAudioInfoView::accessibilityLabelText() const
{
    // Texts that do not show are left out before joining, so a title and album without an artist
    // read as "Title, Album" with no doubled comma.
    QStringList parts;
    if (shouldShowTitleLabel())
        parts << titleText();
    if (shouldShowArtistLabel())
        parts << artistText();
    if (shouldShowAlbumLabel())
        parts << albumText();
    if (shouldShowDescriptionLabel())
        parts << descriptionText();
    return parts.join(QStringLiteral(", "));
}
