/*
 * Shows a magazine as a cover picture with title, byline and corner icons over it and, in the
 * showcase style, a mirrored picture below. setMagazine and setStyle only store and ask for
 * layout; layoutSubviews reads the magazine afresh on each pass, makes subviews when first needed,
 * hides those not wanted and restacks them at the end. A notification that something changed
 * therefore needs to do no more than request another layout.
 */
#include "magazines/TSMagazineThumbnailButton.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSMediaGradientView.h"
#include "user/TSUser.h"

#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Gradient.h"
#include "platform/graphics/Image.h"
#include "platform/layers/Layer.h"
#include "platform/ui/ImageView.h"

#include <cmath>

namespace {

// Black at 80 percent fading to clear, which keeps the white title readable over a bright picture.
// Built on the first call and shared by all buttons.
const platform::Gradient& thumbnailTopGradient()
{
    static const platform::Gradient gradient(
        { platform::Color::white(0, 0.8f), platform::Color::white(0, 0) });
    return gradient;
}

// The reverse direction and much weaker, from clear to 30 percent black, as it only backs the
// small corner icons.
const platform::Gradient& thumbnailBottomGradient()
{
    static const platform::Gradient gradient(
        { platform::Color::white(0, 0), platform::Color::white(0, 0.3f) });
    return gradient;
}

// The icon takes its picture's own size here; layoutCornerIcons later moves it without resizing.
std::shared_ptr<platform::ImageView> thumbnailCornerIcon(const QString& name)
{
    auto view = platform::ImageView::createWithImage(ts_imageNamed(name));
    view->sizeToFit();
    return view;
}

} // namespace

TSMagazineThumbnailButton::TSMagazineThumbnailButton(const platform::Rect& frame)
    : TSButton(frame)
{
    setUseHighlightView(true);
    setShowHighlightDelay(0);
    // Sizes are stored before any label exists; the labels pick them up when they are made.
    titleFontSize_ = defaultMagazineTitleFontSize();
    bylineFontSize_ = defaultBylineFontSize();
    textInsets_ = defaultTextInsets();
    // This grey stands in where there is no cover picture, as layoutSubviews copies it to the
    // image views.
    setBackgroundColor(platform::Color::white(1.0f / 3.0f));
    observeMagazines();
}

TSMagazineThumbnailButton::~TSMagazineThumbnailButton() = default;

void TSMagazineThumbnailButton::observeMagazines()
{
    // Sections carry no observers of their own: what changes a magazine's title, cover, visibility
    // or owner arrives as a section update or a change of the person's magazine lists.
    auto& center = platform::NotificationCenter::defaultCenter();
    // The handler does not look at which section changed, so one update lays out every live
    // button. It captures a bare this, so the registrations in observations_ must not outlive the
    // button.
    for (const QString& name : { kTSSectionShouldUpdateNotification, kTSUserDidUpdateMagazinesNotification })
        observations_.push_back(
            center.addObserver(name, {}, [this](const platform::Notification&) { setNeedsLayout(); }));
}

float TSMagazineThumbnailButton::defaultMagazineTitleFontSize() const
{
    return TSIsPhoneIdiom() ? 12 : 16;
}

float TSMagazineThumbnailButton::defaultBylineFontSize() const
{
    return TSIsPhoneIdiom() ? 11 : 14;
}

platform::EdgeInsets TSMagazineThumbnailButton::defaultTextInsets() const
{
    return TSIsPhoneIdiom() ? platform::EdgeInsets(4, 6, 4, 6) : platform::EdgeInsets(6, 8, 6, 8);
}

platform::Point TSMagazineThumbnailButton::cornerIconInset() const
{
    return TSIsPhoneIdiom() ? platform::Point(5, 4) : platform::Point(10, 8);
}

void TSMagazineThumbnailButton::setMagazine(std::shared_ptr<TSSection> magazine)
{
    TS_ASSERT_MAIN_THREAD();
    // For an equal section the object already held stays, so new content in the same magazine
    // shows up through the notifications above, not through this setter.
    if (magazine == magazine_ || (magazine && magazine_ && magazine->isEqual(*magazine_)))
        return;
    magazine_ = std::move(magazine);
    setNeedsLayout();
}

void TSMagazineThumbnailButton::setStyle(std::int32_t style)
{
    if (style == style_)
        return;
    style_ = style;
    setNeedsLayout();
}

void TSMagazineThumbnailButton::setMagazineTitleLabelFontSize(float size)
{
    // Stored for a label still to be made, and applied at once to one that exists.
    titleFontSize_ = size;
    if (magazineTitleLabel_)
        magazineTitleLabel_->setFont(defaultFontOfSize(size, 2));
}

void TSMagazineThumbnailButton::setBylineLabelFontSize(float size)
{
    bylineFontSize_ = size;
    if (bylineLabel_)
        bylineLabel_->setFont(defaultFontOfSize(size, 1));
}

bool TSMagazineThumbnailButton::shouldShowTitle() const
{
    return magazine_ && !magazine_->displayName().isEmpty();
}

// A byline needs a title as well, because it is placed under the title's frame.
bool TSMagazineThumbnailButton::shouldShowByline() const
{
    const auto author = magazine_ ? magazine_->author() : nullptr;
    return canShowByline_ && shouldShowTitle() && author && !author->displayName().isEmpty();
}

bool TSMagazineThumbnailButton::shouldShowMultiContributorIcon() const
{
    if (!magazine_)
        return false;
    // Compared with isEqual, since the person's list may hold another object for the same
    // magazine. The list is walked on each layout, so keep this loop cheap.
    for (const auto& contributed : TSUser::currentUser()->contributorMagazines())
        if (contributed && contributed->isEqual(*magazine_))
            return true;
    return false;
}

// Calling this makes the label and adds it to the button. Code that only wants to know whether
// there is one must test magazineTitleLabel_ instead.
const std::shared_ptr<TSLabel>& TSMagazineThumbnailButton::magazineTitleLabel()
{
    if (!magazineTitleLabel_) {
        magazineTitleLabel_ = std::make_shared<TSLabel>();
        magazineTitleLabel_->setFont(defaultFontOfSize(titleFontSize_, 2));
        magazineTitleLabel_->setTextColor(TSColorPalette::whiteTextColor());
        magazineTitleLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
        magazineTitleLabel_->setShadowOffset(platform::Size(0, 1));
        magazineTitleLabel_->setBackgroundColor(platform::Color::clear());
        addSubview(magazineTitleLabel_);
    }
    return magazineTitleLabel_;
}

const std::shared_ptr<TSLabel>& TSMagazineThumbnailButton::bylineLabel()
{
    if (!bylineLabel_) {
        bylineLabel_ = std::make_shared<TSLabel>();
        bylineLabel_->setFont(defaultFontOfSize(bylineFontSize_, 1));
        bylineLabel_->setTextColor(TSColorPalette::whiteTextColor());
        bylineLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
        bylineLabel_->setShadowOffset(platform::Size(0, 1));
        bylineLabel_->setBackgroundColor(platform::Color::clear());
        addSubview(bylineLabel_);
    }
    return bylineLabel_;
}

// Sets showReflection_, which layoutSubviews reads further down, so it has to run first. Both
// branches set the border because the style can change back.
void TSMagazineThumbnailButton::updateAppearanceForStyle()
{
    showReflection_ = style_ == StyleShowcase;
    if (showReflection_) {
        layer()->setBorderColor(platform::Color::white(1, 0.1f));
        layer()->setBorderWidth(TSHairlineThickness());
    } else {
        layer()->setBorderColor(platform::Color::clear());
        layer()->setBorderWidth(0);
    }
}

void TSMagazineThumbnailButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    updateAppearanceForStyle();
    const platform::Rect bounds = this->bounds();

    if (!backgroundImageView_) {
        backgroundImageView_ = TSImageView::create();
        backgroundImageView_->setUserInteractionEnabled(false);
        backgroundImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        backgroundImageView_->setActivityIndicatorStyle(0);
        backgroundImageView_->setShowsBackgroundView(false);
        backgroundImageView_->setMaxImageSize(240);
        addSubview(backgroundImageView_);
    }
    backgroundImageView_->setBackgroundColor(backgroundColor());
    const auto image = magazine_ ? magazine_->sectionImage() : nullptr;
    backgroundImageView_->setImage(image);
    backgroundImageView_->setFrame(bounds);

    if (showReflection_) {
        if (!reflectionImageView_) {
            reflectionImageView_ = TSImageView::create();
            reflectionImageView_->setUserInteractionEnabled(false);
            addSubview(reflectionImageView_);
        }
        reflectionImageView_->setBackgroundColor(backgroundColor());
        // Whole points only: a cover 300.5 high gives a reflection 300 high.
        const auto height = std::uint32_t(std::floor(backgroundImageView_->bounds().size.height));
        // Until the cover has loaded there is nothing to mirror, and the reflection is set to
        // null. It gets its picture on a pass that runs after loading.
        const auto loaded = backgroundImageView_->loadedImage();
        reflectionImageView_->setImage(
            loaded && height ? ts_reflectedImageWithHeight(loaded, height) : nullptr);
        reflectionImageView_->setAlpha(0.2f);
        platform::Rect frame = backgroundImageView_->frame();
        // Starts at the cover's bottom edge, outside the button's own bounds, so the reflection is
        // visible only while the button does not clip.
        frame.origin.y += frame.size.height;
        frame.size.height = float(height);
        reflectionImageView_->setFrame(frame);
    } else if (reflectionImageView_) {
        // Dropped rather than hidden, so that the mirrored picture is not kept in memory for a
        // style that does not show it.
        reflectionImageView_->removeFromSuperview();
        reflectionImageView_.reset();
    }

    // Made only once there is a picture to darken; without one an existing gradient is hidden
    // below.
    if (image && !topGradientView_) {
        topGradientView_ = std::make_shared<TSMediaGradientView>();
        topGradientView_->setGradient(thumbnailTopGradient());
        addSubview(topGradientView_);
    }
    if (topGradientView_) {
        platform::Rect top = bounds;
        // Covers the upper half, with an odd point going to the gradient: of 301 it takes 151, as
        // 150 is subtracted.
        top.size.height -= std::floor(bounds.size.height * 0.5f);
        topGradientView_->setFrame(top);
        topGradientView_->setHidden(!image);
    }

    const float textRight = bounds.origin.x + bounds.size.width - textInsets_.right;
    if (shouldShowTitle()) {
        const auto& title = magazineTitleLabel();
        title->setText(magazine_->displayName());
        title->setMaxNumberOfLines(maxNumberOfLines());
        // Only the origin counts here; sizeToFitInWidth then sets the size within the room left.
        // On a button 200 wide with side insets of 6, the text starts at 6 and may be 188 wide.
        title->setFrame(platform::Rect(std::floor(bounds.origin.x + textInsets_.left),
            std::floor(bounds.origin.y + textInsets_.top), 0, 0));
        sizeToFitInWidth(title.get(), textRight - title->frame().origin.x);
        title->setHidden(false);
    } else if (magazineTitleLabel_) {
        magazineTitleLabel_->setHidden(true);
    }
    if (shouldShowByline()) {
        const auto& byline = bylineLabel();
        byline->setText(platform::format(
            TSLocString(QStringLiteral("TOC_MAGAZINE_BYLINE")), magazine_->author()->displayName()));
        byline->setMaxNumberOfLines(2);
        // The title has to be sized before this point, as its bottom edge is the byline's top: a
        // title at 4 that is 30.4 high puts the byline at 34.
        const platform::Rect title = magazineTitleLabel()->frame();
        byline->setFrame(
            platform::Rect(title.origin.x, std::floor(title.origin.y + title.size.height), 0, 0));
        sizeToFitInWidth(byline.get(), textRight - byline->frame().origin.x);
        byline->setHidden(false);
    } else if (bylineLabel_) {
        bylineLabel_->setHidden(true);
    }

    // Must come before the restacking, because it may add the lower gradient and the icons. The
    // loop brings each view to the front in turn, so the last one ends on top; a view added after
    // it would cover the highlight.
    layoutCornerIcons();

    // Front to back as drawn; the highlight covers everything.
    for (platform::View* view : { static_cast<platform::View*>(backgroundImageView_.get()),
             static_cast<platform::View*>(topGradientView_.get()),
             static_cast<platform::View*>(magazineTitleLabel_.get()),
             static_cast<platform::View*>(bylineLabel_.get()),
             static_cast<platform::View*>(bottomGradientView_.get()),
             static_cast<platform::View*>(lockImageView_.get()),
             static_cast<platform::View*>(multipleContributorImageView_.get()),
             static_cast<platform::View*>(reflectionImageView_.get()), highlightView() })
        if (view)
            bringSubviewToFront(view);
    // Comes last because it reads the texts the labels were given above.
    updateAccessibilityLabel();
}

void TSMagazineThumbnailButton::layoutCornerIcons()
{
    const platform::Rect bounds = this->bounds();
    const bool isPrivate = magazine_ && magazine_->magazineVisibility() == QLatin1String("private");
    const bool contributor = shouldShowMultiContributorIcon();
    // One gradient serves both icons, so either of them is enough to make it and to keep it
    // visible.
    if ((isPrivate || contributor) && !bottomGradientView_) {
        bottomGradientView_ = std::make_shared<TSMediaGradientView>();
        bottomGradientView_->setGradient(thumbnailBottomGradient());
        bottomGradientView_->setFromEdge(3);
        addSubview(bottomGradientView_);
    }
    if (bottomGradientView_) {
        // The lower quarter, rounded down: at a height of 150 it is 37 high and starts at 113.
        const float height = std::floor(bounds.size.height * 0.25f);
        bottomGradientView_->setFrame(platform::Rect(
            bounds.origin.x, bounds.origin.y + bounds.size.height - height, bounds.size.width, height));
        bottomGradientView_->setHidden(!(isPrivate || contributor));
    }
    const platform::Point inset = cornerIconInset();
    // Takes the icon member by reference so that it can fill it the first time the icon is shown;
    // an icon never needed is never made. The inset counts from the lower right corner: on a
    // button 150 by 200 with an inset of 5 and 4, an icon 16 square lands at 129, 180.
    const auto place = [&](std::shared_ptr<platform::ImageView>& icon, bool shown, const QString& name) {
        if (shown && !icon) {
            icon = thumbnailCornerIcon(name);
            addSubview(icon);
        }
        if (!icon)
            return;
        platform::Rect frame = icon->frame();
        frame.origin.x = bounds.origin.x + bounds.size.width - inset.x - frame.size.width;
        frame.origin.y = bounds.origin.y + bounds.size.height - inset.y - frame.size.height;
        icon->setFrame(frame);
        icon->setHidden(!shown);
    };
    place(lockImageView_, isPrivate, QStringLiteral("magazine-lock.png"));
    place(multipleContributorImageView_, contributor, QStringLiteral("magazine-multi-contributor.png"));
}

void TSMagazineThumbnailButton::updateAccessibilityLabel()
{
    // Stays null when no title is shown, which clears the label of an earlier magazine. Otherwise
    // it is the title, followed by a comma and the byline if that is shown too.
    QString label;
    if (shouldShowTitle() && magazineTitleLabel_ && !magazineTitleLabel_->text().isEmpty()) {
        label = magazineTitleLabel_->text();
        if (shouldShowByline() && bylineLabel_ && !bylineLabel_->text().isEmpty())
            label += platform::format(QStringLiteral(", %@"), bylineLabel_->text());
    }
    setAccessibilityLabel(label);
}
