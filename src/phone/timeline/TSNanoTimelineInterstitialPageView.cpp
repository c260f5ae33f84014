/*
 * Builds the timeline's opening page as either a picture of the first post or an education panel,
 * a choice fixed in the constructor for the life of the view. layoutSubviews runs the base layout
 * and then, when the size has changed, lays out whichever of the two was chosen. Subviews are made
 * the first time they are needed and kept, so later passes just refresh and move them. The picture
 * page is placed in order, as each step reads frames set by the ones before it. handleTap relies
 * on those same frames to tell a tap on the picture from one that should turn the page.
 */
#include "TSNanoTimelineInterstitialPageView.h"

#include "TSNanoTimelineActions.h"
#include "TSNanoTimelineGridViewDelegate.h"
#include "TSNanoTimelineHeaderView.h"

#include "foundation/GeometryUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "model/TSPost.h"
#include "notifications/TSEducationView.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "toc/TSCoverProvenanceFormatting.h"
#include "usage/TSUsageEnvironment.h"

#include <cmath>

namespace {

// Ties the recognizer made in didMoveToSuperview to the handler registered in the constructor.
// Both have to use this same action, or taps reach no handler.
constexpr platform::GestureAction kNanoInterstitialTap { "handleTap:" };
// Set once the first-run panel has been seen on a cover-stories page.
const QString kNanoEducationShownKey = QStringLiteral("educationSimplePhoneUIHomefeedShown");

// Gives the page's labels their common setup. The background is clear and the label not opaque, so
// that what lies behind the text shows through, and the line count caps how far a long text can
// grow.
std::shared_ptr<platform::Label> nanoInterstitialLabel(
    const std::shared_ptr<platform::Font>& font, platform::Color colour, std::int32_t lines)
{
    auto label = std::make_shared<platform::Label>();
    label->setFont(font);
    label->setTextColor(colour);
    label->setNumberOfLines(lines);
    label->setBackgroundColor(platform::Color::clear());
    label->setOpaque(false);
    return label;
}

} // namespace

TSNanoTimelineInterstitialPageView::TSNanoTimelineInterstitialPageView()
{
    // The position is converted to this view's coordinates here because handleTap hands it to
    // hitTest and compares it with the divider's frame.
    handle(kNanoInterstitialTap,
        [this](platform::GestureRecognizer& recognizer) { handleTap(recognizer.locationInView(this)); });
    // Interface type 0 gets no panel. The stored key is read once, so a page that began with the
    // panel keeps it even after willDisappear has written the key.
    shouldShowEducation_ = TSPreferences::sharedInstance()->interfaceType() != 0
        && !platform::UserDefaults::standard()->boolForKey(kNanoEducationShownKey);
}

void TSNanoTimelineInterstitialPageView::willDisappear()
{
    TSNanoTimelineGridView::willDisappear();
    // A page that showed the picture must leave the key alone, or the panel would count as seen by
    // a user who never met it.
    if (shouldShowEducation_)
        platform::UserDefaults::standard()->setBool(kNanoEducationShownKey, true);
}

TSNanoTimelineInterstitialPageView::~TSNanoTimelineInterstitialPageView() = default;

// Makes the tap recognizer on the first move into a superview. It can't be made in the
// constructor, since sharedFrom needs an object that a shared pointer already owns. The guard
// covers later moves, which keep the first recognizer, and removal, when there is no superview.
void TSNanoTimelineInterstitialPageView::didMoveToSuperview()
{
    TSNanoTimelineGridView::didMoveToSuperview();
    if (tapRecognizer_ || !superview())
        return;
    tapRecognizer_ = std::make_shared<platform::TapGestureRecognizer>();
    tapRecognizer_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kNanoInterstitialTap);
    addGestureRecognizer(tapRecognizer_);
}

// Finds the first item that is a post, skipping other kinds: a list of an album, post A and post B
// gives post A. The result is null when the page holds no post, and callers have to allow for
// that.
std::shared_ptr<TSPost> TSNanoTimelineInterstitialPageView::coverItem() const
{
    for (const auto& item : items())
        if (auto post = std::dynamic_pointer_cast<TSPost>(item))
            return post;
    return nullptr;
}

float TSNanoTimelineInterstitialPageView::pictureTop()
{
    // A screen of exactly 480 points takes the smaller value, 205. The choice goes by the screen's
    // height, not by this view's own.
    return platform::Screen::mainScreen().bounds().size.height > 480 ? 235 : 205;
}

void TSNanoTimelineInterstitialPageView::layoutSubviews()
{
    // Compared before the base class lays out. Nothing here stores lastLayoutSize_, so after the
    // base call the new size might already be recorded and the page's own layout would be skipped.
    const bool full = bounds().size != lastLayoutSize_;
    TSNanoTimelineGridView::layoutSubviews();
    if (!full)
        return;
    if (shouldShowEducation_)
        layoutEducationView();
    else
        layoutInterstitialView();
}

// Makes the panel once and fits it to the page on each full pass. Without a delegate the panel
// keeps the style it already has.
void TSNanoTimelineInterstitialPageView::layoutEducationView()
{
    if (!educationView_) {
        educationView_ = std::make_shared<TSEducationView>();
        // The panel covers the whole page, so it goes in below the header to keep the header
        // visible over it.
        if (headerView())
            insertSubviewBelow(educationView_, headerView().get());
        else
            addSubview(educationView_);
    }
    educationView_->setFrame(bounds());
    // The see-through header lies over the panel's top: the texts start under it.
    educationView_->setTopInset(headerView() && !headerView()->isHidden() ? headerView()->frame().maxY() : 0);
    // A timeline opened for an account just made is told so; any other opening gets the general panel.
    if (auto d = delegate())
        educationView_->setStyle(d->interstitialPageViewIsPresentedForMode(*this) == 1
                ? TSEducationView::NewAccount
                : TSEducationView::ExistingAccount);
}

// Places the top group downwards from the logo and the bottom group upwards from the flip
// indicator. The order of the steps matters twice: later frames are computed from earlier ones,
// and a subview added later lies over those added before it, which keeps the texts above the
// picture and its gradient. A page without a post still gets its logo, heading and divider, with
// empty texts.
void TSNanoTimelineInterstitialPageView::layoutInterstitialView()
{
    const platform::Rect cf = nonFullBleedContentFrame();
    const platform::Rect b = bounds();
    auto strings = TSStringManager::defaultManager();
    auto post = coverItem();

    if (!logoImageView_) {
        logoImageView_ = platform::ImageView::createWithImage(
            ts_imageNamed(QStringLiteral("cover-tessary-logo-square-black-iphone.png")));
        logoImageView_->sizeToFit();
        addSubview(logoImageView_);
    }
    setFrameOrigin(logoImageView_.get(), platform::Point(cf.origin.x, cf.origin.y + 15));

    QString provenance;
    auto font = defaultFontOfSize(14, 2);
    // The room between the logo and the content's right edge, less one more side margin as a gap.
    // With content from 12 to 308 in a page starting at 0 and a logo ending at 52, this is 308 -
    // 52 - 12 = 244.
    const float w = cf.maxX() - logoImageView_->frame().maxX() - (cf.origin.x - b.origin.x);
    if (auto formatter = TSCoverProvenanceFormatting::shared())
        provenance = formatter->coverProvenanceStringForFeed(feed(), font, platform::Size(w, 200));
    if (!provenance.isEmpty()) {
        if (!featuringLabel_) {
            featuringLabel_ = nanoInterstitialLabel(font, platform::Color::white(0.75f, 1), 1);
            featuringLabel_->setTextAlignment(platform::TextAlignment::Right);
            addSubview(featuringLabel_);
            provenanceLabel_ = nanoInterstitialLabel(font, platform::Color::white(0.55f, 1), 6);
            provenanceLabel_->setTextAlignment(platform::TextAlignment::Right);
            addSubview(provenanceLabel_);
        }
        featuringLabel_->setText(
            strings->locStringForKey(QStringLiteral("COVER_STORIES_PROVENANCE_FEATURING")));
        sizeToFitInWidth(featuringLabel_.get(), w);
        // The label has to be fitted first, because moving its right edge depends on its final
        // width.
        setRightEdge(featuringLabel_.get(), cf.maxX());
        setFrameOriginY(featuringLabel_.get(), logoImageView_->frame().origin.y - 4);
        provenanceLabel_->setText(provenance);
        sizeToFitInWidth(provenanceLabel_.get(), w);
        setRightEdge(provenanceLabel_.get(), cf.maxX());
        setFrameOriginY(provenanceLabel_.get(), featuringLabel_->frame().maxY());
    }
    // Both labels are made together, so one check serves for the two. Hiding them matters when an
    // earlier pass had sources to name and this one has none.
    if (featuringLabel_) {
        featuringLabel_->setHidden(provenance.isEmpty());
        provenanceLabel_->setHidden(provenance.isEmpty());
    }

    // Aspect fill scales the picture until it covers the frame, and clipping cuts off the
    // overspill, which would otherwise run into the heading above.
    if (!contentImageView_) {
        contentImageView_ = std::make_shared<TSImageView>();
        contentImageView_->setShowsDimOverlay(true);
        contentImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        contentImageView_->setClipsToBounds(true);
        addSubview(contentImageView_);
    }
    contentImageView_->setRemoteImage(post ? post->contentImage() : nullptr);
    const float top = pictureTop();
    // Fills everything below the top strip. On a page and screen 568 points high the strip is 235,
    // which leaves 333 for the picture.
    contentImageView_->setFrame(
        platform::Rect(b.origin.x, b.origin.y + top, b.size.width, b.size.height - top));

    if (!bottomGradientImageView_) {
        bottomGradientImageView_ = platform::ImageView::createWithImage(
            ts_imageNamed(QStringLiteral("nano-full-bleed-cell-gradient-bottom.png")));
        bottomGradientImageView_->sizeToFit();
        addSubview(bottomGradientImageView_);
    }
    // The gradient is stretched to the page's width but keeps its own height, with its lower edge
    // on the page's bottom.
    bottomGradientImageView_->setFrame(
        platform::Rect(b.origin.x, b.maxY() - bottomGradientImageView_->frame().size.height, b.size.width,
            bottomGradientImageView_->frame().size.height));

    if (!flipIndicatorImageView_) {
        flipIndicatorImageView_ = platform::ImageView::createWithImage(imageWithMaskImageNamed(
            QStringLiteral("cover-flip-hint-chevron-mask.png"), platform::Color::white(1, 1)));
        flipIndicatorImageView_->sizeToFit();
        addSubview(flipIndicatorImageView_);
    }
    // Everything below the title is stacked upwards from this indicator, so it has to be in place
    // before the divider is.
    centerHorizontally(flipIndicatorImageView_.get());
    setBottomEdge(flipIndicatorImageView_.get(), b.maxY() - 16);

    if (!bottomDividerLine_) {
        bottomDividerLine_ = platform::View::create();
        bottomDividerLine_->setBackgroundColor(platform::Color::white(1, 1));
        bottomDividerLine_->setAlpha(0.4f);
        addSubview(bottomDividerLine_);
    }
    // One point high, with 16 points between it and the indicator: an indicator starting at 530
    // puts the line at 513.
    bottomDividerLine_->setFrame(
        platform::Rect(cf.origin.x, flipIndicatorImageView_->frame().origin.y - 16 - 1, cf.size.width, 1));
    const float dividerTop = bottomDividerLine_->frame().origin.y;

    if (!timeLabel_) {
        timeLabel_ = nanoInterstitialLabel(defaultFontOfSize(14, 1), platform::Color::white(0.8f, 1), 1);
        addSubview(timeLabel_);
    }
    timeLabel_->setText(post
            ? TSDateFormatter::sharedDateFormatter()->veryShortRelativeStringFromDate(post->postedDate())
            : QString());
    // Fitted before the author, as the author's width is what the age leaves over. It may take up
    // to a third of the content, which is 98 points of 296.
    sizeToFitInWidth(timeLabel_.get(), std::floor(cf.size.width / 3));

    const QString author = post ? post->authorDisplayName() : QString();
    if (!author.isEmpty()) {
        if (!authorLabel_) {
            authorLabel_ = nanoInterstitialLabel(defaultFontOfSize(14, 2), platform::Color::white(1, 1), 1);
            addSubview(authorLabel_);
        }
        authorLabel_->setText(author);
        sizeToFitInWidth(authorLabel_.get(), cf.size.width - timeLabel_->frame().size.width);
        setFrameOriginX(authorLabel_.get(), cf.origin.x);
        setBottomEdge(authorLabel_.get(), dividerTop - 10);
    }
    if (authorLabel_)
        authorLabel_->setHidden(author.isEmpty());
    // With an author the age follows 4 points to the right on the same bottom edge. Without one it
    // moves to the author's place at the left, 10 points above the divider.
    if (!author.isEmpty()) {
        setFrameOriginX(timeLabel_.get(), authorLabel_->frame().maxX() + 4);
        setBottomEdge(timeLabel_.get(), authorLabel_->frame().maxY());
    } else {
        setFrameOriginX(timeLabel_.get(), cf.origin.x);
        setBottomEdge(timeLabel_.get(), dividerTop - 10);
    }

    if (!titleLabel_) {
        titleLabel_ = nanoInterstitialLabel(headlineFontOfSize(24), platform::Color::white(1, 1), 3);
        addSubview(titleLabel_);
    }
    titleLabel_->setText(post ? post->contentTitle() : QString());
    sizeToFitInWidth(titleLabel_.get(), cf.size.width);
    setFrameOriginX(titleLabel_.get(), cf.origin.x);
    // Anchored by its bottom edge, so a title of two or three lines grows upwards, away from the
    // author. If the text below starts at 480, the title ends at 470.
    setBottomEdge(titleLabel_.get(),
        (author.isEmpty() ? timeLabel_->frame().origin.y : authorLabel_->frame().origin.y) - 10);

    if (!coverStoriesLabel_) {
        coverStoriesLabel_ = nanoInterstitialLabel(defaultFontOfSize(26, 3), TSColorPalette::textColor(), 1);
        coverStoriesLabel_->setText(strings->locStringForKey(QStringLiteral("COVER_STORIES_SECTION_NAME")));
        coverStoriesLabel_->setTextAlignment(platform::TextAlignment::Center);
        addSubview(coverStoriesLabel_);
    }
    coverStoriesLabel_->setBackgroundColor(backgroundColor());
    sizeToFitInWidth(coverStoriesLabel_.get(), cf.size.width);
    setFrameOriginX(coverStoriesLabel_.get(), cf.origin.x - 1);
    setBottomEdge(coverStoriesLabel_.get(), contentImageView_->frame().origin.y - 11);
    // Subviews added during this pass would otherwise lie over the header and cover its buttons.
    if (headerView())
        bringSubviewToFront(headerView().get());
}

// Takes in the whole picture, including the part below the divider that handleTap treats as a page
// turn. False without a cover post, and also before the picture view has been made.
bool TSNanoTimelineInterstitialPageView::isPointOverContent(platform::Point point) const
{
    if (!coverItem())
        return false;
    return contentImageView_ && contentImageView_->frame().contains(point);
}

void TSNanoTimelineInterstitialPageView::handleTap(platform::Point location)
{
    // Keeps the page alive until the end of the method, since a receiver of the action may remove
    // it.
    auto self = sharedFrom(this);
    platform::View* hit = hitTest(location, nullptr);
    // The hit view must be the picture or lie inside it, and the tap must be above the divider.
    // With the divider at 513, a tap on the picture at 500 opens the post, while one at 520 goes
    // on to the page-turning code. On the education panel both views are null, so a tap there
    // counts as a page turn.
    const bool overPicture = hit && contentImageView_ && hit->isDescendantOfView(contentImageView_.get())
        && bottomDividerLine_ && location.y < bottomDividerLine_->frame().origin.y;
    if (overPicture) {
        // With no cover post there is nothing to open.
        if (coverItem())
            ts_onResponderChain(this, kTSNanoShowDetailsForView, static_cast<platform::View*>(this));
        return;
    }
    auto environment = TSUsageEnvironment::current();
    // With VoiceOver running the first tap turns the page at once, without the hint animation.
    if (hasShownTapFlipHint_ || (environment && environment->isVoiceOverRunning())) {
        ts_onResponderChain(this, kTSNanoGridViewDidTapShowNextPage, static_cast<platform::View*>(this));
        return;
    }
    // Set before the action goes out, so that a further tap turns the page instead of playing the
    // hint again.
    hasShownTapFlipHint_ = true;
    ts_onResponderChain(this, kTSNanoGridViewDidTapShowFlipHint, static_cast<platform::View*>(this));
}
