/*
 * Lays out an album from the foot of the content upward: subtitle, then title, then a collage in
 * the space left above them. Text that is empty hides its label and takes no room, so the pictures
 * grow. The subtitle also costs the title a line, which ties the two texts' heights together. When
 * a picture appears, the view asks for a new snapshot.
 */
#include "TSNanoTimelineAlbumView.h"

#include "items/TSNanoTimelineStyle.h"

#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "items/TSSimpleQuiltView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAlbum.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QStringList>

TSNanoTimelineAlbumView::TSNanoTimelineAlbumView() = default;

TSNanoTimelineAlbumView::~TSNanoTimelineAlbumView() = default;

std::shared_ptr<TSAlbum> TSNanoTimelineAlbumView::album() const
{
    return std::dynamic_pointer_cast<TSAlbum>(item());
}

void TSNanoTimelineAlbumView::setBackgroundColor(const platform::Color& color)
{
    TSNanoTimelineItemView::setBackgroundColor(color);
    // The labels may not exist yet; layout gives them the current background when it places them.
    if (titleLabel_)
        titleLabel_->setBackgroundColor(color);
    if (subtitleLabel_)
        subtitleLabel_->setBackgroundColor(color);
}

QString TSNanoTimelineAlbumView::subtitleString() const
{
    QStringList parts;
    auto a = album();
    const QString site = a
        ? TSAttributionController::displayedAuthorNameForItem(std::static_pointer_cast<TSItem>(a))
        : QString();
    // The name is shown only if the author item is a status update or the debug preference is on.
    // The picture count does not depend on this, so a subtitle can hold either part, both or
    // neither.
    if (!site.isEmpty()
        && (std::dynamic_pointer_cast<TSStatusUpdate>(authorItem())
            || platform::UserDefaults::standard()->boolForKey(
                QStringLiteral("DebugHideNonsocialAttribution"))))
        parts << site;
    if (a && a->totalCount() > 0)
        parts << platform::format(TSNanoLocString("N_PICTURES_FORMAT"), int(a->totalCount()));
    return parts.join(TSNanoLocString("LIST_TAGS_SEPARATOR"));
}

std::uint32_t TSNanoTimelineAlbumView::titleMaxNumberOfLines() const
{
    // A shown footer with a status update leaves less room, so the title starts from 2 lines
    // instead of 4. A tall phone adds one and a subtitle takes one: 2 + 1 - 1 = 2 in the tightest
    // case on a tall phone, and 4 + 1 = 5 at most. On other phones the lowest result is 1, never
    // 0.
    std::uint32_t lines
        = shouldShowFooterView() && std::dynamic_pointer_cast<TSStatusUpdate>(authorItem()) ? 2 : 4;
    if (isTallPhone())
        ++lines;
    return subtitleString().isEmpty() ? lines : lines - 1;
}

void TSNanoTimelineAlbumView::didShowImage(TSImageView&, const std::shared_ptr<platform::Image>&, bool)
{
    setNeedsSnapshot(this);
}

void TSNanoTimelineAlbumView::layoutLowDensityStyle()
{
    TSNanoTimelineItemView::layoutLowDensityStyle();
    auto a = album();
    const platform::Rect c = itemContentFrame();
    // The running lower limit: whichever label is placed moves it up to its own top edge, and the
    // next element ends there.
    float bottom = c.maxY();

    const QString subtitle = subtitleString();
    if (!subtitle.isEmpty()) {
        if (!subtitleLabel_) {
            subtitleLabel_ = std::make_shared<TSLabel>();
            subtitleLabel_->setAttributedString(TSAttributedText::attributedStringWithText(
                subtitle, defaultFontOfSize(14, 1), TSColorPalette::secondaryTextColor()));
            subtitleLabel_->setMaxNumberOfLines(1);
            addSubview(subtitleLabel_);
        }
        // Set on every pass with a subtitle, because the view's colour may have been set before
        // the label was made.
        subtitleLabel_->setBackgroundColor(backgroundColor());
        sizeToFitInWidth(subtitleLabel_.get(), c.size.width);
        setFrameOriginX(subtitleLabel_.get(), c.origin.x);
        setBottomEdge(subtitleLabel_.get(), bottom);
        bottom = subtitleLabel_->frame().origin.y;
    }
    if (subtitleLabel_)
        subtitleLabel_->setHidden(subtitle.isEmpty());

    const QString title = a ? a->title() : QString();
    if (!title.isEmpty()) {
        if (!titleLabel_) {
            titleLabel_ = std::make_shared<TSLabel>();
            titleLabel_->setMaxNumberOfLines(titleMaxNumberOfLines());
            auto text = TSAttributedText::attributedStringWithText(
                title, headlineFontOfSize(24), TSColorPalette::textColor());
            text->setValue(
                TSLabel::titleLineHeightMultipleForString(title), kTSLineHeightMultipleAttributeName);
            titleLabel_->setAttributedString(text);
            addSubview(titleLabel_);
        }
        titleLabel_->setBackgroundColor(backgroundColor());
        sizeToFitInWidth(titleLabel_.get(), c.size.width);
        setFrameOriginX(titleLabel_.get(), c.origin.x);
        setBottomEdge(titleLabel_.get(), bottom);
        bottom = titleLabel_->frame().origin.y;
    }
    if (titleLabel_)
        titleLabel_->setHidden(title.isEmpty());

    if (!quiltView_) {
        quiltView_ = std::make_shared<TSSimpleQuiltView>();
        quiltView_->setInnerMargin(2);
        quiltView_->setClipsToBounds(true);
        quiltView_->setImageViewDelegate(std::static_pointer_cast<TSImageViewDelegate>(sharedFrom(this)));
        addSubview(quiltView_);
    }
    std::vector<std::shared_ptr<TSRemoteImage>> images;
    if (a)
        for (const auto& picture : a->pictures()) {
            // Pictures without a content image are skipped and do not count towards the three. If
            // the second of four has none, the first, third and fourth are shown.
            if (images.size() == 3)
                break;
            if (picture && picture->contentImage())
                images.push_back(picture->contentImage());
        }
    quiltView_->setImages(images);
    const platform::Rect b = bounds();
    // The collage spans the view's full width but starts at the content's top and stops 8 points
    // above the text. With the content's top at 20 and the text's top at 300, its height is 300 -
    // 8 - 20 = 272. Text that fills the content would make this negative, hence the floor of zero.
    quiltView_->setFrame(
        platform::Rect(b.origin.x, c.origin.y, b.size.width, std::max(0.f, bottom - 8 - c.origin.y)));
}

// A screen reader reads the album's title and its count of pictures, whichever of them show.
void TSNanoTimelineAlbumView::layoutAccessibleContentRegionView()
{
    TSNanoTimelineItemView::layoutAccessibleContentRegionView();
    auto* region = accessibleContentRegionView();
    if (!region)
        return;
    // A label that is missing, hidden or fully transparent counts as empty, so a stale text left
    // in a hidden label is not read out.
    const auto shown = [](const TSLabel* label) {
        return label && !label->isHidden() && label->alpha() > 0 ? label->text() : QString();
    };
    const QString title = shown(titleLabel_.get());
    const QString subtitle = shown(subtitleLabel_.get());
    // The joining space is used only when both texts are there; with one or none, the label is
    // that text or empty.
    if (!title.isEmpty() && !subtitle.isEmpty())
        region->setAccessibilityLabel(platform::format(QStringLiteral("%@ %@"), title, subtitle));
    else
        region->setAccessibilityLabel(!title.isEmpty() ? title : subtitle);
}
