/*
 * Lays out a list row for one magazine. Setting the magazine only stores it and asks for a layout;
 * the layout pass then creates the views it still lacks, fills them from the stored magazine and
 * places them. Positions form a chain: the cover places the avatar, the avatar places the first
 * text, and a running x and y pass from label to label, so the order of the blocks matters. A
 * label with nothing to show is hidden and kept for a later magazine.
 */
#include "magazines/TSMagazineThumbnailTableViewCell.h"

#include "magazines/TSMagazineThumbnailButton.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "ui/TSAvatarView.h"

#include "platform/base/Format.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace {

std::shared_ptr<platform::Label> magazineRowLabel(std::int32_t lines, float size, int weight)
{
    auto label = std::make_shared<platform::Label>();
    label->setNumberOfLines(lines);
    label->setTextColor(TSColorPalette::textColor());
    label->setFont(defaultFontOfSize(size, weight));
    return label;
}

} // namespace

float TSMagazineThumbnailTableViewCell::preferredHeight()
{
    // Cover height plus 10 above and 10 below: 100 / 0.8 is 125, so the row is 145 high. The
    // layout uses the same ratio, and the two must change together.
    return kMagazineButtonWidth
        / (TSMagazineThumbnailButton::defaultWidth() / TSMagazineThumbnailButton::defaultHeight())
        + 2 * 10;
}

void TSMagazineThumbnailTableViewCell::setMagazine(std::shared_ptr<TSSection> magazine)
{
    // The pointer test also covers two nulls. A null against a stored magazine passes both tests,
    // so it clears the row.
    if (magazine == magazine_ || (magazine && magazine_ && magazine->isEqual(*magazine_)))
        return;
    magazine_ = std::move(magazine);
    setNeedsLayout();
}

void TSMagazineThumbnailTableViewCell::layoutSubviews()
{
    TSContentTableViewCell::layoutSubviews();
    const platform::Rect frame = contentFrame();
    if (!magazineButton_) {
        magazineButton_ = std::make_shared<TSMagazineThumbnailButton>();
        magazineButton_->setMagazineTitleLabelFontSize(14);
        magazineButton_->setTextInsets(platform::EdgeInsets(4, 6, 4, 6));
        magazineButton_->setEnabled(false);
        contentView()->addSubview(magazineButton_);
    }
    magazineButton_->setMagazine(magazine_);
    // The cover is 125 high unless the content is lower: in a content frame 110 high it becomes
    // 100 by 110.
    const float coverHeight = std::min(kMagazineButtonWidth
            / (TSMagazineThumbnailButton::defaultWidth() / TSMagazineThumbnailButton::defaultHeight()),
        frame.size.height);
    magazineButton_->setFrame(
        platform::Rect(frame.origin, platform::Size(kMagazineButtonWidth, coverHeight)));

    if (!authorAvatarView_) {
        authorAvatarView_ = std::make_shared<TSAvatarView>();
        contentView()->addSubview(authorAvatarView_);
    }
    const auto author = magazine_ ? magazine_->author() : nullptr;
    authorAvatarView_->setImage(
        author ? std::static_pointer_cast<platform::Object>(author->image()) : nullptr);
    authorAvatarView_->setFrame(platform::Rect(magazineButton_->frame().maxX() + 10, frame.origin.y, 24, 24));
    // Text starts beside the avatar, 44 past the cover's right edge (10 + 24 + 10).
    float x = authorAvatarView_->frame().maxX() + 10;
    float y = frame.origin.y;
    // The width available runs from the label's own origin to the right edge, so the origin must
    // be set before each call.
    const auto fit = [&](const std::shared_ptr<platform::Label>& label) {
        sizeToFitInWidth(label.get(), frame.maxX() - label->frame().origin.x);
    };

    if (author && !author->displayName().isEmpty()) {
        if (!authorLabel_) {
            authorLabel_ = magazineRowLabel(1, 14, 2);
            contentView()->addSubview(authorLabel_);
        }
        authorLabel_->setText(
            platform::format(TSLocString(QStringLiteral("TOC_MAGAZINE_BYLINE")), author->displayName()));
        authorLabel_->setFrame(platform::Rect(x, y, 0, 0));
        fit(authorLabel_);
        // Centring needs the fitted height; before the fit the label is 0 high.
        centerVerticallyWith(authorLabel_.get(), authorAvatarView_.get());
        authorLabel_->setHidden(false);
        // Below a byline the text moves back under the avatar, 10 past the cover and 32 below the
        // top. Without a byline x and y stay as they were, and the next label starts beside the
        // avatar.
        x = magazineButton_->frame().maxX() + 10;
        y = authorAvatarView_->frame().maxY() + 8;
    } else if (authorLabel_) {
        authorLabel_->setHidden(true);
    }
    const QString summary = magazine_ ? magazine_->summary() : QString();
    if (!summary.isEmpty()) {
        if (!descriptionLabel_) {
            descriptionLabel_ = magazineRowLabel(2, 12, 1);
            contentView()->addSubview(descriptionLabel_);
        }
        descriptionLabel_->setText(summary);
        descriptionLabel_->setFrame(platform::Rect(x, y, 0, 0));
        fit(descriptionLabel_);
        descriptionLabel_->setHidden(false);
        y = descriptionLabel_->frame().maxY() + 8;
    } else if (descriptionLabel_) {
        descriptionLabel_->setHidden(true);
    }
    QStringList metrics;
    if (magazine_)
        for (const auto& line : magazine_->magazineMetricStrings().elements())
            metrics << line.toString();
    // One metric to a line; the label shows at most three lines.
    const QString joined = metrics.join(QLatin1Char('\n'));
    if (!joined.isEmpty()) {
        if (!metricsLabel_) {
            metricsLabel_ = magazineRowLabel(3, 12, 1);
            contentView()->addSubview(metricsLabel_);
        }
        metricsLabel_->setText(joined);
        metricsLabel_->setFrame(platform::Rect(x, y, 0, 0));
        fit(metricsLabel_);
        metricsLabel_->setHidden(false);
    } else if (metricsLabel_) {
        metricsLabel_->setHidden(true);
    }
}
