/*
 * Shows who stands behind an item: avatar, name, magazine line, text, and pick, follow and more
 * buttons, above a hairline divider. setItem resolves the item whose author is shown and
 * subscribes to changes; the shouldShow methods then decide from that author item, the feed and
 * the display flags which parts appear. sizeThatFits and layoutSubviews rely on the same
 * shouldShow methods and text builders, so a part that takes height has to be handled in both.
 * Subviews are made when first needed and hidden when not. Button taps leave the view as actions
 * on the responder chain.
 */
#include "TSNanoPrimarySourceView.h"

#include "TSNanoAttributionParts.h"
#include "TSNanoMiniSocialButtons.h"
#include "TSNanoTimelineStyle.h"

#include "foundation/GeometryUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSRootActions.h"
#include "foundation/Trampolines.h"
#include "foundation/ViewUtility.h"
#include "items/TSAttributionController.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAlbum.h"
#include "model/TSComment.h"
#include "model/TSFeed.h"
#include "model/TSImageReference.h"
#include "model/TSItem.h"
#include "model/TSPicture.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSServiceCatalogue.h"
#include "model/TSServiceDescription.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/layers/Layer.h"
#include "platform/ui/Label.h"
#include "profiles/TSAuthorActionController.h"
#include "ui/TSButton.h"
#include "user/TSSocialController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Each of these actions is used twice, for the handler registered in the constructor and for
// addTarget in layoutSubviews; the two meet through the shared constant.
constexpr platform::ControlAction kPrimarySourcePickTapped { "pickButtonTapped:" };
constexpr platform::ControlAction kPrimarySourceFollowTapped { "followButtonTapped:" };
constexpr platform::ControlAction kPrimarySourceMoreTapped { "moreButtonTapped:" };
constexpr float kPrimarySourceAvatarGap = 8;
constexpr float kPrimarySourceButtonGap = 20;
// The small buttons in the button colour (the system buttons' dark mask style).
constexpr std::uint32_t kPrimarySourceDarkStyle = 0;

// The texts built here share one size, textFontSize(), and differ only in weight: 2 for the
// author's name, 1 for the rest.
std::shared_ptr<const platform::Font> primarySourceFont(int weight)
{
    return defaultFontOfSize(textFontSize(), weight);
}

// True for a status update or a comment, where the item itself holds what somebody wrote. A null
// item casts to null and gives false, so callers can pass authorItem() unchecked.
bool primarySourceIsPersonsWords(const std::shared_ptr<TSItem>& item)
{
    return std::dynamic_pointer_cast<TSStatusUpdate>(item) || std::dynamic_pointer_cast<TSComment>(item);
}

// Empty for a null item as well as for one without a magazine link, so callers need to test only
// for an empty name.
QString primarySourceMagazineName(const std::shared_ptr<TSItem>& item)
{
    auto link = item ? item->magazineSectionLink() : nullptr;
    return link ? link->displayName() : QString();
}

// Two items by the same person on the same service: the same author identifier, else the same user
// name (any case).
bool isSameAuthor(const std::shared_ptr<TSItem>& a, const std::shared_ptr<TSItem>& b)
{
    if (!a || !b || a->serviceName() != b->serviceName())
        return false;
    // Two present identifiers settle the matter even when they differ; names count only if at
    // least one identifier is missing. So identifiers 7 and 8 under one user name are two people,
    // while 7 and an empty one with the names "Ann" and "ann" are the same person.
    if (!a->authorID().isEmpty() && !b->authorID().isEmpty())
        return a->authorID() == b->authorID();
    // Two empty names would compare equal, so a has to have one before the comparison means
    // anything.
    return !a->authorUsername().isEmpty()
        && a->authorUsername().compare(b->authorUsername(), Qt::CaseInsensitive) == 0;
}

} // namespace

TSNanoPrimarySourceView::TSNanoPrimarySourceView()
{
    // Pick starts at this view and carries the tapped button. Follow carries item_ instead, read
    // when the tap comes, so it is the item shown at that moment.
    handle(kPrimarySourcePickTapped,
        [this](platform::Control* sender) { ts_onResponderChain(this, kTSShowQuickPickUI, sender); });
    // These start past the view: the view's own follow answer is not the one meant.
    handle(kPrimarySourceFollowTapped,
        [this](platform::Control*) { ts_onResponderChain(nextResponder(), kTSFollowAuthorOfItem, item_); });
    handle(kPrimarySourceMoreTapped, [this](platform::Control* sender) {
        ts_onResponderChain(nextResponder(), kTSHumanoidButtonTapped, sender);
    });
}

TSNanoPrimarySourceView::~TSNanoPrimarySourceView() = default;

// Switches the view to another item. The comparison is by pointer, so passing the current item
// again keeps its observations, resolved author and followed state.
void TSNanoPrimarySourceView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    if (item == item_)
        return;
    // The old item's observations are dropped before the members change, because their handlers
    // read authorItem_ and authorFollowed_. Without this they would also pile up with each new
    // item.
    observations_.clear();
    item_ = item;
    authorItem_.reset();
    // With authorItem_ just reset, this call resolves the author item anew, using the feed_ held
    // at this moment. The handler then compares senders with that cached pointer.
    observeNanoSocialChanges(
        authorItem(),
        [this](const platform::Notification& n) {
            if (n.sender().get() == authorItem_.get() && miniSocialButtonsView_)
                miniSocialButtonsView_->setNeedsLayout();
        },
        observations_);
    // The new item starts as not followed here; the handler below raises the flag, and
    // shouldShowFollowButton reads it to drop the button.
    authorFollowed_ = false;
    // A follow of this author made anywhere (the author popover, another card) leaves nothing here
    // to offer: the button goes once the service took it.
    observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kTSSocialControllerDidFollowAuthorOfItemNotification, {}, [this](const platform::Notification& n) {
            const auto followed = n.userInfo()[kTSSocialControllerFollowedItemKey].objectAs<TSItem>();
            // A null followed item is turned down by isSameAuthor, and once the flag is up further
            // notifications cause no more layouts.
            if (authorFollowed_ || !isSameAuthor(followed, authorItem()))
                return;
            authorFollowed_ = true;
            setNeedsLayout();
            // Losing the follow button can remove the whole button row and so change what
            // sizeThatFits answers, which concerns the parent's layout too.
            if (auto* parent = superview())
                parent->setNeedsLayout();
        }));
}

// Resolves on first use, then caches, the item whose author, text and service are shown. The order
// is: a status update or comment itself, the attribution controller's choice if there is a feed,
// the album of a picture, and last the item itself. With an item set the result is therefore not
// null.
std::shared_ptr<TSItem> TSNanoPrimarySourceView::authorItem() const
{
    if (authorItem_ || !item_)
        return authorItem_;
    if (primarySourceIsPersonsWords(item_))
        authorItem_ = item_;
    else if (feed_)
        authorItem_ = TSAttributionController::displayedAuthorItemForItem(item_, *feed_, true);
    // Reached without a feed or when the controller gave null. A picture inside an album is
    // credited to the album; anything else stands for itself.
    if (!authorItem_) {
        auto picture = std::dynamic_pointer_cast<TSPicture>(item_);
        authorItem_
            = picture && picture->album() ? std::static_pointer_cast<TSItem>(picture->album()) : item_;
    }
    return authorItem_;
}

// --- What shows ---

std::shared_ptr<platform::Object> TSNanoPrimarySourceView::authorAvatarImage() const
{
    auto author = authorItem();
    if (!author)
        return nullptr;
    // Somebody's words carry the author's own picture on the item. Other author items fall back on
    // the image of the author's section, and on null without a section link.
    if (primarySourceIsPersonsWords(author))
        return author->authorImage();
    auto link = author->authorSectionLink();
    return link ? link->sectionImage() : nullptr;
}

std::shared_ptr<platform::Object> TSNanoPrimarySourceView::authorServiceImage() const
{
    auto author = authorItem();
    auto catalogue = TSServiceCatalogue::shared();
    auto service = author && catalogue ? catalogue->serviceWithId(author->serviceName()) : nullptr;
    // The 16 only chooses the icon; the name line draws it at a size taken from the font.
    return service ? service->serviceIconForSize(16) : nullptr;
}

bool TSNanoPrimarySourceView::shouldShowAuthorImageView() const
{
    // Somebody's words keep the avatar's place even without an image, while other items get an
    // avatar only when there is an image to put in it.
    return displayAuthorImage_ && (primarySourceIsPersonsWords(authorItem()) || authorAvatarImage());
}

bool TSNanoPrimarySourceView::shouldShowAuthorServiceImage() const
{
    return primarySourceIsPersonsWords(authorItem()) && authorServiceImage();
}

QString TSNanoPrimarySourceView::authorNameText() const
{
    auto author = authorItem();
    return author ? TSAttributionController::displayedAuthorNameForItem(author) : QString();
}

bool TSNanoPrimarySourceView::shouldShowAuthorNameLabel() const
{
    return displayAuthorName_ && !authorNameText().isEmpty();
}

bool TSNanoPrimarySourceView::shouldHyperlinkAuthorName() const
{
    auto author = authorItem();
    auto link = author ? author->authorSectionLink() : nullptr;
    // The name stays plain when its link leads to the section already open as feed_. Without a
    // feed there is nothing to compare, and a non-empty URL is enough.
    return link && !link->showSectionURLString().isEmpty()
        && (!feed_ || link->identifier() != feed_->identifier());
}

bool TSNanoPrimarySourceView::shouldShowAuthorMagazineNameInAuthorMagazineLabel() const
{
    auto author = authorItem();
    auto link = author ? author->magazineSectionLink() : nullptr;
    // As with the author's name, a magazine that is itself the open feed is left out, since the
    // line would only name the place the reader is in.
    return link && !link->displayName().isEmpty() && (!feed_ || link->identifier() != feed_->identifier());
}

bool TSNanoPrimarySourceView::shouldShowOriginalFlipAttributionInAuthorMagazineLabel() const
{
    auto author = authorItem();
    auto original = author ? author->originalFlipItem() : nullptr;
    // The original is credited only if it has a different author, belongs to the own service and
    // sits in a named magazine. Testing original first also covers author, because a non-null
    // original can only come from a non-null author.
    return original && original->authorID() != author->authorID()
        && original->serviceName() == TSAttributionController::kOwnServiceName
        && !primarySourceMagazineName(original).isEmpty();
}

bool TSNanoPrimarySourceView::shouldShowAuthorMagazineLabel() const
{
    // The magazine line belongs to the name above it, so hiding the name hides this line as well.
    return shouldShowAuthorNameLabel()
        && (shouldShowAuthorMagazineNameInAuthorMagazineLabel()
            || shouldShowOriginalFlipAttributionInAuthorMagazineLabel());
}

// The three button rules ask about item_ and not authorItem(), as item_ is what the buttons carry
// as context and what the follow action sends.
bool TSNanoPrimarySourceView::shouldShowPickButton() const
{
    return showsPrimarySourceMiniSocialButtons_ && !hidePickButton_ && item_ && item_->canFlip();
}

bool TSNanoPrimarySourceView::shouldShowFollowButton() const
{
    if (!showsPrimarySourceMiniSocialButtons_ || !item_ || authorFollowed_
        || !TSAuthorActionController::canFollowAuthorOfItem(item_))
        return false;
    // Being able to follow the author is not enough: the service of the author's section link, not
    // that of the item, has to be one of these two.
    auto link = item_->authorSectionLink();
    const QString service = link ? link->serviceName() : QString();
    return service == QLatin1String("twitter") || service == TSAttributionController::kOwnServiceName;
}

bool TSNanoPrimarySourceView::shouldShowMoreButton() const
{
    // The button opens nothing by itself, so it appears only if there is at least one action for
    // this item in this feed.
    return showsPrimarySourceMiniSocialButtons_ && item_
        && !TSAuthorActionController::humanoidActionIdentifiersForItem(item_, feed_).empty();
}

// --- Texts ---

std::shared_ptr<TSAttributedText> TSNanoPrimarySourceView::authorNameAttributedString() const
{
    // Built once and then reused. The result is null only while nothing is cached and the name is
    // not to be shown, so callers check shouldShowAuthorNameLabel first.
    if (authorNameAttributedString_ || !shouldShowAuthorNameLabel())
        return authorNameAttributedString_;
    auto text = TSAttributedText::attributedStringWithText(QString());
    const auto regular = primarySourceFont(1);
    const platform::Color secondary = TSColorPalette::secondaryTextColor();
    // shouldHyperlinkAuthorName has already established that the author and its section link
    // exist, which the call chain in this branch depends on.
    if (shouldHyperlinkAuthorName())
        text->appendString(authorNameText(), primarySourceFont(2), TSColorPalette::tessaryLinkColor(),
            authorItem()->authorSectionLink()->showSectionURLString());
    else
        text->appendString(authorNameText(), primarySourceFont(2), TSColorPalette::textColor());
    if (shouldShowAuthorServiceImage()) {
        // The icon is a square two points smaller than the font size: 12 points beside 14-point
        // text.
        const float side = textFontSize() - 2;
        text->appendImage(std::shared_ptr<const TSRemoteImage>(
                              std::dynamic_pointer_cast<TSRemoteImage>(authorServiceImage())),
            platform::Size(side, side), 4, 1);
    } else {
        // Without an icon, a space keeps the name apart from a date or visibility that follows.
        text->appendString(QStringLiteral(" "), regular, secondary);
    }
    if (displayDateLabel_)
        text->appendString(
            TSDateFormatter::sharedDateFormatter()->veryShortRelativeStringFromDate(item_->postedDate()),
            regular, secondary);
    auto social = item_->socialActionItem();
    const QString visibility = social ? social->visibilityDisplayName() : QString();
    // After a date the visibility needs the localized separator; with no date in front a space
    // does. An empty visibility name adds neither.
    if (displayVisibilityLabel_ && !visibility.isEmpty())
        text->appendString(
            (displayDateLabel_ ? TSNanoLocString("LIST_TAGS_SEPARATOR") : QStringLiteral(" ")) + visibility,
            regular, secondary);
    authorNameAttributedString_ = text;
    return text;
}

std::shared_ptr<TSAttributedText> TSNanoPrimarySourceView::authorMagazineAttributedString() const
{
    if (authorMagazineAttributedString_ || !shouldShowAuthorMagazineLabel())
        return authorMagazineAttributedString_;
    auto author = authorItem();
    // At least one of a and b is true here, as shouldShowAuthorMagazineLabel demands it, unless a
    // cached text was returned above. The last branch below therefore means b alone, where o is
    // filled.
    const bool a = shouldShowAuthorMagazineNameInAuthorMagazineLabel();
    const bool b = shouldShowOriginalFlipAttributionInAuthorMagazineLabel();
    const QString m = primarySourceMagazineName(author);
    const QString o = b ? primarySourceMagazineName(author->originalFlipItem()) : QString();
    QString content;
    if (a && b)
        content = platform::format(TSNanoLocString("IN_MAGAZINE_FROM_USER_FORMAT"), m, o);
    else if (a)
        content = platform::format(TSNanoLocString("IN_MAGAZINE_FORMAT"), m);
    else
        content = platform::format(TSNanoLocString("FROM_USER_FORMAT"), o);
    const auto font = primarySourceFont(1);
    auto text
        = TSAttributedText::attributedStringWithText(content, font, TSColorPalette::secondaryTextColor());
    const QString sectionID = feed_ && feed_->section() ? feed_->section()->identifier() : QString();
    // Turns one stretch of the finished text into a coloured link. The stretch stays plain if the
    // section is missing, if it is the section already open, or if the name is not found in the
    // localized text, where indexOf gives -1.
    auto link = [&](const std::shared_ptr<TSSectionLink>& section, qsizetype at, qsizetype length) {
        if (!section || at < 0 || length <= 0 || section->identifier() == sectionID)
            return;
        const platform::Range range(at, length);
        text->setValue(TSAttributedText::Value(section->showSectionURLString()), kTSURLAttributeName, range);
        text->setValue(
            TSAttributedText::Value(TSColorPalette::tessaryLinkColor()), kTSTextColorAttributeName, range);
        text->setValue(TSAttributedText::Value(font), kTSFontAttributeName, range);
    };
    if (a && !m.isEmpty())
        link(author->magazineSectionLink(), content.indexOf(m), m.size());
    // Searching from the end for the original and from the start for the magazine keeps the two
    // apart: if both are called "Travel", each occurrence gets its own link.
    if (b && !o.isEmpty())
        link(author->originalFlipItem()->magazineSectionLink(), content.lastIndexOf(o), o.size());
    authorMagazineAttributedString_ = text;
    return text;
}

std::shared_ptr<TSAttributedText> TSNanoPrimarySourceView::authorTextAttributedString() const
{
    if (authorTextAttributedString_)
        return authorTextAttributedString_;
    auto author = authorItem();
    if (!author)
        return nullptr;
    const auto font = primarySourceFont(1);
    if (auto status = std::dynamic_pointer_cast<TSStatusUpdate>(author))
        authorTextAttributedString_
            = std::dynamic_pointer_cast<TSAttributedText>(status->textAttributedStringWithFont(
                font, TSColorPalette::textColor(), TSColorPalette::tessaryLinkColor()));
    // Reached for everything but a status update, and for a status update that gave no usable
    // attributed text. A comment then shows its content, any other item its title.
    if (!authorTextAttributedString_) {
        const QString content
            = std::dynamic_pointer_cast<TSComment>(author) ? author->contentText() : author->contentTitle();
        authorTextAttributedString_
            = TSAttributedText::attributedStringWithText(content, font, TSColorPalette::textColor());
    }
    return authorTextAttributedString_;
}

float TSNanoPrimarySourceView::statusUpdateTextHeightForWidth(float width) const
{
    // A positive maxAllowedHeight_ wins over the flag: set to 120, the limit is 120 with or
    // without full text. At 0 the limit is 240 for the full text and 80 otherwise.
    const float limit = maxAllowedHeight_ > 0 ? maxAllowedHeight_ : showFullSourceText_ ? 240 : 80;
    auto text = authorTextAttributedString();
    if (!text || text->string().isEmpty())
        return 0;
    const float height = TSLabel::sizeWithAttributedString(text.get(), platform::Size(width, limit)).height;
    // The extra point goes only to text that has a height, so 20 becomes 21, while no text stays
    // at exactly 0, the value sizeThatFits tests for.
    return height > 0 ? height + 1 : 0;
}

QString TSNanoPrimarySourceView::accessibilityLabelText() const
{
    const QString name = shouldShowAuthorNameLabel() ? authorNameText() : QString();
    QString date;
    if (displayDateLabel_ && item_) {
        auto primary = item_->primarySourceItem();
        date = TSDateFormatter::sharedDateFormatter()->shortRelativeStringFromDate(
            (primary ? primary : item_)->postedDate());
    }
    auto text = authorTextAttributedString();
    // The words are read out only in full-text mode; otherwise the label holds just the name and
    // date.
    const QString words = showFullSourceText_ && text ? text->string() : QString();
    return platform::format("%@ %@. %@", name, date, words);
}

// --- Measuring and layout ---

platform::EdgeInsets TSNanoPrimarySourceView::contentInsets() const
{
    // The delegate is held weakly. If it is gone or answers with no insets, the defaults apply: 10
    // points above and below, 12 at each side. Its method takes a non-const view, hence the cast
    // in this const method.
    auto delegate = delegate_.lock();
    if (delegate)
        if (auto insets
            = delegate->contentInsetsForNanoPrimarySourceView(*const_cast<TSNanoPrimarySourceView*>(this)))
            return *insets;
    return platform::EdgeInsets(10, 12, 10, 12);
}

platform::Rect TSNanoPrimarySourceView::contentFrame() const
{
    const platform::EdgeInsets i = contentInsets();
    const platform::Rect b = fullContentFrame();
    // With the default insets, a full frame of 320 by 100 at the origin leaves 296 by 80 starting
    // at (12, 10).
    return platform::Rect(b.origin.x + i.left, b.origin.y + i.top, b.size.width - i.left - i.right,
        b.size.height - i.top - i.bottom);
}

platform::Size TSNanoPrimarySourceView::sizeThatFits(platform::Size size) const
{
    const platform::EdgeInsets i = contentInsets();
    float t = size.width - i.left - i.right;
    float image = 0;
    const bool avatar = shouldShowAuthorImageView();
    if (avatar) {
        // The text has to be measured in the width layoutSubviews will give it, that is beside the
        // avatar and its gap; in another width it could wrap into a different number of lines.
        t -= kAvatarSize + kPrimarySourceAvatarGap;
        image = kAvatarSize;
    }
    const float h = statusUpdateTextHeightForWidth(t);
    float m = h;
    // The builder cannot return null here, because the condition has just established that the
    // name is shown.
    if (shouldShowAuthorNameLabel())
        m += authorNameAttributedString()->calculatedLineHeight();
    if (shouldShowAuthorMagazineLabel())
        m += primarySourceFont(1)->lineHeight();
    // More and follow share one row, so its height counts once even when both show.
    if (shouldShowMoreButton() || shouldShowFollowButton())
        m += kMiniButtonRowHeight;
    // With no avatar, name or text the view takes no height at all, not even that of its insets.
    if (!avatar && !shouldShowAuthorNameLabel() && h == 0)
        return platform::Size(size.width, 0);
    // The avatar stands beside the text column, so the taller of the two counts and not their sum.
    // With the default insets and a lower avatar, a column of 50.2 points gives 70.2, rounded up
    // to 71.
    return platform::Size(size.width, std::ceil(i.top + i.bottom + std::max(image, m)));
}

std::shared_ptr<TSLabel> TSNanoPrimarySourceView::makeLabel()
{
    auto label = std::make_shared<TSLabel>();
    label->setBackgroundColor(backgroundColor());
    label->setUrlTapOutset(6);
    addSubview(label);
    return label;
}

// An empty mask name makes a button without an image, as the follow button needs, which gets a
// title instead.
std::shared_ptr<TSButton> TSNanoPrimarySourceView::makeButton(const QString& maskName, std::uint32_t style)
{
    auto button = std::make_shared<TSButton>();
    if (!maskName.isEmpty())
        button->setImageMaskName(maskName, style, false, backgroundColor());
    // The pick and more actions send only the button, so the item travels along as its context.
    button->setContext(item_);
    addSubview(button);
    return button;
}

void TSNanoPrimarySourceView::layoutSubviews()
{
    platform::View::layoutSubviews();
    const platform::Rect cf = contentFrame();
    float x = cf.origin.x;
    float y = cf.origin.y;
    // Three running marks place the parts: x moves right past the avatar, y down past each label
    // that shows, and right moves left past each button. A hidden part does not move its mark, so
    // the others close up over its place.
    float right = cf.maxX();

    const bool avatar = shouldShowAuthorImageView();
    if (avatar && !authorImageView_) {
        authorImageView_ = std::make_shared<TSAvatarView>();
        authorImageView_->setAutoresizingMask(
            platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleTopMargin);
        authorImageView_->setDelegate(std::static_pointer_cast<TSAvatarViewDelegate>(sharedFrom(this)));
        authorImageView_->setForceOpaqueBackground(true);
        authorImageView_->setBackgroundColor(backgroundColor());
        addSubview(authorImageView_);
    }
    if (authorImageView_) {
        if (avatar) {
            authorImageView_->setImage(authorAvatarImage());
            authorImageView_->setFrame(platform::Rect(x, y, kAvatarSize, kAvatarSize));
            x = authorImageView_->frame().maxX() + kPrimarySourceAvatarGap;
        }
        authorImageView_->setHidden(!avatar);
    }

    const bool pick = shouldShowPickButton();
    if (pick && !pickButton_) {
        pickButton_ = makeButton(QStringLiteral("icon-flip-mask.png"), kPrimarySourceDarkStyle);
        pickButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kPrimarySourcePickTapped,
            platform::ControlEventTouchUpInside);
        pickButton_->sizeToFit();
    }
    if (pickButton_) {
        if (pick) {
            // The button is raised 12 points above the content; with the default top inset of 10
            // it begins 2 points above the full content frame. pointInside goes by the subviews,
            // so it accepts points in that strip too.
            setFrameOrigin(pickButton_.get(),
                platform::Point(right - pickButton_->frame().size.width, cf.origin.y - 12));
            // The name line has to end 20 points before the button. The magazine line and the text
            // below do not use this mark and run to the full content width.
            right = pickButton_->frame().origin.x - kPrimarySourceButtonGap;
        }
        pickButton_->setHidden(!pick);
    }

    const bool name = shouldShowAuthorNameLabel();
    if (name && !authorNameLabel_) {
        authorNameLabel_ = makeLabel();
        authorNameLabel_->setShadowOffset(platform::Size(0, 1));
        authorNameLabel_->setShadowColor(platform::Color::white(1, 0.4f));
        authorNameLabel_->setMaxNumberOfLines(1);
    }
    if (authorNameLabel_) {
        if (name) {
            authorNameLabel_->setAttributedString(authorNameAttributedString());
            setFrameOrigin(authorNameLabel_.get(), platform::Point(x, y));
            sizeToFitInWidth(authorNameLabel_.get(), right - x);
            y = authorNameLabel_->frame().maxY();
        }
        authorNameLabel_->setHidden(!name);
    }

    const bool magazine = shouldShowAuthorMagazineLabel();
    if (magazine && !authorMagazineLabel_) {
        authorMagazineLabel_ = makeLabel();
        authorMagazineLabel_->setMaxNumberOfLines(1);
    }
    if (authorMagazineLabel_) {
        if (magazine) {
            authorMagazineLabel_->setAttributedString(authorMagazineAttributedString());
            setFrameOrigin(authorMagazineLabel_.get(), platform::Point(x, y));
            sizeToFitInWidth(authorMagazineLabel_.get(), cf.maxX() - x);
            y = authorMagazineLabel_->frame().maxY();
        }
        authorMagazineLabel_->setHidden(!magazine);
    }

    // Unlike the parts above, the text label is made in the first layout whatever the item and is
    // not hidden later; without text its height is simply 0.
    if (!authorTextLabel_)
        authorTextLabel_ = makeLabel();
    authorTextLabel_->setAttributedString(authorTextAttributedString());
    const float width = cf.maxX() - x;
    authorTextLabel_->setFrame(platform::Rect(x, y + 1, width, statusUpdateTextHeightForWidth(width)));
    // The button row hangs from the bottom of the text, so the text's frame has to be set before
    // this is read.
    const float below = authorTextLabel_->frame().maxY();

    // The mark goes back to the right edge for the lower row. More takes the outermost place, and
    // when it is absent follow moves there.
    right = cf.maxX();
    const bool more = shouldShowMoreButton();
    if (more && !moreButton_) {
        moreButton_ = makeButton(QStringLiteral("icon-humanoid-mask.png"), kPrimarySourceDarkStyle);
        moreButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)), kPrimarySourceMoreTapped,
            platform::ControlEventTouchUpInside);
        moreButton_->sizeToFit();
    }
    if (moreButton_) {
        if (more) {
            setRightEdge(moreButton_.get(), right);
            setFrameOriginY(moreButton_.get(), below);
            right = moreButton_->frame().origin.x - kPrimarySourceButtonGap;
        }
        moreButton_->setHidden(!more);
    }

    const bool follow = shouldShowFollowButton();
    if (follow && !followButton_) {
        followButton_ = makeButton(QString(), 0);
        followButton_->setTitle(TSNanoLocString("SOCIAL_BUTTON_FOLLOW"));
        followButton_->setTitleColor(TSColorPalette::tessaryLinkColor(), platform::ControlStateNormal);
        followButton_->setTitleColor(
            TSColorPalette::tessaryLinkBrightColor(), platform::ControlStateHighlighted);
        followButton_->titleLabel()->setFont(primarySourceFont(1));
        followButton_->layer()->setBorderWidth(1);
        followButton_->layer()->setBorderColor(TSColorPalette::tessaryLinkColor());
        followButton_->setTitleEdgeInsets(platform::EdgeInsets(0, 6, 0, 6));
        followButton_->addTarget(sharedFrom(static_cast<platform::Responder*>(this)),
            kPrimarySourceFollowTapped, platform::ControlEventTouchUpInside);
        followButton_->sizeToFit();
        // The fitted width is enlarged by the two title insets of 6 points, so 50 becomes 62 and
        // the title keeps clear of the border.
        setFrameWidth(followButton_.get(), followButton_->frame().size.width + 12);
    }
    if (followButton_) {
        if (follow) {
            setRightEdge(followButton_.get(), right);
            // Centres the button in its row: one that is 10 points lower than the row starts 5
            // points below the row's top, rounded to the screen grid.
            setFrameOriginY(followButton_.get(),
                below + TSRoundToScreenGrid((kMiniButtonRowHeight - followButton_->frame().size.height) / 2));
        }
        followButton_->setHidden(!follow);
    }

    if (!dividerView_) {
        dividerView_ = platform::View::create();
        dividerView_->setBackgroundColor(TSColorPalette::iPhoneDividerColor());
        addSubview(dividerView_);
    }
    const float hairline = TSNanoHairlineHeight();
    // The divider lies on the bottom edge of the full frame, outside the insets, but is only as
    // wide as the content. The x of 0 is provisional, since the centring below sets the real one.
    dividerView_->setFrame(
        platform::Rect(0, fullContentFrame().size.height - hairline, cf.size.width, hairline));
    centerHorizontally(dividerView_.get());
    dividerView_->setAlpha(displayDividerView_ ? 1 : 0);
    // Rebuilt with each layout, so the spoken label keeps up with the item and the display flags.
    setAccessibilityLabel(accessibilityLabelText());
}

void TSNanoPrimarySourceView::setBackgroundColor(const platform::Color& color)
{
    platform::View::setBackgroundColor(color);
    if (authorNameLabel_)
        authorNameLabel_->setBackgroundColor(color);
    if (authorImageView_)
        authorImageView_->setBackgroundColor(color);
}

// Only the visible subviews count as inside, so a tap in the empty space between them is not taken
// by this view. Each subview is asked in its own coordinates, hence the conversion.
bool TSNanoPrimarySourceView::pointInside(platform::Point point, const platform::Event* event) const
{
    for (const auto& subview : subviews())
        if (!subview->isHidden() && subview->pointInside(subview->convertPointFromView(point, this), event))
            return true;
    return false;
}

std::shared_ptr<TSItem> TSNanoPrimarySourceView::authoredItemToDisplayForTapOnSubview(
    const platform::View* view) const
{
    // A tap on the avatar or on anything inside it stands for the author item; elsewhere the
    // answer is null. The avatar may not exist yet, as layoutSubviews makes it only when one is to
    // show.
    if (view && authorImageView_ && view->isDescendantOfView(authorImageView_.get()))
        return authorItem();
    return nullptr;
}

void TSNanoPrimarySourceView::avatarViewDidShowImage(
    TSAvatarView&, const std::shared_ptr<platform::Image>&, bool)
{
    // An avatar image can arrive after the view was drawn, and a snapshot taken before that would
    // lack it.
    setNeedsSnapshot(this);
}
