/*
 * Draws a table-of-contents tile for one section: a picture with a title, author line, metric,
 * corner marks and add button laid over it, and optionally a description below. Setters store
 * state and mark the tile for layout, and layoutSubviews then derives each view's content, frame
 * and visibility from the section and the flags. Subviews are created when first needed and
 * hidden, not removed, when a later pass has no use for them. The tile is also the delegate of its
 * picture view, so it can swap tiny pictures for a placeholder and steer scaling and cropping.
 * Tapping the add button follows the section, and asking again whether the section can be added
 * tells whether that worked.
 */
#include "toc/TSSectionTileButton.h"

#include "foundation/ColorUtility.h"
#include "foundation/ImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "layout/text/FontUtility.h"
#include "model/TSAuthor.h"
#include "model/TSImageReference.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Gradient.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "toc/TSTileGradientStyle.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSMediaGradientView.h"
#include "ui/TSSpinnerButton.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSSocialController.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

constexpr platform::ControlAction kAddButtonTapped { "addButtonTapped:" };
constexpr double kAddButtonFadeDuration = 0.2;
constexpr float kLargeTileSide = 200;
constexpr float kBottomDescriptionTopGap = 6;

platform::Size fitWidth(const platform::Label& label, float width)
{
    const platform::Size fitted = label.sizeThatFits({ width, FLT_MAX });
    return { std::min(std::ceil(fitted.width), width), std::ceil(fitted.height) };
}

// The default family at a size and weight; the platform's own font should the family not resolve.
std::shared_ptr<platform::Font> tileFont(float size, int weight)
{
    if (auto font = defaultFontOfSize(size, weight))
        return font;
    return weight >= 2 ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
}

} // namespace

TSSectionTileButton::TSSectionTileButton(const platform::Rect& frame)
    : TSButton(frame)
{
    setUseHighlightView(true);
    setBackgroundColor(TSColorPalette::randomTileBackgroundColor());
    handle(kAddButtonTapped, [this](platform::Control*) { addButtonTapped(); });
    // Activity on other sections is ignored by comparing the sender with the section held at that
    // moment, so the observer needs no renewal when setSection changes the section.
    activityToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSSectionActivityDidChangeNotification, {}, [this](const platform::Notification& notification) {
            if (section_ && platform::objectsEqual(notification.sender().get(), section_.get()))
                forceRelayoutAndResnapshot(this);
        });
}

TSSectionTileButton::~TSSectionTileButton() = default;

// Compares pointers, not section identity, so a different object describing an equal section still
// triggers a new layout. Must run on the main thread.
void TSSectionTileButton::setSection(const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    if (section == section_)
        return;
    section_ = section;
    // tileImage_ takes precedence over the section's own pictures in layoutSubviews, so keeping it
    // would show the previous section's picture under the new title.
    tileImage_.reset();
    setNeedsLayout();
}

// Shared body of the flag setters; it takes the member by reference so that it can compare and
// store in one place. Setting a flag to its present value costs neither a layout nor a snapshot.
void TSSectionTileButton::changeFlag(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    setNeedsLayout();
    setNeedsSnapshot(this);
}

void TSSectionTileButton::setShouldShowTitle(bool on)
{
    changeFlag(shouldShowTitle_, on);
}

void TSSectionTileButton::setShouldShowAuthor(bool on)
{
    changeFlag(shouldShowAuthor_, on);
}

void TSSectionTileButton::setShouldShowMetricLabel(bool on)
{
    changeFlag(shouldShowMetricLabel_, on);
}

void TSSectionTileButton::setShouldShowBottomDescription(bool on)
{
    changeFlag(shouldShowBottomDescription_, on);
}

void TSSectionTileButton::setCanShowAddButton(bool on)
{
    changeFlag(canShowAddButton_, on);
}

void TSSectionTileButton::setForceTopGradient(bool on)
{
    changeFlag(forceTopGradient_, on);
}

void TSSectionTileButton::setAllowPrimaryImageColorAsLoadingBackgroundColor(bool on)
{
    if (allowPrimaryColor_ == on)
        return;
    allowPrimaryColor_ = on;
    // The picture view may not exist before the first layout. In that case the stored flag is
    // applied when layoutSubviews creates the view.
    if (remoteImageView_)
        remoteImageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(on);
}

// Prefers the row display name and falls back to the display name when that is empty. Without a
// section the result is an empty string, which layoutSubviews treats as having no title to show.
QString TSSectionTileButton::title() const
{
    if (!section_)
        return QString();
    return section_->rowDisplayName().isEmpty() ? section_->displayName() : section_->rowDisplayName();
}

// Reads the text and hidden state of the labels, not the section, so it describes the last layout
// and has to be called after the labels are updated. With the title "Travel" and a visible author
// label "by Ann" it gives "Travel, by Ann"; a hidden or empty label adds no stray comma.
QString TSSectionTileButton::accessibilityLabelText() const
{
    QString label = title();
    if (shouldShowAuthor_ && sectionAuthorLabel_ && !sectionAuthorLabel_->isHidden()
        && !sectionAuthorLabel_->text().isEmpty())
        label += QStringLiteral(", ") + sectionAuthorLabel_->text();
    if (shouldShowMetricLabel_ && metricLabel_ && !metricLabel_->isHidden()
        && !metricLabel_->text().isEmpty())
        label += QStringLiteral(", ") + metricLabel_->text();
    return label;
}

// Decides whether the add button is offered and, in addButtonTapped, whether a follow has taken
// effect. A change to these conditions therefore alters both.
bool TSSectionTileButton::canUserAddSection() const
{
    if (!section_)
        return false;
    const auto user = TSUser::currentUser();
    if (!user->canAddTOCSection(section_) || section_->isTessaryProfileFollowedByCurrentUser())
        return false;
    const auto manager = TSSectionManaging::shared();
    // The cover stories section is never offered for adding. Without a manager, or without such a
    // section, this exclusion simply does not apply.
    const auto coverStories = manager ? manager->coverStoriesSection() : nullptr;
    return !(coverStories && coverStories->isEqual(*section_));
}

void TSSectionTileButton::addButtonTapped()
{
    TS_ASSERT_MAIN_THREAD();
    if (!section_ || !addButton_)
        return;
    // Holds the tile alive until this method returns, even if following the section leads its
    // owner to let go of it.
    auto self = sharedFrom(this);
    TSUser::currentUser()->followSectionOnServerOrAddToTOC(section_);
    // A successful follow is expected to make the section no longer addable by the time the call
    // returns, so a true result here means failure.
    if (canUserAddSection()) {
        // The follow did not take: keep the button so the user can try again.
        TS_LOG_WARNING(
            QStringLiteral("Following %1 did not take; the add button stays").arg(section_->identifier()));
        addButton_->setAlpha(1);
        return;
    }
    // Set before the animation starts so that a layout pass during the fade that still shows the
    // button does not put its alpha back to 1.
    addButtonFading_ = true;
    setNeedsSnapshotLazy(this);
    // The completion holds the tile weakly, so a pending fade does not extend the tile's life. The
    // animation block holds the button itself strongly and needs nothing from the tile.
    const std::weak_ptr<TSSectionTileButton> weakSelf = self;
    platform::View::animate(
        kAddButtonFadeDuration, [button = addButton_] { button->setAlpha(0); },
        [weakSelf](bool) {
            const auto tile = weakSelf.lock();
            if (!tile)
                return;
            tile->addButtonFading_ = false;
            if (tile->addButton_)
                tile->addButton_->setHidden(true);
            // The snapshot is requested after the button is hidden, so the button is already out
            // of the view state to be captured.
            setNeedsSnapshot(tile.get());
        });
}

// Picks a picture for sections that have none, or whose picture is too small. A main service feed
// uses the service's tile colour; if the manager, the service or a parsable colour is absent, it
// falls through to the gradient used for other sections.
std::shared_ptr<platform::Image> TSSectionTileButton::placeholderImage() const
{
    if (section_ && section_->sectionInfo().value(QStringLiteral("isMainServiceFeed")).toBool()) {
        const auto manager = TSServiceManager::defaultManager();
        const auto service = manager ? manager->service(section_->serviceName()) : nullptr;
        if (service && !service->tocServiceTileColor().isEmpty()) {
            if (const auto colour = colorWithRGBHexString(service->tocServiceTileColor()))
                return imageFilledWithColor(*colour, { 1, 1 });
        }
    }
    // The style is derived from the section identifier, so the gradient follows the section and
    // not the random background colour chosen in the constructor.
    const std::uint32_t style
        = TSTileGradientStyle::styleForIdentifier(section_ ? section_->identifier() : QString());
    // The lighter colour at the top: the reverse of the text tiles.
    const platform::Gradient gradient(
        { TSTileGradientStyle::bottomColor(style), TSTileGradientStyle::topColor(style) });
    // The height is held to at least 1 so that a tile not yet given a size does not ask for an
    // image of zero height.
    return imageFilledWithGradient(gradient, TSGradientEdgeTop, { 1, std::max(1.0f, bounds().height()) });
}

// The area above the description band. The band is reserved whenever the flag is on, even if the
// section has no summary, so the picture height does not depend on the text. A tile shorter than
// the band gets a picture height of 0, not a negative one.
platform::Rect TSSectionTileButton::imageRect() const
{
    platform::Rect rect = bounds();
    if (shouldShowBottomDescription_)
        rect.size.height = std::max(0.0f, rect.height() - kBottomDescriptionHeight);
    return rect;
}

// Treats a content inset of 1 or less as not set and replaces it, side by side, with a default
// based on picture width. A picture 240 wide gets 10 horizontally and 8 vertically; one 200 wide
// is not yet large and gets 8 and 4. A caller therefore cannot ask for an inset of 0 or 1.
platform::EdgeInsets TSSectionTileButton::effectiveInsets() const
{
    const bool wide = imageRect().width() > kLargeTileSide;
    const float horizontal = wide ? 10 : 8;
    const float vertical = wide ? 8 : 4;
    platform::EdgeInsets insets = contentEdgeInsets();
    if (insets.top <= 1)
        insets.top = vertical;
    if (insets.bottom <= 1)
        insets.bottom = vertical;
    if (insets.left <= 1)
        insets.left = horizontal;
    if (insets.right <= 1)
        insets.right = horizontal;
    return insets;
}

// An explicit size counts only above 8; otherwise the size follows the shorter side of the
// picture. Off the phone, sides of 120, 250 and 400 give 12, 25 and 40 before clamping, hence 16,
// 25 and 30.
float TSSectionTileButton::titlePointSize() const
{
    if (titleFontSize_ > 8)
        return titleFontSize_;
    const platform::Rect rect = imageRect();
    const float side = std::min(rect.width(), rect.height());
    if (TSIsPhoneIdiom())
        return side > kLargeTileSide ? 24 : 16;
    return std::clamp(std::floor(side / 10), 16.0f, 30.0f);
}

float TSSectionTileButton::authorPointSize() const
{
    if (authorFontSize_ > 8)
        return authorFontSize_;
    const platform::Rect rect = imageRect();
    if (TSIsPhoneIdiom())
        return std::min(rect.width(), rect.height()) > kLargeTileSide ? 14 : 12;
    // Scales with the title, including an explicitly set title size: titles of 16, 25 and 30 give
    // 9, 15 and 18, and the lower limit lifts the first to 14.
    return std::clamp(std::floor(titlePointSize() * 0.6f), 14.0f, 20.0f);
}

// Labels ignore touches so that they do not take taps meant for the tile beneath them.
std::shared_ptr<platform::Label> TSSectionTileButton::makeLabel()
{
    auto label = std::make_shared<platform::Label>();
    label->setUserInteractionEnabled(false);
    addSubview(label);
    return label;
}

// Runs on every pass for the title, author and metric labels, so a changed shadow setting reaches
// labels that already exist. An empty optional stands for no shadow colour.
void TSSectionTileButton::styleLabel(platform::Label& label) const
{
    label.setBackgroundColor(platform::Color::clear());
    label.setTextColor(TSColorPalette::whiteTextColor());
    label.setShadowOffset({ 0, 1 });
    label.setShadowColor(
        shouldShowDropShadow_ ? std::optional(TSColorPalette::translucentTextShadowColor()) : std::nullopt);
}

// The order of the steps matters: the title frame positions the avatar, the avatar frame positions
// the author line, and the visibility results decide the gradient. Later steps still test section_
// themselves, so a tile without a section has no text derived from one and falls back to the
// placeholder picture.
void TSSectionTileButton::layoutSubviews()
{
    TSButton::layoutSubviews();
    if (!section_)
        TS_ASSERTION_FAILURE(QStringLiteral("TSSectionTileButton with nil section!"));

    // Areas.
    const platform::Rect imageRect = this->imageRect();
    const platform::EdgeInsets insets = effectiveInsets();
    const platform::Rect content = imageRect.inset(insets);
    const bool wide = imageRect.width() > kLargeTileSide;
    const float defaultHorizontalInset = wide ? 10 : 8;
    const auto titleFont = tileFont(titlePointSize(), titleFontWeight_);
    const auto authorFont = tileFont(authorPointSize(), 1);

    // Picture.
    if (!remoteImageView_) {
        remoteImageView_ = TSImageView::create();
        remoteImageView_->setUserInteractionEnabled(false);
        remoteImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        remoteImageView_->setShowsBackgroundView(false);
        remoteImageView_->setActivityIndicatorStyle(0);
        remoteImageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(allowPrimaryColor_);
        // The delegate is set before the first image is assigned, so the size, scale and crop
        // hooks are in place for it. It is held weakly because the tile owns the picture view, and
        // a strong reference back would form a cycle.
        remoteImageView_->setDelegate(std::weak_ptr<TSImageViewDelegate>(sharedFrom(this)));
        insertSubview(remoteImageView_, 0);
    }
    // Sources in order of preference: the tile's own image, the section's tile image, the section
    // image, then the placeholder. The common base type is needed because a section may supply
    // something other than a ready platform image.
    std::shared_ptr<platform::Object> picture = tileImage_;
    if (!picture && section_)
        picture = section_->tileImage();
    if (!picture && section_)
        picture = section_->sectionImage();
    if (!picture)
        picture = placeholderImage();
    // Compares pointers so that a layout pass with an unchanged picture does not assign it again.
    if (remoteImageView_->image() != picture)
        remoteImageView_->setImage(picture);
    remoteImageView_->setFrame(imageRect);

    // Name.
    const QString name = title();
    const bool showName = shouldShowTitle_ && !name.isEmpty();
    // Starts as an empty frame at the top left of the content area, so the avatar and author line
    // still have a place to start from when no title is shown.
    platform::Rect nameFrame(content.origin, {});
    if (showName) {
        if (!sectionTitleLabel_)
            sectionTitleLabel_ = makeLabel();
        styleLabel(*sectionTitleLabel_);
        sectionTitleLabel_->setNumberOfLines(0);
        sectionTitleLabel_->setFont(titleFont);
        sectionTitleLabel_->setText(name);
        platform::Size size = fitWidth(*sectionTitleLabel_, content.width());
        // Limits the title to 60 percent of the content height, leaving room for the lines around
        // it. With a content height of 150, a title measuring 120 is cut to 90.
        size.height = std::min(size.height, std::floor(content.height() * 0.6f));
        nameFrame = bottomAlignTitle_
            ? platform::Rect(content.minX(), content.maxY() - size.height, size.width, size.height)
            : platform::Rect(content.origin, size);
        sectionTitleLabel_->setFrame(nameFrame);
        sectionTitleLabel_->setHidden(false);
    } else if (sectionTitleLabel_) {
        sectionTitleLabel_->setHidden(true);
    }

    // Avatar.
    const auto author = section_ ? section_->author() : nullptr;
    const bool authorNamed = author && !author->displayName().isEmpty();
    const bool showAvatar = shouldShowAuthor_ && shouldShowAuthorImage_ && authorNamed && author->image();
    if (showAvatar) {
        if (!avatarView_) {
            avatarView_ = std::make_shared<TSAvatarView>();
            avatarView_->setUserInteractionEnabled(false);
            addSubview(avatarView_);
        }
        avatarView_->setImage(author->image());
        // Rounds the line height to a multiple of 4, then adds 2, keeping the side between 18 and
        // 38. A line height of 13 rounds to 12 and gives 18; 25 rounds to 24 and gives 26; 41
        // rounds to 40 and gives 38.
        const float s = 4 * std::round(authorFont->lineHeight() / 4);
        const float side = s < 16 ? 18 : (s > 36 ? 38 : s + 2);
        avatarView_->setFrame(platform::Rect(nameFrame.minX(), nameFrame.maxY() + 4, side, side));
        avatarView_->setHidden(false);
    } else if (avatarView_) {
        avatarView_->setHidden(true);
    }

    // Author line.
    const bool showAuthorLine = shouldShowAuthor_ && authorNamed && section_->isMagazine();
    if (showAuthorLine) {
        if (!sectionAuthorLabel_)
            sectionAuthorLabel_ = makeLabel();
        styleLabel(*sectionAuthorLabel_);
        sectionAuthorLabel_->setNumberOfLines(0);
        sectionAuthorLabel_->setFont(authorFont);
        sectionAuthorLabel_->setText(platform::format(
            TSLocalizedStringForKey(QStringLiteral("TOC_MAGAZINE_BYLINE")), author->displayName()));
        const float x
            = showAvatar ? avatarView_->frame().maxX() + std::floor(insets.left / 2) : nameFrame.minX();
        platform::Size size = fitWidth(*sectionAuthorLabel_, std::max(0.0f, content.maxX() - x));
        float y = nameFrame.maxY();
        if (showAvatar) {
            const platform::Rect avatar = avatarView_->frame();
            // Centres the text on the avatar but never starts above its top. With an avatar from
            // 50 to 68, a text 14 high starts at 52, while one 30 high would start at 44 and is
            // moved down to 50.
            y = std::max(avatar.minY(), avatar.midY() - size.height / 2);
        }
        // Cuts the text at the bottom inset of the picture. The outer maximum yields height 0 when
        // the line would begin below that limit.
        size.height = std::max(0.0f, std::min(size.height, imageRect.height() - insets.bottom - y));
        sectionAuthorLabel_->setFrame(platform::Rect(x, y, size.width, size.height));
        sectionAuthorLabel_->setHidden(false);
    } else if (sectionAuthorLabel_) {
        sectionAuthorLabel_->setHidden(true);
    }

    // Metric line.
    const bool showBadge = section_ && section_->isSponsored() && canShowSponsoredBadge_;
    const QString metric = section_ ? section_->magazineMetricStrings().at(0).toString() : QString();
    const bool showMetric = !showBadge && shouldShowMetricLabel_ && !metric.isEmpty();
    if (showMetric) {
        if (!metricLabel_)
            metricLabel_ = makeLabel();
        styleLabel(*metricLabel_);
        metricLabel_->setNumberOfLines(1);
        metricLabel_->setTextAlignment(platform::TextAlignment::Left);
        metricLabel_->setFont(authorFont);
        metricLabel_->setText(metric);
        float width = content.width();
        if (canShowAddButton_)
            width -= (addButton_ ? addButton_->frame().width() : 0) - defaultHorizontalInset;
        const float height = std::ceil(authorFont->lineHeight());
        metricLabel_->setFrame(
            platform::Rect(content.minX(), content.maxY() - height, std::max(0.0f, width), height));
        metricLabel_->setHidden(false);
    } else if (metricLabel_) {
        metricLabel_->setHidden(true);
    }

    // Bottom description.
    const bool showDescription = shouldShowBottomDescription_ && section_ && !section_->summary().isEmpty();
    // This label's font and colours do not depend on the tile's size or flags, so they are set
    // once at creation, unlike those of the labels on the picture. Only the text and frame are
    // refreshed.
    if (showDescription) {
        if (!bottomDescriptionLabel_) {
            bottomDescriptionLabel_ = makeLabel();
            bottomDescriptionLabel_->setFont(tileFont(14, 1));
            bottomDescriptionLabel_->setNumberOfLines(0);
            bottomDescriptionLabel_->setTextAlignment(platform::TextAlignment::Left);
            bottomDescriptionLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
            bottomDescriptionLabel_->setBackgroundColor(platform::Color::clear());
            bottomDescriptionLabel_->setTextColor(platform::Color::white(0.2f));
        }
        bottomDescriptionLabel_->setText(section_->summary());
        const float top = imageRect.maxY() + kBottomDescriptionTopGap;
        platform::Size size = fitWidth(*bottomDescriptionLabel_, bounds().width());
        // The gap is taken out of the band's height, so gap and text together never exceed the
        // space imageRect sets aside.
        size.height = std::min(size.height, kBottomDescriptionHeight - kBottomDescriptionTopGap);
        bottomDescriptionLabel_->setFrame(platform::Rect(bounds().minX(), top, size.width, size.height));
        bottomDescriptionLabel_->setHidden(false);
    } else if (bottomDescriptionLabel_) {
        bottomDescriptionLabel_->setHidden(true);
    }

    // Marks in the bottom-right corner of the picture.
    const auto placeInCorner = [&](platform::ImageView& view) {
        const platform::Size size = view.image() ? view.image()->size() : platform::Size();
        view.setFrame(platform::Rect(imageRect.maxX() - insets.right - size.width,
            imageRect.maxY() - insets.bottom - size.height, size.width, size.height));
    };
    const bool isPrivate = section_ && section_->magazineVisibility() == QStringLiteral("private");
    if (isPrivate) {
        if (!lockImageView_) {
            lockImageView_
                = platform::ImageView::createWithImage(ts_imageNamed(QStringLiteral("magazine-lock.png")));
            addSubview(lockImageView_);
        }
        placeInCorner(*lockImageView_);
        lockImageView_->setHidden(false);
    } else if (lockImageView_) {
        lockImageView_->setHidden(true);
    }

    bool contributing = false;
    if (section_) {
        // Compares with isEqual because the user's magazine list may hold a different object for
        // the same section. Null entries are skipped.
        for (const auto& magazine : TSUser::currentUser()->contributorMagazines())
            contributing = contributing || (magazine && magazine->isEqual(*section_));
    }
    if (contributing) {
        if (!contributingImageView_) {
            contributingImageView_ = platform::ImageView::createWithImage(
                ts_imageNamed(QStringLiteral("magazine-multi-contributor.png")));
            addSubview(contributingImageView_);
        }
        placeInCorner(*contributingImageView_);
        contributingImageView_->setHidden(false);
    } else if (contributingImageView_) {
        contributingImageView_->setHidden(true);
    }

    // A private section shows the lock in this corner, so the add button is withheld even if the
    // section could be added.
    const bool showAdd = !isPrivate && canShowAddButton_ && canUserAddSection();
    if (showAdd) {
        if (!addButton_) {
            addButton_ = std::make_shared<TSButton>();
            addButton_->setImageMaskName(QStringLiteral("icon-subscribe-mask.png"), 1, false);
            addButton_->setHitInsets({ -20, -20, -20, -20 });
            addButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kAddButtonTapped,
                platform::ControlEventTouchUpInside);
            addButton_->setExclusiveTouch(false);
            addButton_->sizeToFit();
            addSubview(addButton_);
        }
        const platform::Size size = addButton_->frame().size;
        // Sits 2 further in from the right edge of the content area and 2 below its bottom. With
        // the content ending at 190 by 192, a 24 by 24 button gets its origin at 164, 170.
        addButton_->setFrame(platform::Rect(
            content.maxX() - 2 - size.width, content.maxY() + 2 - size.height, size.width, size.height));
        addButton_->setHidden(false);
        // A tap fades the button out; it is back at full strength whenever the user can still add the
        // section, which is the case again when the follow failed.
        if (!addButtonFading_)
            addButton_->setAlpha(1);
    } else if (addButton_) {
        addButton_->setHidden(true);
    }

    if (showBadge) {
        if (!sponsoredBadgeButton_) {
            sponsoredBadgeButton_ = std::make_shared<TSBadgeButton>();
            sponsoredBadgeButton_->setUserInteractionEnabled(false);
            sponsoredBadgeButton_->setBackgroundColor(platform::Color::white(0).withAlpha(0.3f));
            sponsoredBadgeButton_->setTitle(TSLocalizedStringForKey(QStringLiteral("SPONSORED_TITLE")));
            sponsoredBadgeButton_->setTitleColor(platform::Color::white(0.82f), platform::ControlStateNormal);
            sponsoredBadgeButton_->titleLabel()->setFont(tileFont(14, 1));
            sponsoredBadgeButton_->setImage(
                ts_imageNamed(QStringLiteral("sponsored-arrow.png")), platform::ControlStateNormal);
            sponsoredBadgeButton_->setTitleEdgeInsets({ 0, 4, 0, 0 });
            sponsoredBadgeButton_->setImageEdgeInsets({ 0, 0, 0, 1 });
            addSubview(sponsoredBadgeButton_);
        }
        // Sized afresh on each pass, because the frame below is enlarged by 4 in both directions;
        // starting from the previous frame would make the badge grow with every layout. A fitted
        // 60 by 20 becomes 64 by 24, flush with the picture's corner and without insets.
        sponsoredBadgeButton_->sizeToFit();
        const platform::Size size = sponsoredBadgeButton_->frame().size;
        const platform::Size grown { size.width + 4, size.height + 4 };
        sponsoredBadgeButton_->setFrame(platform::Rect(
            imageRect.maxX() - grown.width, imageRect.maxY() - grown.height, grown.width, grown.height));
        sponsoredBadgeButton_->setHidden(false);
    } else if (sponsoredBadgeButton_) {
        sponsoredBadgeButton_->setHidden(true);
    }

    // Darkening gradient behind whichever texts and marks sit on the picture.
    const bool authorLow = showAuthorLine && sectionAuthorLabel_->frame().maxY() > 0.75f * imageRect.height();
    const bool top = (showName && !bottomAlignTitle_) || showAuthorLine || forceTopGradient_;
    const bool bottom = showAdd || showMetric || isPrivate || contributing || showBadge || authorLow
        || (showName && bottomAlignTitle_);
    if ((top || bottom) && remoteImageView_->image()) {
        if (!gradientView_) {
            gradientView_ = std::make_shared<TSMediaGradientView>(remoteImageView_->frame());
            gradientView_->setUserInteractionEnabled(false);
            // Inserted directly above the picture because labels and marks may already exist by
            // now; adding it on top would darken them too.
            insertSubviewAbove(gradientView_, remoteImageView_.get());
        }
        gradientView_->setFromEdge(top ? 1 : 3);
        // Both ends are darkened only when there is content at both. Otherwise the single edge
        // chosen above applies.
        gradientView_->setBidirectional(top && bottom);
        gradientView_->setFrame(remoteImageView_->frame());
        gradientView_->setHidden(false);
    } else if (gradientView_) {
        gradientView_->setHidden(true);
    }

    // Texts and the add button above the picture, gradient and marks.
    for (const auto* view : { static_cast<platform::View*>(sectionTitleLabel_.get()),
             static_cast<platform::View*>(sectionAuthorLabel_.get()),
             static_cast<platform::View*>(metricLabel_.get()),
             static_cast<platform::View*>(addButton_.get()) }) {
        if (view)
            bringSubviewToFront(view);
    }
    // Comes last because the text is built from the labels updated above.
    setAccessibilityLabel(accessibilityLabelText());
}

// Replaces a picture unless both sides exceed the minimum, so a long but very thin image also
// gives way to the placeholder. Objects that are not platform images yield no answer instead of a
// replacement.
std::optional<std::shared_ptr<platform::Object>> TSSectionTileButton::imageToShowForImage(
    TSImageView&, const std::shared_ptr<platform::Object>& image)
{
    const auto picture = std::dynamic_pointer_cast<platform::Image>(image);
    if (!picture)
        return std::nullopt;
    const platform::Size size = picture->size();
    if (size.width > kMinimumPictureSide && size.height > kMinimumPictureSide)
        return image;
    return std::shared_ptr<platform::Object>(placeholderImage());
}

// A limit of 1 keeps a small picture from being enlarged beyond its own size; otherwise the
// suggested factor is passed through unchanged.
std::optional<float> TSSectionTileButton::maxScaleFactorForImageView(TSImageView&, float suggestedScaleFactor)
{
    return shouldPreventImageUpscaling_ ? 1.0f : suggestedScaleFactor;
}

std::optional<float> TSSectionTileButton::preferredCropCenterRatioForImage(TSImageView&,
    const std::shared_ptr<platform::Object>&, const std::shared_ptr<TSRemoteImage>&, float existingRatio)
{
    return forceCenterCrop_ ? 0.5f : existingRatio;
}

// Builds a tile with the author's avatar switched off; the author line has its own flag and is not
// affected by this.
std::shared_ptr<platform::Control> TSSectionTileButton::sectionPickerTile(
    const std::shared_ptr<TSSection>& section)
{
    auto tile = std::make_shared<TSSectionTileButton>();
    tile->setSection(section);
    tile->setShouldShowAuthorImage(false);
    return tile;
}
