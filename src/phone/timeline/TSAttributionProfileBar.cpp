/*
 * Lays out and measures the author bar of a timeline item: avatar, name, subtitle, caption, time,
 * service icon, follow button and small social buttons, with lines for a notification, a retweet
 * and other sharers. The item and feed lead to a displayed author, the should-show rules test that
 * author, and sizeThatFits and layoutSubviews both follow those rules, so a change to one must be
 * matched in the other. Author, sharers and attributed texts are built on first use and cached,
 * and setItem drops them together. Subviews are made at the first layout that needs them and then
 * kept and hidden. Taps and button events go to a weakly held delegate.
 */
#include "TSAttributionProfileBar.h"

#include "TSAttributionProfileBarDelegate.h"
#include "TSNanoTimelineActions.h"
#include "items/TSNanoAttributionParts.h"
#include "items/TSNanoTimelineStyle.h"

#include "foundation/ColorUtility.h"
#include "foundation/MaskImageUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "images/TSImageView.h"
#include "items/TSAttributionController.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSNotification.h"
#include "model/TSPost.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Label.h"
#include "ui/TSAvatarView.h"
#include "ui/TSButton.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The retweet icon: the small retweet picture's shape, tinted.
const QString kProfileBarRetweetMask = QStringLiteral("retweet-gray-mini.png");

// The offset is added to the current text size, so the bar's fonts keep their relation to each
// other when that size changes. The retweet line passes -2, and a text size of 15 would give it
// 13.
std::shared_ptr<const platform::Font> profileBarFont(int weight, float sizeOffset = 0)
{
    return defaultFontOfSize(textFontSize() + sizeOffset, weight);
}

// A null item is no status update, since the cast of a null pointer gives null.
bool profileBarIsStatusUpdate(const std::shared_ptr<TSItem>& item)
{
    return std::dynamic_pointer_cast<TSStatusUpdate>(item) != nullptr;
}

// Returns an empty string for a null item, for an item without a magazine link and for a link
// without a name, so callers need one emptiness test for all three.
QString profileBarMagazineName(const std::shared_ptr<TSItem>& item)
{
    auto link = item ? item->magazineSectionLink() : nullptr;
    return link ? link->displayName() : QString();
}

// Turns one stretch of the text into a link by setting URL, colour and font over the same range.
// The font is set again together with the link so that the linked words match the text around
// them.
void profileBarLink(TSAttributedText& text, qsizetype at, qsizetype length, const QString& url,
    const platform::Color& color, const std::shared_ptr<const platform::Font>& font)
{
    // Callers pass the result of indexOf or lastIndexOf, which is -1 when a translated format does
    // not contain the name as given. The text then stays plain.
    if (at < 0 || length <= 0)
        return;
    const platform::Range range(at, length);
    text.setValue(TSAttributedText::Value(url), kTSURLAttributeName, range);
    text.setValue(TSAttributedText::Value(color), kTSTextColorAttributeName, range);
    text.setValue(TSAttributedText::Value(font), kTSFontAttributeName, range);
}

} // namespace

TSAttributionProfileBar::TSAttributionProfileBar() = default;

TSAttributionProfileBar::~TSAttributionProfileBar() = default;

// Swaps the item and drops everything derived from the old one. An item that compares equal leaves
// the present object, its caches and its observations in place.
void TSAttributionProfileBar::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (item == item_ || (item && item_ && item->isEqual(*item_)))
        return;
    // Observations of the old author go first, and the cached author is reset before
    // observeAuthorItem() runs. With the old cache still in place, the bar would go on watching
    // the previous author.
    observations_.clear();
    item_ = item;
    sourceItem_.reset();
    authorItem_.reset();
    sharers_.reset();
    clearCachedStrings();
    // This call fills the author cache again, using the feed held at this moment to decide who is
    // displayed.
    observeAuthorItem();
    setNeedsLayout();
}

// Watches the displayed author, which may be another object than item_. The handler captures this
// directly, and its tokens are kept in observations_, which setItem empties before it watches
// someone else.
void TSAttributionProfileBar::observeAuthorItem()
{
    observeNanoSocialChanges(
        authorItem(), [this](const platform::Notification& n) { authorItemChanged(n); }, observations_);
}

// Passes the change on to the button row and then schedules a deferred relayout of the whole bar.
// The sender is compared by address with the cached author, so a notice from an equal but separate
// object is ignored.
void TSAttributionProfileBar::authorItemChanged(const platform::Notification& notification)
{
    // Only the author now shown: the observation is of that very object.
    if (notification.sender().get() != authorItem_.get())
        return;
    if (socialButtonsView_)
        socialButtonsView_->setNeedsLayout();
    deferredForceRelayoutAndResnapshot();
}

// The attributed texts carry their colours inside them, so a change of style has to discard them
// as well as ask for layout.
void TSAttributionProfileBar::setTranslucent(bool translucent)
{
    if (translucent == translucent_)
        return;
    translucent_ = translucent;
    clearCachedStrings();
    setNeedsLayout();
}

// Insets affect frames and not the texts, so the cached strings survive.
void TSAttributionProfileBar::setInsets(const platform::EdgeInsets& insets)
{
    if (insets == insets_)
        return;
    insets_ = insets;
    setNeedsLayout();
}

// A null pointer means "not built yet", while an empty text object means "built, nothing to show".
// The accessors rebuild on null alone, so whatever changes an input of these texts has to come
// through here.
void TSAttributionProfileBar::clearCachedStrings()
{
    activityAttributedString_.reset();
    activityCaptionAttributedString_.reset();
    retweetAttributedString_.reset();
    titleAttributedString_.reset();
    subtitleAttributedString_.reset();
    captionAttributedString_.reset();
}

// Layout comes before the snapshot so that the picture is asked for with the new frames in place.
void TSAttributionProfileBar::forceRelayoutAndResnapshot()
{
    forceLayoutImmediately(this);
    setNeedsSnapshotImmediately(this);
}

// The bar hands a shared pointer to itself to the scheduler, so it must already be owned by a
// shared_ptr when this is called, which rules out the constructor.
void TSAttributionProfileBar::deferredForceRelayoutAndResnapshot()
{
    deferredRelayout_.schedule(sharedFrom(this), [this] {
        setNeedsLayout();
        forceRelayoutAndResnapshot();
    });
}

// --- Whom it names ---

std::shared_ptr<TSItem> TSAttributionProfileBar::sourceItem() const
{
    // Falls back to the item itself, so the result is null only while there is no item. The answer
    // is kept until setItem resets it.
    if (!sourceItem_ && item_) {
        auto primary = item_->primarySourceItem();
        sourceItem_ = primary ? primary : item_;
    }
    return sourceItem_;
}

std::shared_ptr<TSItem> TSAttributionProfileBar::authorItem() const
{
    // Without a feed, or when the controller names nobody, the item stands as its own author. The
    // result is therefore non-null whenever item_ is set, and the null checks in the callers cover
    // the bar that has no item.
    if (!authorItem_ && item_) {
        if (feed_)
            authorItem_ = TSAttributionController::displayedAuthorItemForItem(item_, *feed_, true);
        if (!authorItem_)
            authorItem_ = item_;
    }
    return authorItem_;
}

std::shared_ptr<TSItem> TSAttributionProfileBar::retweetItem() const
{
    // The lookup is cached inside sharers_, which setItem resets along with the author.
    return sharers_.retweetItem(item_);
}

const std::vector<std::shared_ptr<TSItem>>& TSAttributionProfileBar::alsoSharedByItems() const
{
    // The displayed author is passed along with the item because the sharers are worked out
    // relative to both. The reference points into sharers_, so it must not be kept across setItem.
    return sharers_.alsoSharedByItems(item_, authorItem());
}

// --- What shows ---

bool TSAttributionProfileBar::shouldShowActivityLabel() const
{
    auto text = activityAttributedString();
    return text && !text->string().isEmpty();
}

bool TSAttributionProfileBar::shouldShowActivityCaptionLabel() const
{
    auto text = activityCaptionAttributedString();
    return text && !text->string().isEmpty();
}

bool TSAttributionProfileBar::shouldShowRetweetLabel() const
{
    // The text can be used without a null check because its accessor builds an object even when
    // nobody retweeted. The line gives way when the row of sharers shows, as do the name, subtitle
    // and caption.
    return !retweetAttributedString()->string().isEmpty() && !shouldShowAlsoPostedByViews();
}

bool TSAttributionProfileBar::shouldShowTitleLabel() const
{
    return !titleAttributedString()->string().isEmpty() && !shouldShowAlsoPostedByViews();
}

bool TSAttributionProfileBar::shouldShowSubtitleLabel() const
{
    auto text = subtitleAttributedString();
    // The subtitle and the follow button exclude each other, so a bar offering a follow shows the
    // name and perhaps the caption beside the button.
    return text && !text->string().isEmpty() && !shouldShowAlsoPostedByViews() && !shouldShowFollowButton();
}

std::shared_ptr<TSSectionLink> TSAttributionProfileBar::followButtonSectionToFollow() const
{
    auto author = authorItem();
    return author ? author->authorSectionLink() : nullptr;
}

bool TSAttributionProfileBar::shouldShowFollowButton() const
{
    // The cheap conditions come first. This method must not ask about the subtitle, timestamp or
    // service image, because their rules call it and the calls would never end.
    if (!canShowFollowButton_ || shouldShowAlsoPostedByViews())
        return false;
    auto section = followButtonSectionToFollow();
    // All three must hold: a section to follow, the general rule for that section, and the
    // section's own showFollowAction entry. A missing entry reads as false, so the button is
    // opt-in for each section.
    return section && TSNanoAttributionParts::canShowFollowButtonForSection(section)
        && section->sectionInfo().value(QStringLiteral("showFollowAction")).toBool();
}

bool TSAttributionProfileBar::shouldShowTimestampLabel() const
{
    // The timestamp shares the right edge with the follow button and yields to it. The test of
    // postedDate() here also covers timestampText(), which passes the date on without checking it.
    auto author = authorItem();
    return author && author->postedDate() && !author->hideTimelineDate() && !forceHideTimestamp_
        && !shouldShowFollowButton() && !shouldShowAlsoPostedByViews();
}

std::shared_ptr<TSImageReference> TSAttributionProfileBar::serviceImage() const
{
    auto author = authorItem();
    auto catalogue = TSServiceCatalogue::shared();
    // Null comes back for a missing author, a missing catalogue or a service the catalogue does
    // not know, and in each case the icon is left out.
    auto service = author && catalogue ? catalogue->serviceWithId(author->socialServiceName()) : nullptr;
    return service ? service->serviceIconForSize(16) : nullptr;
}

bool TSAttributionProfileBar::shouldShowServiceImage() const
{
    auto author = authorItem();
    // The icon marks posts from other services, so items of the own service go without. The image
    // is looked up last, after the cheaper tests.
    return author && author->socialServiceName() != TSAttributionController::kOwnServiceName
        && !shouldShowFollowButton() && !shouldShowAlsoPostedByViews() && serviceImage();
}

bool TSAttributionProfileBar::shouldShowCaptionLabel() const
{
    auto text = captionAttributedString();
    // A notification's activity text takes the place of the caption, so the two do not appear
    // together.
    return !forceHideCaption_ && text && !text->string().isEmpty() && !shouldShowAlsoPostedByViews()
        && !shouldShowActivityLabel();
}

bool TSAttributionProfileBar::shouldShowSocialButtonsView() const
{
    auto author = authorItem();
    return author && author->socialServiceName() != TSAttributionController::kOwnServiceName
        && !forceHideSocialButtonsView_ && !shouldShowAlsoPostedByViews()
        && TSNanoMiniSocialButtons::shouldShowMiniSocialButtonsViewForItem(
            author, false, false, false, true, QString());
}

bool TSAttributionProfileBar::shouldShowMagazineNameForItem(const std::shared_ptr<TSItem>& item) const
{
    // A magazine's name is left out when the feed on screen is that same magazine, where it would
    // repeat on every item. Without a feed there is nothing to compare with and the name shows.
    auto link = item ? item->magazineSectionLink() : nullptr;
    return link && !link->displayName().isEmpty() && (!feed_ || link->identifier() != feed_->identifier());
}

bool TSAttributionProfileBar::shouldShowOriginalFlipForItem(const std::shared_ptr<TSItem>& item) const
{
    // Credits the item this one was flipped from when that original has a named magazine, lies on
    // the own service and has another author. Somebody flipping their own item again gets no
    // credit line. A true result also guarantees that the original has a magazine link, which
    // subtitleAttributedString() relies on.
    auto original = item ? item->originalFlipItem() : nullptr;
    return original && !profileBarMagazineName(original).isEmpty()
        && original->socialServiceName() == TSAttributionController::kOwnServiceName
        && original->authorID() != item->authorID();
}

// Decides whether the subtitle explains why the item is here. Magazine and original flip take
// precedence over the reason.
bool TSAttributionProfileBar::shouldShowReason() const
{
    if (!item_ || item_->reason().isEmpty())
        return false;
    auto author = authorItem();
    if (shouldShowMagazineNameForItem(author) || shouldShowOriginalFlipForItem(author))
        return false;
    const auto& reasons = item_->reasonSectionLinks();
    auto authorLink = author ? author->authorSectionLink() : nullptr;
    // A reason that points at the displayed author would repeat the name above it. With a first
    // link to "a" and an author "b" the reason shows, with "a" and "a" it does not. Missing links
    // count as empty, so a reason without links is hidden when the author has no link either, and
    // shown when the author has one with an identifier.
    const QString first
        = reasons.empty() || !reasons.front() ? QString() : reasons.front()->canonicalIdentifier();
    return first != (authorLink ? authorLink->canonicalIdentifier() : QString());
}

std::shared_ptr<platform::Object> TSAttributionProfileBar::authorAvatarImage() const
{
    auto author = authorItem();
    if (!author)
        return nullptr;
    // A status update carries the picture of the person who wrote it. Other items take the picture
    // of the author's section, and without such a link there is no image.
    if (profileBarIsStatusUpdate(author))
        return author->authorImage();
    auto link = author->authorSectionLink();
    return link ? link->sectionImage() : nullptr;
}

// --- Texts ---

platform::Color TSAttributionProfileBar::secondaryColor() const
{
    return translucent_ ? TSColorPalette::fullBleedSecondaryTextColor()
                        : TSColorPalette::secondaryTextColor();
}

platform::Color TSAttributionProfileBar::linkColor() const
{
    return translucent_ ? TSColorPalette::tessaryLinkBrightColor() : TSColorPalette::tessaryLinkColor();
}

platform::Color TSAttributionProfileBar::dividerLineColor() const
{
    // Over a picture the line is white at 40 percent. Otherwise black at 20 percent is mixed into
    // the background to give one colour, and the see-through black is used when that mixing yields
    // no value.
    if (translucent_)
        return platform::Color::white(1, 0.4f);
    return colorWithWhiteAlphaBakedInBackgroundColor(0, 0.2f, backgroundColor())
        .value_or(platform::Color::white(0, 0.2f));
}

std::shared_ptr<TSAttributedText> TSAttributionProfileBar::activityAttributedString() const
{
    if (!activityAttributedString_) {
        // Starting from an empty text means the cache is filled even when the item is no
        // notification, so the cast is not repeated at each question of the show rules.
        auto text = TSAttributedText::attributedStringWithText(QString());
        auto notification = std::dynamic_pointer_cast<TSNotification>(notificationItem_);
        if (notification && !notification->text().isEmpty())
            text->appendString(notification->text(), profileBarFont(1),
                translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::secondaryTextColor());
        activityAttributedString_ = text;
    }
    return activityAttributedString_;
}

std::shared_ptr<TSAttributedText> TSAttributionProfileBar::activityCaptionAttributedString() const
{
    // Built like the activity text but from the notification's comment, and in the plain style
    // with its own fixed grey, 40 percent white.
    if (!activityCaptionAttributedString_) {
        auto text = TSAttributedText::attributedStringWithText(QString());
        auto notification = std::dynamic_pointer_cast<TSNotification>(notificationItem_);
        if (notification && !notification->comment().isEmpty())
            text->appendString(notification->comment(), profileBarFont(1),
                translucent_ ? TSColorPalette::whiteTextColor() : platform::Color::white(0.4f, 1));
        activityCaptionAttributedString_ = text;
    }
    return activityCaptionAttributedString_;
}

std::shared_ptr<TSAttributedText> TSAttributionProfileBar::retweetAttributedString() const
{
    if (!retweetAttributedString_) {
        auto text = TSAttributedText::attributedStringWithText(QString());
        auto retweet = retweetItem();
        const QString name
            = retweet ? TSAttributionController::displayedAuthorNameForItem(retweet) : QString();
        // Without a name neither icon nor words are added, and the empty text keeps the whole line
        // hidden.
        if (!name.isEmpty()) {
            const platform::Color color
                = translucent_ ? TSColorPalette::whiteTextColor() : platform::Color::white(0.65f, 1);
            // The icon is tinted in the colour of the words and drawn against the bar's
            // background. When the mask gives no image, the words still go in alone.
            if (auto icon
                = imageWithMaskImageNamed(kProfileBarRetweetMask, color, std::nullopt, backgroundColor()))
                text->appendImage(std::shared_ptr<const platform::Image>(icon), platform::Size(), 4, 1);
            text->appendString(
                QStringLiteral(" ") + platform::format(TSNanoLocString("RETWEETED_BY_USER_FORMAT"), name),
                profileBarFont(1, -2), color);
        }
        retweetAttributedString_ = text;
    }
    return retweetAttributedString_;
}

std::shared_ptr<TSAttributedText> TSAttributionProfileBar::titleAttributedString() const
{
    if (!titleAttributedString_) {
        auto text = TSAttributedText::attributedStringWithText(QString());
        text->setLineBreakMode(platform::LineBreakMode::CharWrap);
        auto author = authorItem();
        const QString name = author ? TSAttributionController::displayedAuthorNameForItem(author) : QString();
        if (!name.isEmpty())
            text->appendString(name, profileBarFont(2),
                translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor());
        titleAttributedString_ = text;
    }
    return titleAttributedString_;
}

// Picks one of four contents: the reason, magazine and original flip, one of those two, or
// nothing. The empty case still gives a text object, which shouldShowSubtitleLabel() then hides.
std::shared_ptr<TSAttributedText> TSAttributionProfileBar::subtitleAttributedString() const
{
    if (subtitleAttributedString_)
        return subtitleAttributedString_;
    auto author = authorItem();
    const bool magazine = shouldShowMagazineNameForItem(author);
    const bool original = shouldShowOriginalFlipForItem(author);
    const QString m = profileBarMagazineName(author);
    const QString o = original ? profileBarMagazineName(author->originalFlipItem()) : QString();
    const auto font = profileBarFont(2);
    const bool reason = shouldShowReason();
    // The reason is a finished sentence, so its links come from matching the item's section links
    // within it. The other contents are composed below and linked by searching for the names.
    if (reason) {
        const QString content = item_->reason();
        TSAttributedText::URLsForRanges links;
        for (const auto& [range, url] : TSItem::urlsForRangesInText(content, item_->reasonSectionLinks()))
            links[{ int(range.first), int(range.second) }] = url;
        auto text = TSAttributedText::attributedStringWithText(content, links, secondaryColor(), linkColor());
        text->setFont(font);
        text->setLineBreakMode(platform::LineBreakMode::CharWrap);
        subtitleAttributedString_ = text;
        return text;
    }
    QString content;
    if (magazine && original)
        content = platform::format(TSNanoLocString("USER_FROM_USER_FORMAT"), m, o);
    else if (magazine)
        content = m;
    else if (original)
        content = platform::format(TSNanoLocString("FROM_USER_FORMAT"), o);
    auto text = TSAttributedText::attributedStringWithText(content, font, secondaryColor());
    text->setLineBreakMode(platform::LineBreakMode::CharWrap);
    // A magazine links to itself unless it is the section on screen.
    const QString sectionID = feed_ && feed_->section() ? feed_->section()->identifier() : QString();
    // With no section on screen sectionID is empty and a magazine that has an identifier gets its
    // link. The flag magazine already implies a non-null author and link, which makes these calls
    // valid.
    if (magazine && !m.isEmpty() && author->magazineSectionLink()->identifier() != sectionID)
        profileBarLink(*text, content.indexOf(m), m.size(),
            author->magazineSectionLink()->showSectionURLString(), linkColor(), font);
    // The original is searched from the end and the magazine from the start, because the two names
    // may be equal. In a text such as "News from News" the magazine is found at 0 and the original
    // at 10, so each gets its own link.
    if (original && !o.isEmpty()) {
        auto link = author->originalFlipItem()->magazineSectionLink();
        if (link->identifier() != sectionID)
            profileBarLink(
                *text, content.lastIndexOf(o), o.size(), link->showSectionURLString(), linkColor(), font);
    }
    subtitleAttributedString_ = text;
    return text;
}

std::shared_ptr<TSAttributedText> TSAttributionProfileBar::captionAttributedString() const
{
    if (!captionAttributedString_) {
        auto author = authorItem();
        // Whether the bar's own item is a post is handed to the controller, while the caption
        // itself is taken from the displayed author. The two may be different objects.
        const bool post = std::dynamic_pointer_cast<TSPost>(item_) != nullptr;
        const QString caption = author ? TSAttributionController::authorTextForItem(author, post) : QString();
        captionAttributedString_ = TSAttributedText::attributedStringWithText(caption, profileBarFont(1),
            translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::secondaryTextColor());
        captionAttributedString_->setLineBreakMode(platform::LineBreakMode::CharWrap);
    }
    return captionAttributedString_;
}

// This text is not cached as the others are: it is relative to the present moment, so each layout
// asks for it afresh.
QString TSAttributionProfileBar::timestampText() const
{
    auto author = authorItem();
    return author
        ? TSDateFormatter::sharedDateFormatter()->singleLetterRelativeStringFromDate(author->postedDate())
        : QString();
}

QString TSAttributionProfileBar::alsoSharedByText() const
{
    // The sharers' list leaves out the displayed author, who is added here: three further sharers
    // read as 4.
    return platform::format(
        TSNanoLocString("SHARED_BY_N_OF_YOUR_FRIENDS"), std::int32_t(alsoSharedByItems().size() + 1));
}

// --- Measuring ---

platform::Rect TSAttributionProfileBar::contentFrame() const
{
    // The area inside the insets, in the bar's own coordinates. Bounds of 320 by 80 with insets of
    // 12 all round give origin (12, 12) and size 296 by 56. Nothing is clamped, so bounds smaller
    // than the insets give a negative size.
    const platform::Rect b = bounds();
    return platform::Rect(b.origin.x + insets_.left, b.origin.y + insets_.top,
        b.size.width - insets_.left - insets_.right, b.size.height - insets_.top - insets_.bottom);
}

// Repeats the layout's column arithmetic without touching a view. The argument top is the height
// used by the lines above, counted from the top of the text column and without insets.
float TSAttributionProfileBar::captionHeightForWidth(float width, float top) const
{
    float left = insets_.left;
    if (shouldShowAuthorAvatarView())
        left += kAuthorAvatarWidthAndHeight + kAuthorAvatarViewRightMargin;
    float right = width - insets_.right;
    // The button's maximum size stands in for its real one, because measuring may come before
    // layout has made the button. If that size were 80 by 30, a caption starting at 20 would be
    // narrowed by 80 and the margin, and one starting at 40 would get the full width.
    const platform::Size follow = TSNanoAttributionParts::followButtonMaxSize();
    if (shouldShowFollowButton() && top <= follow.height)
        right -= follow.width + kRightItemLeftMargin;
    // The width is held at zero or above for very narrow bars. The height is unlimited, so the
    // line limit alone cuts the text.
    return TSLabel::sizeWithAttributedString(captionAttributedString().get(), nullptr,
        platform::Size(std::max(0.f, right - left), FLT_MAX), kMaxNumberOfLines, true)
        .height;
}

// Adds up the heights of what the rules show and returns the width as given. The text column comes
// first, because the avatar stands beside it and has to be compared with that column alone.
platform::Size TSAttributionProfileBar::sizeThatFits(platform::Size size) const
{
    const float w = size.width;
    float h = 0;
    // The margin owed by the last line, added only when another line follows. A title of 20 and a
    // subtitle of 18 give 38 plus kTitleBottomMargin, and the margin after the subtitle is not
    // spent if nothing comes below.
    float pending = 0;
    if (shouldShowTitleLabel()) {
        h = titleAttributedString()->calculatedLineHeight();
        pending = kTitleBottomMargin;
    }
    if (shouldShowSubtitleLabel()) {
        h += pending + subtitleAttributedString()->calculatedLineHeight();
        pending = kSmallMargin;
    }
    if (shouldShowCaptionLabel()) {
        h += pending + captionHeightForWidth(w, h);
        pending = kSmallMargin;
    }
    if (shouldShowSocialButtonsView() && socialButtonsView_)
        h += pending + TSNanoMiniSocialButtons::kTinyRowHeight + kSmallMargin;
    // The taller of avatar and text column counts. This must stay before the activity and retweet
    // lines, which sit above the avatar and add to either.
    if (shouldShowAuthorAvatarView())
        h = std::max(h, kAuthorAvatarWidthAndHeight);
    // The activity text runs over the full content width, since it is placed before the avatar
    // indents the column.
    if (shouldShowActivityLabel()) {
        const float a = std::max(0.f, w - insets_.right - insets_.left);
        h += TSLabel::sizeWithAttributedString(
            activityAttributedString().get(), nullptr, platform::Size(a, FLT_MAX), kMaxNumberOfLines, true)
                 .height;
        if (shouldShowActivityCaptionLabel())
            h += TSLabel::sizeWithAttributedString(activityCaptionAttributedString().get(), nullptr,
                     platform::Size(a, FLT_MAX), kMaxNumberOfLines, true)
                     .height
                + kActivityCaptionLabelTopMargin;
        h += TSNanoHairlineHeight() + 2 * kDividerMargin;
    }
    if (shouldShowRetweetLabel())
        h += retweetAttributedString()->calculatedLineHeight() + kRetweetBottomMargin;
    // In this mode title, subtitle and caption are hidden, so the height is the avatar row plus
    // one line for the count.
    if (shouldShowAlsoPostedByViews())
        h += profileBarFont(1)->lineHeight();
    if (shouldShowDividerLine())
        h += TSNanoHairlineHeight() + kDividerMargin;
    // A bar with nothing to show has height zero and not the sum of its insets, so it leaves no
    // gap in the item.
    if (h > 0)
        h += insets_.top + insets_.bottom;
    return platform::Size(w, h);
}

// --- Layout ---

std::shared_ptr<TSLabel> TSAttributionProfileBar::makeLabel(std::uint32_t lines)
{
    // The label becomes a subview at once, and the caller keeps it in a member so that later
    // layouts find it and do not add another.
    auto label = std::make_shared<TSLabel>();
    label->setMaxNumberOfLines(lines);
    addSubview(label);
    return label;
}

void TSAttributionProfileBar::applyLabelBackground(platform::View* label) const
{
    // Opaque drawing promises that the view fills its bounds, so the flag must change together
    // with the background: clear and not opaque over a picture, solid and opaque elsewhere.
    label->setBackgroundColor(translucent_ ? platform::Color::clear() : backgroundColor());
    label->setOpaque(!translucent_);
}

// Works from top to bottom with three cursors: x is the left edge of the text column, y the top of
// the next line and rt the right edge still free on the present line. A block moves them only when
// its part shows, so the order of the blocks fixes the positions.
void TSAttributionProfileBar::layoutSubviews()
{
    TSView::layoutSubviews();
    const platform::Rect c = contentFrame();
    float x = c.origin.x;
    float y = c.origin.y;
    float rt = c.maxX();
    const float hairline = TSNanoHairlineHeight();
    const platform::Color background = backgroundColor();

    // Activity text, its caption and the hairline under them.
    const bool activity = shouldShowActivityLabel();
    if (activity && !activityLabel_)
        activityLabel_ = makeLabel(kMaxNumberOfLines);
    const bool activityCaption = shouldShowActivityCaptionLabel();
    if (activityLabel_) {
        if (activity) {
            activityLabel_->setMaxNumberOfLines(kMaxNumberOfLines);
            activityLabel_->setAttributedString(activityAttributedString());
            applyLabelBackground(activityLabel_.get());
            setFrameOrigin(activityLabel_.get(), platform::Point(x, y));
            sizeToFitInWidth(activityLabel_.get(), rt - x);
            // The gap depends on what comes next, the caption or the hairline. Each of them starts
            // at y without adding a margin of its own.
            y = activityLabel_->frame().maxY()
                + (activityCaption ? kActivityCaptionLabelTopMargin : kDividerMargin);
        }
        activityLabel_->setHidden(!activity);
    }
    if (activityCaption && !activityCaptionLabel_)
        activityCaptionLabel_ = makeLabel(kMaxNumberOfLines);
    if (activityCaptionLabel_) {
        if (activityCaption) {
            activityCaptionLabel_->setAttributedString(activityCaptionAttributedString());
            applyLabelBackground(activityCaptionLabel_.get());
            setFrameOrigin(activityCaptionLabel_.get(), platform::Point(x, y));
            sizeToFitInWidth(activityCaptionLabel_.get(), rt - x);
            y = activityCaptionLabel_->frame().maxY() + kDividerMargin;
        }
        activityCaptionLabel_->setHidden(!activityCaption);
    }
    if (activity && !activityDividerLine_) {
        activityDividerLine_ = platform::View::create();
        addSubview(activityDividerLine_);
    }
    if (activityDividerLine_) {
        if (activity) {
            activityDividerLine_->setBackgroundColor(dividerLineColor());
            activityDividerLine_->setFrame(platform::Rect(x, y, c.size.width, hairline));
            y = activityDividerLine_->frame().maxY() + kDividerMargin;
        }
        activityDividerLine_->setHidden(!activity);
    }

    // The "retweeted" line.
    const bool retweet = shouldShowRetweetLabel();
    if (retweet && !retweetLabel_)
        retweetLabel_ = makeLabel(1);
    if (retweetLabel_) {
        if (retweet) {
            retweetLabel_->setBackgroundColor(background);
            retweetLabel_->setAttributedString(retweetAttributedString());
            setFrameOrigin(retweetLabel_.get(), platform::Point(x, y));
            sizeToFitInWidth(retweetLabel_.get(), rt - x);
            y = retweetLabel_->frame().maxY() + kRetweetBottomMargin;
        }
        retweetLabel_->setHidden(!retweet);
    }

    // The author's avatar; the text column starts level with its top.
    const float s = kAuthorAvatarWidthAndHeight;
    const bool avatar = shouldShowAuthorAvatarView();
    if (avatar && !authorAvatarView_) {
        authorAvatarView_ = std::make_shared<TSAvatarView>();
        authorAvatarView_->setHitOutsets(platform::EdgeInsets(10, 10, 10, 10));
        addSubview(authorAvatarView_);
    }
    if (authorAvatarView_) {
        if (avatar) {
            authorAvatarView_->setImage(authorAvatarImage());
            authorAvatarView_->setFrame(platform::Rect(x, y, s, s));
            // Only x moves on. Leaving y alone is what puts the name beside the avatar and not
            // under it.
            x = authorAvatarView_->frame().maxX() + kAuthorAvatarViewRightMargin;
        }
        authorAvatarView_->setHidden(!avatar);
    }

    // The sharers' avatars in a row, as many as fit, and the line counting them.
    const bool sharedBy = shouldShowAlsoPostedByViews();
    std::size_t used = 0;
    if (sharedBy) {
        // Without an author avatar an empty rectangle 8 to the left takes its place. For content
        // starting at 12 it lies at 4 with no width, so the cursor begins at 4 + 0 + 8 = 12, flush
        // with the content.
        const platform::Rect author
            = authorAvatarView_ ? authorAvatarView_->frame() : platform::Rect(c.origin.x - 8, y, 0, s);
        float cursor = author.maxX() + 8;
        const auto& sharers = alsoSharedByItems();
        for (std::size_t i = 0; i < sharers.size(); ++i) {
            // Avatar views are kept between layouts, and one is added only when the row needs more
            // than it has ever used.
            if (i == alsoSharedByAuthorViews_.size()) {
                auto view = std::make_shared<TSAvatarView>();
                // The touch margin is narrower at the sides because neighbouring avatars stand
                // only 8 apart.
                view->setHitOutsets(platform::EdgeInsets(10, 5, 10, 5));
                addSubview(view);
                alsoSharedByAuthorViews_.push_back(view);
            }
            const auto& view = alsoSharedByAuthorViews_[i];
            // The context ties the reused view to its present sharer.
            // authoredItemToDisplayForTapOnSubview() reads it to find whose avatar was tapped.
            view->setContext(sharers[i]);
            view->setImage(sharers[i]->authorImage());
            view->setHidden(false);
            view->setFrame(platform::Rect(cursor, author.origin.y, s, s));
            cursor = view->frame().maxX() + 8;
            used = i + 1;
            // Tested after placing, so the first sharer appears even in a narrow bar. If s were
            // 30, the cursor 50 and the right edge 120, avatars would go to 50 and 88. The next
            // would start at 126 and end past the edge, so two are used.
            if (cursor + s > c.maxX())
                break;
        }
        y = author.maxY();
    }
    // Views left over from an item with more sharers are hidden, and when the row is off used is 0
    // and all of them go.
    for (std::size_t i = used; i < alsoSharedByAuthorViews_.size(); ++i)
        alsoSharedByAuthorViews_[i]->setHidden(true);
    if (sharedBy && !alsoSharedByLabel_) {
        alsoSharedByLabel_ = std::make_shared<platform::Label>();
        alsoSharedByLabel_->setNumberOfLines(1);
        addSubview(alsoSharedByLabel_);
    }
    if (alsoSharedByLabel_) {
        if (sharedBy) {
            alsoSharedByLabel_->setText(alsoSharedByText());
            alsoSharedByLabel_->setFont(profileBarFont(1));
            alsoSharedByLabel_->setTextColor(secondaryColor());
            alsoSharedByLabel_->setBackgroundColor(background);
            const float left = authorAvatarView_ ? authorAvatarView_->frame().origin.x : c.origin.x;
            setFrameOrigin(alsoSharedByLabel_.get(), platform::Point(left, y));
            sizeToFitInWidth(alsoSharedByLabel_.get(), c.maxX() - left);
            y = alsoSharedByLabel_->frame().maxY();
        }
        alsoSharedByLabel_->setHidden(!sharedBy);
    }

    // The show rules of the rest, asked once.
    const bool follow = shouldShowFollowButton();
    const bool timestamp = shouldShowTimestampLabel();
    const bool title = shouldShowTitleLabel();
    const bool subtitle = shouldShowSubtitleLabel();
    const bool caption = shouldShowCaptionLabel();
    const bool social = shouldShowSocialButtonsView();
    const bool divider = shouldShowDividerLine();

    // Stays 0 without a follow button, so afterLine() gives the full width back after the first
    // line.
    float followBottom = 0;
    if (follow && !followButton_) {
        followButton_ = TSNanoAttributionParts::makeFollowButton();
        // The factory may return null, so the code below tests the pointer and not just the show
        // rule.
        if (followButton_) {
            followButton_->setFollowButtonDelegate(
                std::static_pointer_cast<TSNanoFollowButtonDelegate>(sharedFrom(this)));
            addSubview(followButton_);
        }
    }
    if (followButton_) {
        if (follow) {
            // Section and size are taken anew at each layout, because the kept button may now
            // belong to another author.
            followButton_->setSection(followButtonSectionToFollow());
            const platform::Size size = followButton_->sizeThatFits(c.size);
            rt -= size.width;
            followButton_->setFrame(platform::Rect(rt, y, size.width, size.height));
            // Whatever follows on this line ends left of the button. The timestamp and the service
            // icon move rt in the same way, so they line up from right to left.
            rt = followButton_->frame().origin.x - kRightItemLeftMargin;
            followBottom = std::max(followButton_->frame().maxY(), 0.f);
        }
        followButton_->setHidden(!follow);
    }

    if (timestamp && !timestampLabel_) {
        timestampLabel_ = std::make_shared<platform::Label>();
        timestampLabel_->setNumberOfLines(1);
        addSubview(timestampLabel_);
    }
    if (timestampLabel_) {
        if (timestamp) {
            timestampLabel_->setText(timestampText());
            timestampLabel_->setFont(profileBarFont(1));
            timestampLabel_->setTextColor(
                translucent_ ? TSColorPalette::whiteTextColor() : TSColorPalette::secondaryTextColor());
            applyLabelBackground(timestampLabel_.get());
            timestampLabel_->sizeToFit();
            setRightEdge(timestampLabel_.get(), rt);
            setFrameOriginY(timestampLabel_.get(), y);
            rt = timestampLabel_->frame().origin.x - kRightItemLeftMargin;
        }
        timestampLabel_->setHidden(!timestamp);
    }

    const bool service = shouldShowServiceImage();
    if (service && !serviceImageView_) {
        serviceImageView_ = std::make_shared<TSImageView>();
        serviceImageView_->setContentMode(platform::ViewContentMode::ScaleAspectFill);
        addSubview(serviceImageView_);
    }
    if (serviceImageView_) {
        if (service) {
            serviceImageView_->setImage(serviceImage());
            serviceImageView_->setFrame(platform::Rect(
                rt - kServiceImageWidthHeight, y, kServiceImageWidthHeight, kServiceImageWidthHeight));
            // Both start at the same y but differ in height, so the icon is centred on the text
            // when there is one.
            if (timestamp)
                centerVerticallyWith(serviceImageView_.get(), timestampLabel_.get());
            rt = serviceImageView_->frame().origin.x - kRightItemLeftMargin;
        }
        serviceImageView_->setHidden(!service);
    }

    // The text column: name, subtitle, caption; below the follow button the lines take the full width.
    auto afterLine = [&](float bottom, float margin) {
        // Frees the right side once the next line starts below the follow button. With the button
        // ending at 42, a next line at 34 stays narrow and one at 50 reaches the content's right
        // edge.
        y = bottom + margin;
        if (y > followBottom)
            rt = c.maxX();
    };
    if (title && !titleLabel_)
        titleLabel_ = makeLabel(1);
    if (titleLabel_) {
        if (title) {
            titleLabel_->setAttributedString(titleAttributedString());
            applyLabelBackground(titleLabel_.get());
            setFrameOrigin(titleLabel_.get(), platform::Point(x, y));
            sizeToFitInWidth(titleLabel_.get(), rt - x);
            afterLine(titleLabel_->frame().maxY(), kTitleBottomMargin);
        }
        titleLabel_->setHidden(!title);
    }
    if (subtitle && !subtitleLabel_)
        subtitleLabel_ = makeLabel(1);
    if (subtitleLabel_) {
        if (subtitle) {
            subtitleLabel_->setAttributedString(subtitleAttributedString());
            applyLabelBackground(subtitleLabel_.get());
            setFrameOrigin(subtitleLabel_.get(), platform::Point(x, y));
            sizeToFitInWidth(subtitleLabel_.get(), rt - x);
            afterLine(subtitleLabel_->frame().maxY(), kSmallMargin);
        }
        subtitleLabel_->setHidden(!subtitle);
    }
    if (caption && !captionLabel_)
        captionLabel_ = makeLabel(kMaxNumberOfLines);
    if (captionLabel_) {
        if (caption) {
            captionLabel_->setAttributedString(captionAttributedString());
            applyLabelBackground(captionLabel_.get());
            setFrameOrigin(captionLabel_.get(), platform::Point(x, y));
            sizeToFitInWidth(captionLabel_.get(), rt - x);
            afterLine(captionLabel_->frame().maxY(), kSmallMargin);
        }
        // The caption is switched by alpha where the other labels use the hidden flag, so code
        // that asks whether it shows must look at the alpha.
        captionLabel_->setAlpha(caption ? 1 : 0);
    }
    if (social && !socialButtonsView_) {
        socialButtonsView_ = TSNanoAttributionParts::makeMiniSocialButtons(
            *this, std::static_pointer_cast<TSNanoMiniSocialButtonsDelegate>(sharedFrom(this)));
        if (socialButtonsView_)
            socialButtonsView_->setUseTinyButtons(true);
    }
    if (socialButtonsView_) {
        if (social) {
            socialButtonsView_->setButtonStyle(translucent_ ? 0 : 2);
            socialButtonsView_->setBackgroundColor(background);
            // Set at each layout, so the kept row follows a change of the displayed author.
            socialButtonsView_->setItem(authorItem());
            setFrameOrigin(socialButtonsView_.get(), platform::Point(x, y + kSmallMargin));
            const float w = rt - x;
            sizeToFitInWidth(socialButtonsView_.get(), w);
            // Fitting finds the height but may also shrink the width, so the row is stretched back
            // over the whole column.
            setFrameWidth(socialButtonsView_.get(), w);
            y = socialButtonsView_->frame().maxY();
        }
        socialButtonsView_->setHidden(!social);
    }

    // A lone name line: the items at its right sit level with it.
    if (title && !subtitle && !caption && !(social && socialButtonsView_)) {
        for (platform::View* v : { static_cast<platform::View*>(followButton_.get()),
                 static_cast<platform::View*>(serviceImageView_.get()),
                 static_cast<platform::View*>(timestampLabel_.get()) })
            if (v && !v->isHidden())
                centerVerticallyWith(v, titleLabel_.get());
    }

    // A text column shorter than the avatar is centred against it.
    if (avatar && authorAvatarView_ && authorAvatarView_->frame().maxY() > y) {
        // Half the free height, rounded up to a whole number: an avatar ending at 52 and a column
        // ending at 45 give 3.5, hence 4. In the sharers' mode y already lies at or below the
        // avatar's bottom, so nothing moves.
        const float d = float(std::ceil((double(authorAvatarView_->frame().maxY()) - double(y)) / 2.0));
        for (platform::View* v : { static_cast<platform::View*>(titleLabel_.get()),
                 static_cast<platform::View*>(subtitleLabel_.get()),
                 static_cast<platform::View*>(captionLabel_.get()),
                 static_cast<platform::View*>(socialButtonsView_.get()),
                 static_cast<platform::View*>(followButton_.get()),
                 static_cast<platform::View*>(serviceImageView_.get()),
                 static_cast<platform::View*>(timestampLabel_.get()) })
            if (v)
                setFrameOriginY(v, frameOriginY(v) + d);
    }

    if (divider && !dividerLine_) {
        dividerLine_ = platform::View::create();
        addSubview(dividerLine_);
    }
    if (dividerLine_) {
        if (divider) {
            dividerLine_->setBackgroundColor(dividerLineColor());
            // The line goes below whichever ends lower, the text or the avatar. The shift above
            // does not change y, so the avatar's edge has to be considered separately.
            const float avatarBottom = authorAvatarView_ ? authorAvatarView_->frame().maxY() : 0;
            dividerLine_->setFrame(platform::Rect(c.origin.x,
                std::max(y + kDividerMargin, avatarBottom + kDividerMargin), kDividerLineWidth, hairline));
        }
        dividerLine_->setHidden(!divider);
    }
}

// --- Taps ---

std::shared_ptr<TSItem> TSAttributionProfileBar::authoredItemToDisplayForTapOnSubview(
    platform::View* view) const
{
    // A tap outside every view arrives here as null and names nobody, which sends handleTap() on
    // to its second choice.
    if (!view)
        return nullptr;
    // The test takes in views nested inside the avatar, because the hit test returns the deepest
    // one.
    if (authorAvatarView_ && view->isDescendantOfView(authorAvatarView_.get()) && authorItem())
        return authorItem();
    for (const auto& sharer : alsoSharedByAuthorViews_)
        if (view->isDescendantOfView(sharer.get()))
            return std::dynamic_pointer_cast<TSItem>(sharer->context());
    return nullptr;
}

// Tries the avatars first and otherwise asks for the social card, so one tap leads to at most one
// delegate call.
void TSAttributionProfileBar::handleTap(platform::Point location)
{
    // Holds the bar for the length of the call, since the delegate may drop the last other
    // reference to it while responding.
    auto self = sharedFrom(this);
    auto delegate = delegate_.lock();
    if (!delegate)
        return;
    platform::View* hit = hitTest(location, nullptr);
    if (auto author = authoredItemToDisplayForTapOnSubview(hit)) {
        // The delegate gets the avatar view itself, found by walking up from the view that was
        // hit.
        delegate->attributionProfileBarDidTapAuthorView(
            *this, nearestAncestorViewOfClass<TSAvatarView>(hit), author);
        return;
    }
    auto author = authorItem();
    // A status update qualifies by its kind, any other item needs a social ID. For the rest the
    // tap does nothing.
    if (author && (profileBarIsStatusUpdate(author) || !author->tessarySocialID().isEmpty()))
        delegate->attributionProfileBarDidTapToShowSocialCardForItem(*this, author);
}

void TSAttributionProfileBar::miniSocialButtonsCommentButtonTapped(TSNanoMiniSocialButtons&, TSButton* button)
{
    // Keeps the bar alive while the delegate responds, as in handleTap(). The item comes from the
    // tapped button and not from the bar's cached author.
    auto self = sharedFrom(this);
    if (auto delegate = delegate_.lock())
        delegate->attributionProfileBarDidTapToShowSocialCardForItem(*this, itemOfMiniSocialButton(button));
}

void TSAttributionProfileBar::followButtonNeedsRelayout(TSNanoFollowButton&)
{
    // The weak reference lets the bar go away before the block runs, in which case nothing is laid
    // out. Laying out inside the block is what makes the new frames animate.
    platform::View::animate(0.2, [weak = weakFrom(this)] {
        if (auto self = weak.lock())
            forceLayoutImmediately(self.get());
    });
}
