// TSSectionCoverView: the layout pass.
#include "foundation/TSRootActions.h"
#include "toc/TSFlipHintView.h"
#include "toc/TSSectionCoverView.h"

#include "foundation/TSColorPalette.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionLink.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Font.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSMediaGradientView.h"

#include "foundation/ImageUtility.h"
#include "foundation/StringFormatting.h"
#include "user/TSUser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// These four names tie a button to its handler: a layout step hands one to addTarget and
// registerActions binds the same one, so both places must use the same constant.
constexpr platform::ControlAction kLikeCountTapped { "likeCountButtonTapped:" };
constexpr platform::ControlAction kEditTapped { "editButtonTapped:" };
constexpr platform::ControlAction kInviteTapped { "inviteButtonTapped:" };
constexpr platform::ControlAction kAttributionTapped { "coverPhotoAttributionButtonTapped:" };

// Every inside container uses the same three tags, because they are looked up from the container
// and not from the whole cover. Tags 1 and 2 must stay on TSLabels, since layoutInsideColumn casts
// what it finds without a check.
enum InsideTag : std::int32_t { kInsideTitleTag = 1, kInsideAttributionTag = 2, kInsideSeparatorTag = 3 };

// The tablet value comes first and the phone value second, and any idiom that is not a phone takes
// the first. layoutByIdiom(21, 11) gives 11 on a phone.
float layoutByIdiom(float tablet, float phone)
{
    return TSIsPhoneIdiom() ? phone : tablet;
}

// A view that was not made yet counts as not showing, so later steps can ask about an element
// whose step has not needed it so far.
bool shows(const std::shared_ptr<platform::View>& view)
{
    return view && !view->isHidden();
}

// Elements are made on first need, so hiding one that does not exist is a no-op. This lets each
// step end with one unconditional call that covers both the shown and the hidden case.
void setShown(const std::shared_ptr<platform::View>& view, bool shown)
{
    if (view)
        view->setHidden(!shown);
}

// Takes the common base class so that the summary's platform::Label gets the same treatment as the
// TSLabels. With interaction off a label takes no touches of its own; the byline turns it back on
// for its links.
void styleCoverLabel(platform::View& label)
{
    label.setBackgroundColor(platform::Color::clear());
    label.setUserInteractionEnabled(false);
}

// The label comes back without text, frame or superview. The caller adds it once, then sets its
// text before measuring it, since fitLabel sizes from the text.
std::shared_ptr<TSLabel> makeCoverLabel(
    const std::shared_ptr<const platform::Font>& font, std::uint32_t lines, const platform::Color& colour)
{
    auto label = std::make_shared<TSLabel>();
    styleCoverLabel(*label);
    label->setFont(font);
    label->setMaxNumberOfLines(lines);
    label->setTextColor(colour);
    label->setShadowColor(TSColorPalette::translucentTextShadowColor());
    label->setShadowOffset({ 0, 1 });
    return label;
}

// Sized to fit the width; the label's line breaking can need a fraction of a point more than its
// measurement, so a label that would truncate at its fitted width gets one point more.
void fitLabel(TSLabel& label, float width)
{
    // With a width of 200, a label fitted to 150 that still truncates becomes 151, while one
    // fitted to 199.5 stays, since 200.5 would pass the limit. A text cut by its line limit is
    // also truncated and gets the extra point.
    sizeToFitInWidth(&label, width);
    platform::Rect frame = label.frame();
    if (label.isTruncated() && frame.width() + 1 <= width) {
        frame.size.width += 1;
        label.setFrame(frame);
    }
}

// Moves the view and keeps its size, so it must follow the sizing call: the steps below first fit
// a view, then place it, then read its maxY for the next one.
void setOrigin(platform::View& view, float x, float y)
{
    platform::Rect frame = view.frame();
    frame.origin = { x, y };
    view.setFrame(frame);
}

} // namespace

// The handlers hold a bare this, so they must not outlive the view. Those that need to know which
// control was tapped pass the sender on; the others drop it.
void TSSectionCoverView::registerActions()
{
    handle(kTSShareButtonTapped, [this](platform::Control* sender) { shareButtonTapped(sender); });
    handle(kTSLikeButtonTapped, [this](platform::Control* sender) { likeButtonTapped(sender); });
    handle(kLikeCountTapped, [this](platform::Control*) { likeCountButtonTapped(); });
    handle(kTSCommentButtonTapped, [this](platform::Control*) { commentButtonTapped(); });
    handle(kEditTapped, [this](platform::Control* sender) { editButtonTapped(sender); });
    handle(kInviteTapped, [this](platform::Control*) { inviteButtonTapped(); });
    handle(kAttributionTapped, [this](platform::Control*) { coverPhotoAttributionButtonTapped(); });
    // This action carries a label, a URL, a rectangle and a string instead of a control. The first
    // two are enough for tappedURL, which receives the label as the view that was tapped.
    handle(kAttributedLabelTappedURL,
        [this](TSLabel* label, platform::URL url, platform::Rect, QString) { tappedURL(url, label); });
}

// Makes the button, wires it and adds it to the cover, but leaves its size and place to the
// caller. It needs the view to be owned by a shared pointer already, because the target is taken
// with sharedFrom, so it cannot be used from the constructor.
std::shared_ptr<TSButton> TSSectionCoverView::makeSocialButton(
    const QString& title, const platform::ControlAction& action)
{
    auto button = std::make_shared<TSButton>();
    button->setTitle(title);
    button->setTitleColor(platform::Color::white(1), platform::ControlStateNormal);
    button->setTitleColor(platform::Color::white(1, 0.6f), platform::ControlStateHighlighted);
    button->titleLabel()->setFont(defaultFontOfSize(13, 2));
    // Fitting leaves title insets out, so the gap after the icon comes from the content's right inset.
    button->setContentEdgeInsets({ 4, 8, 4, 12 });
    // Left 4 and right -4 cancel out, so the title moves 4 to the right at an unchanged width. The
    // content's right inset of 12 then leaves 12 - 4 = 8 after the title, matching the 8 on the
    // left.
    button->setTitleEdgeInsets({ 0, 4, 0, -4 });
    // Bordered: a thin light frame keeps the small buttons readable over any picture.
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(platform::Color::white(1, 0.5f));
    button->layer()->setCornerRadius(3);
    button->addTarget(
        sharedFrom(static_cast<platform::Responder*>(this)), action, platform::ControlEventTouchUpInside);
    addSubview(button);
    return button;
}

void TSSectionCoverView::updateLikeButton()
{
    // In the layout pass the button exists by now; the check serves a call made before any layout
    // has created it.
    if (!likeButton_)
        return;
    likeButton_->setSelected(shouldSelectLikeButton());
    likeButton_->setTitleColor(platform::Color::white(1), platform::ControlStateSelected);
    // Fitted after the selected state is set, so the size belongs to the state being shown. The
    // layout pass reads this frame right afterwards to place what follows.
    likeButton_->sizeToFit();
}

// Works down the page with two running values: y is the bottom of the last text placed and x the
// left edge for the texts that follow. A step that shows nothing leaves both alone, so the next
// element moves up. Views are made once and then reused, with texts and frames set again on each
// full pass. The step order matters, because later steps read frames and hidden flags that earlier
// ones set.
void TSSectionCoverView::layoutSubviews()
{
    platform::View::layoutSubviews();
    const platform::Rect bounds = this->bounds();
    // Data changes and setContentFrame leave the bounds alone, so by themselves they do not get
    // past this line; such a change needs forceRelayout to take effect.
    if (bounds.size == lastLayoutSize_)
        return;
    lastLayoutSize_ = bounds.size;
    if (!sectionCover_)
        return;

    const bool phone = TSIsPhoneIdiom();
    const platform::Rect content = contentFrame_;
    // The height test comes first to avoid dividing by zero, so a content frame that was not set
    // yet counts as portrait. A square frame has a ratio of exactly 1 and counts as landscape.
    const bool portrait = content.height() <= 0 || content.width() / content.height() < 1;
    // The share of the width given to the summary in landscape and used to split off the inside
    // column. A phone uses 0.8 in both orientations; a tablet uses 0.65 in portrait and 0.67 in
    // landscape.
    const float factor = phone ? 0.8f : (portrait ? 0.65f : 0.67f);
    float x = content.minX();
    float y = content.minY();
    const auto section = sectionCover_->section();
    // Decides several later steps together: the credit, the veil and both shadings appear over a
    // remote picture and stay hidden over the fallback one.
    const bool remotePicture = hasRemoteCoverImage();
    const platform::Color white = TSColorPalette::whiteTextColor();

    // 1. Picture.
    if (!coverImageView_) {
        coverImageView_ = TSImageView::create();
        coverImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        coverImageView_->setAutoresizingMask(
            platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
        // The image view gets a weak reference to its owner, so the two do not keep each other
        // alive. Taking it requires that the cover itself is held by a shared pointer.
        coverImageView_->setDelegate(std::weak_ptr<TSImageViewDelegate>(sharedFrom(this)));
        coverImageView_->setAllowPrimaryImageColorAsLoadingBackgroundColor(true);
        addSubview(coverImageView_);
    }
    coverImageView_->setFrame(bounds);
    // Handed over only when the cover's picture changes, so that what the image view made of it stays.
    if (const auto picture = coverImage(); picture != shownCoverImage_) {
        shownCoverImage_ = picture;
        coverImageView_->setImage(picture);
    }
    // Repeated on every full pass, so the picture stays behind all siblings, whichever step added
    // them. The veil and the shadings are later inserted relative to it.
    sendSubviewToBack(coverImageView_.get());

    // 2. Title.
    if (shouldShowTitle()) {
        if (!titleLabel_) {
            titleLabel_ = makeCoverLabel(titleFont(), 2, white);
            if (!phone)
                titleLabel_->setKern(-1);
            addSubview(titleLabel_);
        }
        titleLabel_->setLineHeightMultiple(
            TSLabel::titleLineHeightMultipleForString(sectionCover_->contentTitle()));
        titleLabel_->setText(section ? section->displayName() : sectionCover_->contentTitle());
        fitLabel(*titleLabel_, content.width());
        setOrigin(*titleLabel_, content.minX(), content.minY());
        y = titleLabel_->frame().maxY();
    }
    setShown(titleLabel_, shouldShowTitle());

    // 3. Summary.
    const bool showSummary = section && !section->summary().isEmpty();
    if (showSummary) {
        if (!summaryLabel_) {
            summaryLabel_ = std::make_shared<platform::Label>();
            styleCoverLabel(*summaryLabel_);
            summaryLabel_->setFont(summaryFont());
            summaryLabel_->setNumberOfLines(2);
            summaryLabel_->setTextColor(white);
            summaryLabel_->setShadowColor(TSColorPalette::translucentTextShadowColor());
            summaryLabel_->setShadowOffset({ 0, 1 });
            addSubview(summaryLabel_);
        }
        summaryLabel_->setText(section->summary());
        // In landscape the summary keeps to part of the width: at a factor of 0.67 and a content
        // width of 1000 it gets 670. In portrait it may use all 1000.
        sizeToFitInWidth(
            summaryLabel_.get(), portrait ? content.width() : std::floor(factor * content.width()));
        setOrigin(*summaryLabel_, content.minX(), y + layoutByIdiom(6, 2));
        y = summaryLabel_->frame().maxY();
    }
    setShown(summaryLabel_, showSummary);

    // 4. Divider, its width from the byline as the last pass left it.
    const bool showAvatar = shouldShowAuthorAvatarView();
    const bool showByline = shouldShowAuthorNameText();
    // The line separates the summary from the people below it, so it needs both sides: a summary
    // alone, or an avatar without a summary, gets none.
    const bool showDivider = showSummary && (showAvatar || showByline);
    if (showDivider) {
        if (!dividerView_) {
            dividerView_ = std::make_shared<platform::View>(platform::Rect(0, 0, 1, 1));
            dividerView_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
            dividerView_->setBackgroundColor(white.withAlpha(0.6f));
            dividerView_->setUserInteractionEnabled(false);
            addSubview(dividerView_);
        }
        setOrigin(*dividerView_, content.minX(), y + layoutByIdiom(21, 11));
        platform::Rect frame = dividerView_->frame();
        frame.size = { authorSummaryDividerViewWidth(), 1 };
        dividerView_->setFrame(frame);
        y = frame.maxY();
    }
    setShown(dividerView_, showDivider);

    // 5. Author avatar.
    const float avatarSide = authorAvatarWidth();
    const float outset = authorAvatarHitOutset();
    if (showAvatar) {
        if (!authorAvatarView_) {
            authorAvatarView_ = std::make_shared<TSAvatarView>();
            addSubview(authorAvatarView_);
        }
        authorAvatarView_->setHitOutsets({ outset, outset, outset, outset });
        authorAvatarView_->setImage(sectionCover_->authorImage());
        // The avatar stands further off when a divider is above it: 26 against 15 on a tablet, 16
        // against 6 on a phone.
        const float gap = showDivider ? layoutByIdiom(26, 16) : layoutByIdiom(15, 6);
        authorAvatarView_->setFrame(platform::Rect(content.minX(), y + gap, avatarSide, avatarSide));
        // The byline and the metrics start to the right of the avatar. With content at 20 and a
        // side of 40, x becomes 20 + 40 + 8 = 68.
        x = authorAvatarView_->frame().maxX() + authorAvatarRightMargin();
        y = authorAvatarView_->frame().maxY();
    }
    setShown(authorAvatarView_, showAvatar);

    // 6. Contributor avatars in a row after the author's.
    const bool showContributors = shouldShowContributors();
    if (showContributors) {
        float cursor = (authorAvatarView_ ? authorAvatarView_->frame().maxX() : content.minX())
            + authorAvatarRightMargin();
        const float top = authorAvatarView_ ? authorAvatarView_->frame().minY() : y;
        std::size_t i = 0;
        // Section is used here without a null check, so shouldShowContributors must answer false
        // for a cover that has no section.
        for (const auto& contributor : section->magazineContributors()) {
            if (i >= contributorMaxAvatarCount())
                break;
            // Avatar views are reused by position: a new one is made when the row grows past those
            // at hand, and the break above keeps the list at five or fewer.
            if (i == contributorAvatarViews_.size()) {
                auto avatar = std::make_shared<TSAvatarView>();
                addSubview(avatar);
                contributorAvatarViews_.push_back(avatar);
            }
            const auto& avatar = contributorAvatarViews_[i++];
            avatar->setHitOutsets({ outset, outset, outset, outset });
            // A null contributor still takes its place in the row, with no image and an empty
            // context, so the others keep their positions.
            avatar->setImage(contributor ? contributor->sectionImage() : nullptr);
            avatar->setContext(contributor);
            avatar->setFrame(platform::Rect(cursor, top, avatarSide, avatarSide));
            cursor += avatarSide + authorAvatarRightMargin();
        }
        // The row uses up the space beside the author's avatar, so the byline and metrics go back
        // to the left edge and are placed below the avatars.
        x = content.minX();
    }
    for (const auto& avatar : contributorAvatarViews_)
        avatar->setHidden(!showContributors);

    // 7. Byline.
    if (showByline) {
        if (!authorDisplayNameLabel_) {
            authorDisplayNameLabel_ = makeCoverLabel(authorDisplayNameFont(), 2, white);
            // Overrides the shared label style, because the byline can hold links whose taps
            // arrive at tappedURL through the handler set in registerActions.
            authorDisplayNameLabel_->setUserInteractionEnabled(true);
            addSubview(authorDisplayNameLabel_);
        }
        authorDisplayNameLabel_->setAttributedString(authorDisplayNameAttributedString());
        fitLabel(*authorDisplayNameLabel_, authorDisplayNameMaxWidth());
        // Alone with the author's avatar, the byline sits beside it, raised by 5 above its top.
        // Without an avatar, or with a contributor row, it goes below y. The order of the test
        // also keeps a missing avatar view from being dereferenced.
        const float top = (!showAvatar || showContributors) ? y + layoutByIdiom(12, 10)
                                                            : authorAvatarView_->frame().minY() - 5;
        setOrigin(*authorDisplayNameLabel_, x, top);
        y = authorDisplayNameLabel_->frame().maxY();
    }
    setShown(authorDisplayNameLabel_, showByline);

    // 8. Metric lines.
    const bool showMetrics = shouldShowMetricStrings();
    if (showMetrics) {
        if (!metricStringsLabel_) {
            metricStringsLabel_ = makeCoverLabel(metricStringsFont(), 3, white);
            addSubview(metricStringsLabel_);
        }
        metricStringsLabel_->setText(metricString());
        // The metrics share the byline's left edge and may run to the right end of the content:
        // with x at 68 and the content ending at 300, the limit is 232.
        fitLabel(*metricStringsLabel_, content.maxX() - x);
        setOrigin(*metricStringsLabel_, x, showContributors ? y + layoutByIdiom(16, 8) : y);
        y = metricStringsLabel_->frame().maxY();
    }
    setShown(metricStringsLabel_, showMetrics);

    // 9. Button rows.
    const auto delegate = delegate_.lock();
    const float gap = showContributors ? layoutByIdiom(20, 10) : layoutByIdiom(12, 6);
    // A short byline can end above the bottom of the avatar beside it, so the lower of the two
    // counts. With the avatar ending at 140, the text at 125 and a tablet gap of 12, the buttons
    // start at 152.
    float rowY = std::max(authorAvatarView_ ? authorAvatarView_->frame().maxY() : 0.0f, y) + gap;
    // On a tablet the rows line up with the texts beside the avatar; on a phone they start at the
    // content's left edge to use the full width.
    const float rowStart = phone ? content.minX() : x;
    float cursor = rowStart;
    float nextRowY = rowY + 8;
    // Call this after the view has its final frame. It moves the cursor 8 past the view and lets
    // nextRowY only grow, so the tallest button of a row sets where the next row begins.
    const auto placed = [&](platform::View& view) {
        cursor = view.frame().maxX() + 8;
        nextRowY = std::max(nextRowY, view.frame().maxY() + 8);
    };

    const bool showShare = delegate && delegate->canShareSection(*this);
    if (showShare) {
        if (!shareButton_) {
            shareButton_ = makeSocialButton(
                TSLocalizedStringForKey(QStringLiteral("SHARE_BUTTON")), kTSShareButtonTapped);
            shareButton_->setImageMaskName(QStringLiteral("section-cover-icon-share-mask.png"), 1, false);
        }
        shareButton_->sizeToFit();
        setOrigin(*shareButton_, cursor, rowY);
        placed(*shareButton_);
    }
    setShown(shareButton_, showShare);

    const bool showLike = shouldShowLikeButton();
    if (showLike) {
        if (!likeButton_) {
            likeButton_ = makeSocialButton(
                TSLocalizedStringForKey(QStringLiteral("SOCIAL_ACTION_LIKE")).toUpper(), kTSLikeButtonTapped);
            likeButton_->setImageMaskName(QStringLiteral("section-cover-icon-like-mask.png"), 1, true);
            likeButton_->setContext(sectionCover_);
        }
        updateLikeButton();
        setOrigin(*likeButton_, cursor, rowY);
        placed(*likeButton_);
    }
    setShown(likeButton_, showLike);

    const bool showLikeCount = shouldShowLikeCountButton();
    if (showLikeCount) {
        if (!likeCountButton_) {
            likeCountButton_ = makeSocialButton(QString(), kLikeCountTapped);
            likeCountButton_->layer()->setBorderWidth(0);
            likeCountButton_->setContext(sectionCover_);
        }
        likeCountButton_->setTitle(likeCountButtonText());
        likeCountButton_->sizeToFit();
        const platform::View* anchor
            = showLike ? likeButton_.get() : (showShare ? shareButton_.get() : nullptr);
        const float height = likeCountButton_->frame().height();
        // The count has no border and may differ in height, so it is centred on the button before
        // it. With a like button from 200 to 230 and a count 20 high, the count's top is 215 - 10
        // = 205. With neither button it starts at rowY.
        setOrigin(*likeCountButton_, cursor, anchor ? anchor->frame().midY() - height / 2 : rowY);
        placed(*likeCountButton_);
    }
    setShown(likeCountButton_, showLikeCount);

    // A like button or count closes the first row, so the buttons below start a new one. With
    // sharing alone the row stays open and the edit button can follow it.
    if (showLike || showLikeCount) {
        cursor = rowStart;
        rowY = nextRowY;
    }
    // The view must be sized before the call. With the content ending at 300, a button 80 wide at
    // cursor 250 would reach 330 and moves to the next row; one that ends exactly at 300 stays.
    const auto flow = [&](platform::View& view) {
        if (cursor + view.frame().width() > content.maxX()) {
            cursor = rowStart;
            rowY = nextRowY;
        }
        setOrigin(view, cursor, rowY);
        placed(view);
    };

    const bool ownMagazine = section && section->isUserMagazine();
    // Privacy is asked for a user's own magazine and no other, which also guarantees that the edit
    // button exists when the lock adjusts its hit area below.
    const bool isPrivate = ownMagazine && delegate && delegate->isPrivateSection(*this);
    if (ownMagazine) {
        if (!editButton_) {
            editButton_
                = makeSocialButton(TSLocalizedStringForKey(QStringLiteral("EDIT_BUTTON")), kEditTapped);
            editButton_->setImageMaskName(QStringLiteral("section-cover-icon-edit-mask.png"), 1, false);
        }
        editButton_->sizeToFit();
        flow(*editButton_);
    }
    setShown(editButton_, ownMagazine);

    if (isPrivate) {
        if (!lockImageView_) {
            lockImageView_
                = platform::ImageView::createWithImage(ts_imageNamed(QStringLiteral("magazine-lock.png")));
            lockImageView_->setUserInteractionEnabled(false);
            addSubview(lockImageView_);
        }
        flow(*lockImageView_);
        // The edit button answers touches on the lock beside it too.
        platform::EdgeInsets insets = editButton_->hitInsets();
        insets.right = -30;
        editButton_->setHitInsets(insets);
    }
    setShown(lockImageView_, isPrivate);

    // The lock and the invite button exclude each other: a private magazine shows the first, any
    // other magazine of the user the second.
    const bool showInvite = ownMagazine && !isPrivate;
    if (showInvite) {
        if (!inviteButton_) {
            inviteButton_ = makeSocialButton(
                TSLocalizedStringForKey(QStringLiteral("INVITE_CONTRIBUTORS_BUTTON")), kInviteTapped);
            inviteButton_->setImageMaskName(QStringLiteral("section-cover-icon-invite-mask.png"), 1, false);
        }
        inviteButton_->sizeToFit();
        flow(*inviteButton_);
    }
    setShown(inviteButton_, showInvite);

    const bool showComment = shouldShowCommentButton();
    if (showComment) {
        if (!commentButton_)
            commentButton_ = makeSocialButton(commentButtonText(), kTSCommentButtonTapped);
        commentButton_->setTitle(commentButtonText());
        commentButton_->sizeToFit();
        flow(*commentButton_);
    }
    setShown(commentButton_, showComment);

    // 10. Who took or supplied the picture.
    if (remotePicture) {
        if (!attributionButton_) {
            attributionButton_ = std::make_shared<TSButton>();
            attributionButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
                kAttributionTapped, platform::ControlEventTouchUpInside);
            attributionButton_->setHitInsets({ -2, -2, -2, -2 });
            const auto& title = attributionButton_->titleLabel();
            title->setFont(coverPhotoAttributionButtonFont());
            title->setBackgroundColor(platform::Color::clear());
            title->setShadowColor(TSColorPalette::translucentTextShadowColor());
            title->setShadowOffset({ 0, 1 });
            title->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
            attributionButton_->setTitleColor(platform::Color::white(0.9f, 1), platform::ControlStateNormal);
            addSubview(attributionButton_);
        }
        // Its font follows whether topics show.
        attributionButton_->titleLabel()->setFont(coverPhotoAttributionButtonFont());
        attributionButton_->setTitle(coverPhotoAttributionText());
        if (phone) {
            // The turn from the last pass is undone first, so that the fitting and the frame below
            // work on the button lying flat.
            attributionButton_->setTransform(platform::AffineTransform());
            // The credit will stand upright, so its length is limited by the content's height: at
            // 400 high it may be 268 long.
            sizeToFitInWidth(attributionButton_.get(), std::floor(content.height() * 0.67f));
            const platform::Size size = attributionButton_->frame().size;
            // Placed so that the turn about its centre brings it to the right edge. For content
            // ending at 300 and 400 and a button of 100 by 20, the flat frame starts at 250, 324
            // with its centre at 300, 334. Turned, it covers 290 to 310 across and 284 to 384
            // down.
            attributionButton_->setFrame(platform::Rect(
                content.maxX() + std::floor(size.width * 0.5f) - size.width,
                content.maxY() - std::floor(size.width * 0.5f) - 6 - size.height, size.width, size.height));
            attributionButton_->setTransform(
                platform::AffineTransform::makeRotation(-std::numbers::pi_v<float> / 2));
            // An odd length leaves half points after the turn: at 101 by 20 the turned left edge
            // falls at the content's right edge minus 10.5.
            ensureIntegralOrigin(attributionButton_.get());
        } else {
            sizeToFitInWidth(attributionButton_.get(), std::floor(content.width() * 0.5f));
            const platform::Size size = attributionButton_->frame().size;
            attributionButton_->setFrame(
                platform::Rect(content.minX(), content.maxY() - size.height, size.width, size.height));
        }
    }
    setShown(attributionButton_, remotePicture);

    // 11. Topics, above the credit.
    layoutTopics();

    // 12. The inside column, stacked upwards from the bottom of the content.
    layoutInsideColumn(nextRowY, portrait, factor);

    // 13. The flip hint at the right edge, above the inside column, or at a fixed height without one.
    // It stays still here: only the contents' cover sweeps its hint.
    if (!phone) {
        if (!flipHintView_) {
            flipHintView_ = std::make_shared<TSFlipHintView>();
            addSubview(flipHintView_);
        }
        const platform::Size size = flipHintView_->frame().size;
        // Depends on the inside column being laid out already. With the heading at 500 and a hint
        // 40 high, the hint's top is 440, which leaves 20 between them.
        const float top = shows(insideLabel_) ? insideLabel_->frame().minY() - 20 - size.height
                                              : content.height() - (portrait ? 420 : 400);
        flipHintView_->setFrame(platform::Rect(bounds.maxX() - size.width, top, size.width, size.height));
    }
    setShown(flipHintView_, !phone);

    // 14. Veil.
    if (remotePicture) {
        if (!dimView_) {
            dimView_ = std::make_shared<platform::View>();
            dimView_->setUserInteractionEnabled(false);
            dimView_->setBackgroundColor(platform::Color::white(0));
            dimView_->setAlpha(layoutByIdiom(0.05f, 0.15f));
        }
        // The veil and then the two shadings are each inserted directly above the picture, so the
        // later ones end up lower. From back to front the order is picture, bottom shading, top
        // shading, veil, then the texts and buttons.
        insertSubviewAbove(dimView_, coverImageView_.get());
        dimView_->setFrame(bounds);
    }
    setShown(dimView_, remotePicture);

    // 15. Shading behind the top texts, reaching below the lowest of them.
    const bool showTopGradient = remotePicture && (shouldShowTitle() || showByline);
    if (showTopGradient) {
        if (!gradientViewTop_) {
            gradientViewTop_ = std::make_shared<TSMediaGradientView>();
            gradientViewTop_->setUserInteractionEnabled(false);
            gradientViewTop_->setFromEdge(1);
        }
        insertSubviewAbove(gradientViewTop_, coverImageView_.get());
        float lowest = bounds.minY();
        for (const auto* view : { static_cast<platform::View*>(titleLabel_.get()),
                 static_cast<platform::View*>(authorDisplayNameLabel_.get()),
                 static_cast<platform::View*>(metricStringsLabel_.get()),
                 static_cast<platform::View*>(shareButton_.get()),
                 static_cast<platform::View*>(editButton_.get()) }) {
            if (view && !view->isHidden())
                lowest = view->frame().maxY();
        }
        // The part of the page left unshaded at the bottom. On a tablet with bounds 1000 high and
        // lowest at 300 it is 1000 - 300 - 110 = 590, so the shading is 410 high. A negative strip
        // counts as 0, which shades the full height.
        const float strip = bounds.maxY() - lowest - layoutByIdiom(110, 40);
        gradientViewTop_->setFrame(platform::Rect(bounds.minX(), bounds.minY(), bounds.width(),
            std::max(0.0f, bounds.height() - std::max(0.0f, strip))));
    }
    setShown(gradientViewTop_, showTopGradient);

    // 16. Shading behind the inside column.
    const bool teaserShown = shows(teaserLabel_);
    const bool rowsShown = shows(insideLabel_);
    const bool showBottomGradient = remotePicture && (teaserShown || rowsShown);
    if (showBottomGradient) {
        if (!gradientViewBottom_) {
            gradientViewBottom_ = std::make_shared<TSMediaGradientView>();
            gradientViewBottom_->setUserInteractionEnabled(false);
        }
        insertSubviewAbove(gradientViewBottom_, coverImageView_.get());
        const auto containers = insideItemContainerViews();
        float top = 0;
        if (rowsShown)
            top = insideLabel_->frame().minY() - layoutByIdiom(120, 30);
        else if (!containers.empty() && !containers.front()->isHidden())
            top = containers.front()->frame().minY() - layoutByIdiom(120, 30);
        else if (teaserShown)
            top = teaserLabel_->frame().minY() - layoutByIdiom(120, 30);
        gradientViewBottom_->setFrame(platform::Rect(
            bounds.minX(), bounds.minY() + top, bounds.width(), std::max(0.0f, bounds.height() - top)));
    }
    setShown(gradientViewBottom_, showBottomGradient);
}

// Builds the column from the bottom up: the teaser, then the items from last to first, then the
// heading on top. The variable used holds the distance from the content's bottom to where the next
// element ends. It reads the invite button's state and nextRowY, so it must run after the button
// rows.
void TSSectionCoverView::layoutInsideColumn(float nextRowY, bool, float factor)
{
    const bool phone = TSIsPhoneIdiom();
    const platform::Rect content = contentFrame_;
    const float bodyWidth = std::floor(factor * bounds().width());
    // On a tablet the column takes what is right of the body: with bounds 1000 wide, a factor of
    // 0.67 and content ending at 960, it starts at 670 and is 290 wide. On a phone it starts at
    // the content's left edge and takes the body width, 256 of 320.
    const float columnWidth = phone ? bodyWidth : content.maxX() - bodyWidth;
    const float columnX = phone ? content.minX() : bodyWidth;
    float used = layoutByIdiom(8, 3);
    const auto items = insideItems();
    const platform::Color white = TSColorPalette::whiteTextColor();

    // The teaser accompanies the items, so its text alone is not enough to show it.
    const bool showTeaser = !sectionCover_->insideText().isEmpty() && !items.empty();
    if (showTeaser) {
        if (!teaserLabel_) {
            teaserLabel_ = makeCoverLabel(teaserFontInsideViewsShown(true), 1, primaryColor());
            addSubview(teaserLabel_);
        }
        teaserLabel_->setText(sectionCover_->insideText());
        teaserLabel_->setFont(teaserFontInsideViewsShown(!items.empty()));
        fitLabel(*teaserLabel_, columnWidth);
        const float height = teaserLabel_->frame().height();
        setOrigin(*teaserLabel_, columnX, content.maxY() - used - height);
        used += layoutByIdiom(16, 4) + height;
    }

    std::uint32_t rows = 0;
    if (!items.empty()) {
        hasInsideContainers_ = true;
        if (!insideLabel_) {
            insideLabel_ = makeCoverLabel(insideFont(), 1, primaryColor());
            insideLabel_->setText(TSLocalizedStringForKey(QStringLiteral("SECTION_COVER_INSIDE_PAD")));
            addSubview(insideLabel_);
        }
        fitLabel(*insideLabel_, columnWidth);
        const float labelHeight = insideLabel_->frame().height();
        const float labelGap = layoutByIdiom(4, -4);
        const float rowGap = layoutByIdiom(14, 8);
        const bool inviteShown = shows(inviteButton_);
        // Runs backwards because the last item belongs at the bottom. If space runs out, it is
        // therefore the items at the front of the list that are left out.
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            const auto& item = *it;
            const bool main = item == sectionCover_->mainItem();
            // Adds an empty entry for an item seen for the first time, which is filled just below.
            // The reference stays valid while other entries are added, but not once this one is
            // erased.
            auto& container = insideContainers_[item.get()];
            if (!container) {
                container = std::make_shared<platform::View>();
                // Three title lines on a tablet, two on a phone taller than 480, and one on a
                // smaller phone, where the column has the least room.
                const std::uint32_t titleLines
                    = phone ? (platform::Screen::mainScreen().bounds().height() > 480 ? 2 : 1) : 3;
                // The font is chosen once, when the container is made. If another item becomes the
                // main one, the containers concerned must be dropped for the fonts to follow.
                auto title = makeCoverLabel(insideItemTitleFontIsMainItem(main), titleLines, white);
                title->setTag(kInsideTitleTag);
                title->setLineHeightMultiple(0.9f);
                auto attribution = makeCoverLabel(insideItemAttributionFont(), 1, white);
                attribution->setTag(kInsideAttributionTag);
                auto separator = std::make_shared<platform::View>(platform::Rect(0, 0, 1, 1));
                separator->setTag(kInsideSeparatorTag);
                separator->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
                separator->setBackgroundColor(white.withAlpha(0.6f));
                container->addSubview(title);
                container->addSubview(attribution);
                container->addSubview(separator);
                addSubview(container);
            }
            auto* title = static_cast<TSLabel*>(container->viewWithTag(kInsideTitleTag));
            auto* attribution = static_cast<TSLabel*>(container->viewWithTag(kInsideAttributionTag));
            auto* separator = container->viewWithTag(kInsideSeparatorTag);
            title->setText(item->contentTitle());
            attribution->setText(item->siteAttributionText());
            container->setAccessibilityLabel(
                QStringLiteral("%1\n%2").arg(item->contentTitle(), item->siteAttributionText()));
            fitLabel(*title, columnWidth);
            fitLabel(*attribution, columnWidth);
            setOrigin(*title, 0, 0);
            setOrigin(*attribution, title->frame().minX(), title->frame().maxY() + layoutByIdiom(6, 2));
            separator->setFrame(
                platform::Rect(title->frame().minX(), attribution->frame().maxY() + layoutByIdiom(16, 8),
                    columnWidth, separator->frame().height()));
            // The separator lies below its own row, between it and the row underneath, so the
            // bottom row has none to show.
            separator->setHidden(rows == 0);
            // The bottom row ends with its attribution; the others include the separator. On a
            // tablet with a title 40 high and an attribution 14 high, the attribution ends at 60,
            // the separator runs from 76 to 77, and the height is 79.
            const float height = rows == 0
                ? attribution->frame().maxY()
                : separator->frame().maxY() + layoutByIdiom(2, 0) - title->frame().minY();
            container->setFrame(platform::Rect(columnX, content.maxY() - used - height, columnWidth, height));
            // The test counts the heading as well, since it must fit above the topmost row. It
            // applies on phones that show the invite button; elsewhere the column is not cut.
            if (phone && inviteShown && container->frame().minY() - labelHeight - labelGap < nextRowY) {
                // The column would reach into the button block: drop this row and those above it.
                container->removeFromSuperview();
                // Erasing destroys the entry that container refers to, so nothing may use it
                // afterwards and the loop has to end here.
                insideContainers_.erase(item.get());
                break;
            }
            ++rows;
            // With the content ending at 700 and a first row 60 high above a margin of 8, the
            // row's top is 632 and used becomes 14 + 68 = 82. The next row then ends at 618, which
            // is 14 higher.
            used = rowGap + (content.maxY() - container->frame().minY());
        }
        // The row gap is already part of used, so the heading ends 14 + 4 = 18 above the top row
        // on a tablet. On a phone the negative gap draws it closer, to 8 - 4 = 4.
        setOrigin(*insideLabel_, columnX, content.maxY() - used - labelHeight - labelGap);
    }
    // When no row was placed, this also hides containers kept from an earlier pass, for instance
    // after the list of items became empty.
    for (auto& [item, container] : insideContainers_)
        container->setHidden(rows == 0);
    setShown(insideLabel_, rows > 0);
    // The teaser was placed before the rows were tried, so it is hidden again here if none of them
    // fitted.
    setShown(teaserLabel_, rows > 0 && showTeaser);
}

// Stacks three labels upwards from the credit, each placed by its bottom edge against the top of
// the one below. It reads the credit button's frame and hidden flag, so it must run after the
// credit step.
void TSSectionCoverView::layoutTopics()
{
    const bool show = shouldShowTopics();
    if (show) {
        const auto makeLabel = [this](std::shared_ptr<TSLabel>& label) {
            if (label)
                return;
            label = std::make_shared<TSLabel>();
            label->setUserInteractionEnabled(false);
            label->setBackgroundColor(platform::Color::clear());
            label->setShadowColor(TSColorPalette::translucentTextShadowColor());
            label->setShadowOffset(platform::Size());
            addSubview(label);
        };
        makeLabel(coverPhotoHeaderLabel_);
        makeLabel(topicsLabel_);
        makeLabel(topicsHeaderLabel_);
        // The credit's place; over the fallback picture, where there is no credit, the content's
        // bottom-left corner.
        const platform::Rect content = contentFrame_;
        const bool credited = attributionButton_ && !attributionButton_->isHidden();
        const float x = credited ? attributionButton_->frame().minX() : content.minX();
        const float y = credited ? attributionButton_->frame().minY() : content.maxY();
        // Takes the bottom edge, because the height is known only after fitting and the stack
        // grows upwards. The label must have been sized first.
        const auto place = [](TSLabel& label, float left, float bottom) {
            const platform::Size size = label.frame().size;
            label.setFrame(platform::Rect(left, bottom - size.height, size.width, size.height));
        };

        coverPhotoHeaderLabel_->setAttributedString(coverPhotoHeaderAttributedText());
        coverPhotoHeaderLabel_->sizeToFit();
        place(*coverPhotoHeaderLabel_, x, y);

        topicsLabel_->setText(topicsText());
        topicsLabel_->setFont(topicsFont());
        topicsLabel_->setTextColor(platform::Color::white(1));
        sizeToFitInWidth(topicsLabel_.get(), 200);
        // With the credit's top at 700 and a picture heading 12 high, that heading starts at 688
        // and the topics end at 672. If they are 40 high they start at 632, and their own heading
        // ends at 626.
        place(*topicsLabel_, x, coverPhotoHeaderLabel_->frame().minY() - 16);

        topicsHeaderLabel_->setAttributedString(topicsHeaderAttributedText());
        topicsHeaderLabel_->sizeToFit();
        place(*topicsHeaderLabel_, x, topicsLabel_->frame().minY() - 6);
    }
    // The list holds pointers to the members, so no shared pointers are copied. Labels that were
    // not made, because topics have not been shown so far, are skipped.
    for (const auto* label : { &coverPhotoHeaderLabel_, &topicsLabel_, &topicsHeaderLabel_ }) {
        if (*label)
            (*label)->setHidden(!show);
    }
}
