/*
 * Shows who posted an item and who passed it on: avatar, name with date and visibility, magazine
 * line, the author's words, a reason, and a strip along the bottom for the flipper. Setting an
 * item drops the cached people and texts, resolves the people through the attribution rules and
 * the feed, then asks for layout. Measuring and layout ask the same shouldShow tests, so a changed
 * test affects both. Texts are built on first use and keep their colours, so a change of item or
 * style must clear them. Layout is skipped while the size is unchanged, so content changes go
 * through forceSetNeedsLayout.
 */
#include "TSNanoTimelineFooterView.h"

#include "TSNanoTimelineStyle.h"

#include "foundation/ColorUtility.h"
#include "foundation/SnapshotUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSStringManager.h"
#include "foundation/ViewUtility.h"
#include "layout/text/FontUtility.h"
#include "layout/text/TSAttributedText.h"
#include "layout/text/TSLabel.h"
#include "model/TSAttributionRules.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/ThreadCheck.h"
#include "platform/ui/Screen.h"
#include "ui/TSAvatarView.h"

#include <algorithm>
#include <cmath>

namespace {

// Side of the square avatar. With the gap below it takes 40 points from the text column, so a
// width of 320 leaves 280 for measuring the author's text.
constexpr float kNanoFooterAvatarSize = 32;
constexpr float kNanoFooterColumnGap = 8;

// The size is read from textFontSize() on each call. Weight 2 is used for the author's name and
// weight 1 for the other texts, and measuring must use the same weight as the text it stands for.
std::shared_ptr<const platform::Font> nanoFooterFont(int weight)
{
    return defaultFontOfSize(textFontSize(), weight);
}

// Gives an empty string for a null item or one without a magazine link, so callers can test for
// emptiness instead of checking both pointers.
QString nanoFooterMagazineName(const std::shared_ptr<TSItem>& item)
{
    auto link = item ? item->magazineSectionLink() : nullptr;
    return link ? link->displayName() : QString();
}

// Rekeys the ranges found in the text as int pairs of start and length, the form the attributed
// text takes. If two entries share a range, the later one replaces the earlier.
TSAttributedText::URLsForRanges nanoFooterLinks(
    const QString& text, const std::vector<std::shared_ptr<TSSectionLink>>& links)
{
    TSAttributedText::URLsForRanges result;
    for (const auto& [range, url] : TSItem::urlsForRangesInText(text, links))
        result[{ int(range.first), int(range.second) }] = url;
    return result;
}

// A null item counts as no status update, because the cast of a null pointer gives null; callers
// need no check of their own.
bool nanoFooterIsStatusUpdate(const std::shared_ptr<TSItem>& item)
{
    return std::dynamic_pointer_cast<TSStatusUpdate>(item) != nullptr;
}

} // namespace

TSNanoTimelineFooterView::TSNanoTimelineFooterView()
{
    // Limits how much of the author's text preferredHeightInSize asks room for: a screen 568
    // points high gives 2 lines, one of 480 gives 3. The label itself has no line limit and is
    // bounded by its frame.
    maxNumberOfLines_ = platform::Screen::mainScreen().bounds().size.height > 480 ? 2 : 3;
}

TSNanoTimelineFooterView::~TSNanoTimelineFooterView() = default;

// Main thread only. The order matters: old observations go first, and both cached people must be
// reset before observeSocialChanges, which resolves them again from the new item and from feed_ as
// it stands at that moment.
void TSNanoTimelineFooterView::setItem(const std::shared_ptr<TSItem>& item)
{
    TS_ASSERT_MAIN_THREAD();
    // Compares pointers, so setting the same object again does nothing, even if its contents have
    // changed.
    if (item == item_)
        return;
    observations_.clear();
    item_ = item;
    authorItem_.reset();
    flippedByItem_.reset();
    clearCachedAttributedStrings();
    observeSocialChanges();
    forceSetNeedsLayout();
}

// Watches the displayed author and the flipper, not item_ as such. If both are one object it is
// registered twice; the pending flag in deferredForceRelayoutAndResnapshot still merges the two
// callbacks into one relayout.
void TSNanoTimelineFooterView::observeSocialChanges()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& watched : { authorItem(), flippedByItem() }) {
        if (!watched)
            continue;
        for (const QString& name : { kTSSocialActivityCountDidChangeNotification,
                 kTSSocialActionPerformedNotification, kTSSocialActionRemovedNotification })
            observations_.push_back(center.addObserver(name, watched, [this](const platform::Notification&) {
                // Of the cached texts, just the flipper's line is rebuilt after a social change;
                // the others stay as they are through the relayout.
                flippedByAuthorAttributedString_.reset();
                deferredForceRelayoutAndResnapshot();
            }));
    }
}

void TSNanoTimelineFooterView::deferredForceRelayoutAndResnapshot()
{
    // A burst of changes is one relayout, on the next turn of the run loop.
    if (relayoutPending_)
        return;
    relayoutPending_ = true;
    // The block holds a weak reference, so a footer released before the next turn is not kept
    // alive or touched.
    platform::DispatchQueue::main()->after(0, [weak = weakFrom(this)] {
        auto self = weak.lock();
        if (!self)
            return;
        // Cleared before the layout runs, so a change that arrives during the layout or the
        // snapshot can schedule another pass instead of being swallowed.
        self->relayoutPending_ = false;
        // Layout must be complete before the snapshot is requested, or the picture would show the
        // old texts. The forced reset of the remembered size is needed because the footer's size
        // usually has not changed here.
        self->forceSetNeedsLayout();
        forceLayoutImmediately(self.get());
        setNeedsSnapshotImmediately(self.get());
    });
}

void TSNanoTimelineFooterView::setFullBleedBackgroundImageStyle(bool on)
{
    if (on == fullBleedBackgroundImageStyle_)
        return;
    // Text and link colours are baked into the cached strings, so they have to be dropped when the
    // style flips; a relayout alone would reuse the old colours.
    fullBleedBackgroundImageStyle_ = on;
    clearCachedAttributedStrings();
    forceSetNeedsLayout();
}

// Drops the texts but not authorItem_ or flippedByItem_. A change of people needs those reset too,
// as setItem does.
void TSNanoTimelineFooterView::clearCachedAttributedStrings()
{
    authorNameAttributedString_.reset();
    authorMagazineAttributedString_.reset();
    authorTextAttributedString_.reset();
    reasonAttributedString_.reset();
    flippedByAuthorAttributedString_.reset();
}

// A zero remembered size differs from any real one, which gets the next layoutSubviews past its
// early return. While the bounds are themselves zero the pass is still skipped, and runs once a
// real size is set.
void TSNanoTimelineFooterView::forceSetNeedsLayout()
{
    lastLayoutSize_ = platform::Size();
    setNeedsLayout();
}

// --- Whom the footer names ---

std::shared_ptr<TSItem> TSNanoTimelineFooterView::sourceItem() const
{
    // Falls back to the item itself when it has no primary source, so the result is null only when
    // there is no item.
    if (!item_)
        return nullptr;
    auto primary = item_->primarySourceItem();
    return primary ? primary : item_;
}

// Resolved once and kept until setItem resets it. The rules are asked when both they and a feed
// exist; otherwise, or if they name nobody, the item stands for its own author. The result is
// therefore non-null whenever an item is set.
std::shared_ptr<TSItem> TSNanoTimelineFooterView::authorItem() const
{
    if (authorItem_ || !item_)
        return authorItem_;
    auto rules = TSAttributionRules::shared();
    if (rules && feed_)
        authorItem_ = rules->displayedAuthorItemForItem(item_, *feed_, false);
    if (!authorItem_)
        authorItem_ = item_;
    return authorItem_;
}

// Unlike authorItem, this has no fallback: null means nobody is named as flipper, and the strip
// stays away. A null answer is not remembered, so the rules are asked again on the next call.
std::shared_ptr<TSItem> TSNanoTimelineFooterView::flippedByItem() const
{
    if (flippedByItem_ || !item_)
        return flippedByItem_;
    auto rules = TSAttributionRules::shared();
    if (rules && feed_)
        flippedByItem_ = rules->displayedFlippedByItemForItem(item_, *feed_);
    return flippedByItem_;
}

// --- What shows ---

QString TSNanoTimelineFooterView::authorNameText() const
{
    auto author = authorItem();
    if (!author)
        return QString();
    auto rules = TSAttributionRules::shared();
    return rules ? rules->displayedAuthorNameForItem(author) : author->authorDisplayName();
}

bool TSNanoTimelineFooterView::shouldShowAuthorName() const
{
    return !authorNameText().isEmpty();
}

// The item decides whether a date shows, while the date itself is taken from sourceItem() when the
// text is built.
bool TSNanoTimelineFooterView::shouldShowDate() const
{
    return item_ && !item_->hideTimelineDate();
}

bool TSNanoTimelineFooterView::shouldShowVisibility() const
{
    auto source = sourceItem();
    return source && !source->visibilityDisplayName().isEmpty();
}

// One label carries name, date and visibility, so any of the three is enough to show it; a date
// can appear without a name.
bool TSNanoTimelineFooterView::shouldShowAuthorAttributedString() const
{
    return shouldShowAuthorName() || shouldShowDate() || shouldShowVisibility();
}

// A magazine is not named when it is the feed being read, as that would repeat where the reader
// already is. With no feed set, any magazine with a name qualifies.
bool TSNanoTimelineFooterView::shouldShowMagazineNameForItem(const std::shared_ptr<TSItem>& item) const
{
    auto link = item ? item->magazineSectionLink() : nullptr;
    return link && !link->displayName().isEmpty() && (!feed_ || link->identifier() != feed_->identifier());
}

bool TSNanoTimelineFooterView::shouldShowOriginalFlipForItem(const std::shared_ptr<TSItem>& item) const
{
    auto original = item ? item->originalFlipItem() : nullptr;
    // The origin is named only if someone else made the original flip, on this service, into a
    // magazine that has a name. The null test must come first, since the later ones read the
    // original.
    if (!original || original->authorID() == item->authorID()
        || original->serviceName() != QLatin1String("tessary") || nanoFooterMagazineName(original).isEmpty())
        return false;
    // When the flipper flipped straight from the person already shown as author, naming that
    // origin again in the strip would say the same thing twice.
    return !(item == flippedByItem() && authorItem() == original);
}

bool TSNanoTimelineFooterView::shouldShowAuthorMagazineLabel() const
{
    auto author = authorItem();
    return shouldShowAuthorName()
        && (shouldShowMagazineNameForItem(author) || shouldShowOriginalFlipForItem(author));
}

bool TSNanoTimelineFooterView::shouldShowFlippedByAuthor() const
{
    return !forceHideFlippedByAttribution_ && flippedByItem();
}

QString TSNanoTimelineFooterView::authorText() const
{
    auto author = authorItem();
    auto status = std::dynamic_pointer_cast<TSStatusUpdate>(author);
    return status ? status->text() : QString();
}

// Forcing it on beats forcing it off. Forced on, this is true even for empty text, so callers also
// check that authorTextAttributedString() is non-null. Otherwise the text needs a named author,
// and gives way when the item is itself a status update or a flipper's strip shows.
bool TSNanoTimelineFooterView::shouldShowAuthorText() const
{
    if (forceShowAuthorText_)
        return true;
    if (forceHideAuthorText_)
        return false;
    return shouldShowAuthorName() && !authorText().isEmpty() && !nanoFooterIsStatusUpdate(item_)
        && !shouldShowFlippedByAuthor();
}

bool TSNanoTimelineFooterView::shouldShowReasonText() const
{
    return showReasonString_ && item_ && !item_->reason().isEmpty();
}

// A status update gets an avatar even when its author has no image; for other items the image is
// required.
bool TSNanoTimelineFooterView::shouldShowAuthorAvatarView() const
{
    auto author = authorItem();
    return author && (nanoFooterIsStatusUpdate(author) || author->authorImage());
}

// --- Texts ---

platform::Color TSNanoTimelineFooterView::linkColor() const
{
    return fullBleedBackgroundImageStyle_ ? TSColorPalette::tessaryLinkBrightColor()
                                          : TSColorPalette::tessaryLinkColor();
}

platform::Color TSNanoTimelineFooterView::secondaryColor() const
{
    return fullBleedBackgroundImageStyle_ ? TSColorPalette::fullBleedSecondaryTextColor()
                                          : TSColorPalette::secondaryTextColor();
}

// On plain pages the black line at 0.2 alpha is blended into the background to give a solid
// colour. If no blended colour comes back, the translucent one is used.
platform::Color TSNanoTimelineFooterView::dividerLineColor() const
{
    if (fullBleedBackgroundImageStyle_)
        return platform::Color::white(1, 0.4f);
    return colorWithWhiteAlphaBakedInBackgroundColor(0, 0.2f, backgroundColor())
        .value_or(platform::Color::white(0, 0.2f));
}

// Returns null when there is nothing to show; callers test shouldShowAuthorAttributedString first.
// The relative date is fixed as the text is built, so it does not move on until the cached string
// is reset.
std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::authorNameAttributedString()
{
    if (authorNameAttributedString_ || !shouldShowAuthorAttributedString())
        return authorNameAttributedString_;
    auto text = TSAttributedText::attributedStringWithText(QString());
    const auto timeFont = nanoFooterFont(1);
    const platform::Color timeColor = fullBleedBackgroundImageStyle_ ? TSColorPalette::whiteTextColor()
                                                                     : TSColorPalette::secondaryTextColor();
    if (shouldShowAuthorName())
        text->appendString(authorNameText(), nanoFooterFont(2),
            fullBleedBackgroundImageStyle_ ? TSColorPalette::whiteTextColor() : TSColorPalette::textColor());
    // This space is added even with no name or date, and separates the name from what follows:
    // "Ann" and "5m" become "Ann 5m".
    text->appendString(QStringLiteral(" "), timeFont, timeColor);
    const bool date = shouldShowDate();
    if (date)
        text->appendString(TSDateFormatter::sharedDateFormatter()->veryShortRelativeStringFromDate(
                               sourceItem()->postedDate()),
            timeFont, timeColor);
    // The list separator is used after a date, a plain space when there is none.
    if (shouldShowVisibility())
        text->appendString((date ? TSNanoLocString("LIST_TAGS_SEPARATOR") : QStringLiteral(" "))
                + sourceItem()->visibilityDisplayName(),
            timeFont, timeColor);
    authorNameAttributedString_ = text;
    return text;
}

std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::authorMagazineAttributedString()
{
    if (authorMagazineAttributedString_ || !shouldShowAuthorMagazineLabel())
        return authorMagazineAttributedString_;
    auto author = authorItem();
    // The guard above ensures that at least one of these is true, so the last branch of the format
    // choice means an origin without a magazine.
    const bool a = shouldShowMagazineNameForItem(author);
    const bool b = shouldShowOriginalFlipForItem(author);
    const QString m = nanoFooterMagazineName(author);
    const QString o = b ? nanoFooterMagazineName(author->originalFlipItem()) : QString();
    QString content;
    if (a && b)
        content = platform::format(TSNanoLocString("IN_MAGAZINE_FROM_USER_FORMAT"), m, o);
    else if (a)
        content = platform::format(TSNanoLocString("IN_MAGAZINE_FORMAT"), m);
    else
        content = platform::format(TSNanoLocString("FROM_USER_FORMAT"), o);
    // A magazine is a link unless it is the section on screen.
    const QString sectionID = feed_ && feed_->section() ? feed_->section()->identifier() : QString();
    TSAttributedText::URLsForRanges links;
    // Skips a link when the name was not found, is empty, or belongs to the section on screen; the
    // words still show as plain text.
    auto linkOver = [&](const std::shared_ptr<TSSectionLink>& link, qsizetype at, const QString& name) {
        if (link && at >= 0 && !name.isEmpty() && link->identifier() != sectionID)
            links[{ int(at), int(name.size()) }] = link->showSectionURLString();
    };
    // The magazine takes the first match and the origin the last, which keeps equal names apart.
    // In "in Art from Art" the links start at 3 and 12, both 3 long.
    if (a)
        linkOver(author->magazineSectionLink(), content.indexOf(m), m);
    if (b)
        linkOver(author->originalFlipItem()->magazineSectionLink(), content.lastIndexOf(o), o);
    auto text = TSAttributedText::attributedStringWithText(content, links, secondaryColor(), linkColor());
    text->setFont(nanoFooterFont(1));
    authorMagazineAttributedString_ = text;
    return text;
}

// Null for empty text even if the text is forced on, which is what lets measuring and layout leave
// the line out.
std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::authorTextAttributedString()
{
    if (authorTextAttributedString_)
        return authorTextAttributedString_;
    const QString content = authorText();
    auto author = authorItem();
    if (content.isEmpty() || !author)
        return nullptr;
    authorTextAttributedString_ = TSAttributedText::attributedStringWithText(content,
        nanoFooterLinks(content, author->textSectionLinks()),
        fullBleedBackgroundImageStyle_ ? TSColorPalette::fullBleedSecondaryTextColor()
                                       : TSColorPalette::textColor(),
        linkColor());
    authorTextAttributedString_->setFont(nanoFooterFont(1));
    return authorTextAttributedString_;
}

// Ignores showReasonString_, so the text can exist while the line is off; shouldShowReasonText is
// what decides on showing it.
std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::reasonAttributedString()
{
    if (reasonAttributedString_ || !item_ || item_->reason().isEmpty())
        return reasonAttributedString_;
    const QString content = item_->reason();
    reasonAttributedString_ = TSAttributedText::attributedStringWithText(
        content, nanoFooterLinks(content, item_->reasonSectionLinks()), secondaryColor(), linkColor());
    reasonAttributedString_->setFont(nanoFooterFont(1));
    return reasonAttributedString_;
}

std::shared_ptr<TSAttributedText> TSNanoTimelineFooterView::flippedByAuthorAttributedString()
{
    if (flippedByAuthorAttributedString_ || !shouldShowFlippedByAuthor())
        return flippedByAuthorAttributedString_;
    auto flipped = flippedByItem();
    const QString n = flipped->authorDisplayName();
    const bool a = shouldShowMagazineNameForItem(flipped);
    const bool b = shouldShowOriginalFlipForItem(flipped);
    const QString m = nanoFooterMagazineName(flipped);
    const QString o = b ? nanoFooterMagazineName(flipped->originalFlipItem()) : QString();
    // Stays empty when there is neither magazine nor origin; the text is then the flipper's name
    // alone, with no links.
    QString format;
    if (a && b)
        format = TSNanoLocString("FLIPPED_BY_USER_IN_MAGAZINE_FROM_USER_FORMAT");
    else if (a)
        format = TSNanoLocString("FLIPPED_BY_USER_IN_MAGAZINE_FORMAT");
    else if (b)
        format = TSNanoLocString("FLIPPED_BY_USER_FROM_USER_FORMAT");
    // The magazines are linked where the format put them, whatever order a translation chose and
    // however their names repeat the flipper's.
    const QStringList arguments = a && b ? QStringList { n, m, o }
        : a                              ? QStringList { n, m }
                                         : QStringList { n, o };
    // Filled in argument order, not in order of appearance: index 0 is the flipper, then the
    // magazine and the origin as far as they are present.
    std::vector<platform::Range> ranges;
    const std::optional<QString> formatted = format.isEmpty()
        ? std::optional<QString>(n)
        : TSNanoFormatWithArgumentRanges(format, arguments, ranges);
    // If the ranges could not be worked out, the text is formatted the ordinary way and goes
    // without links, since there are no positions to attach them to.
    const QString content = formatted ? *formatted : platform::format(format, n, a ? m : o, o);
    TSAttributedText::URLsForRanges links;
    if (formatted && !format.isEmpty()) {
        if (a && !m.isEmpty() && ranges[1].length > 0)
            links[{ int(ranges[1].location), int(ranges[1].length) }]
                = flipped->magazineSectionLink()->showSectionURLString();
        // The origin is argument 2 behind a magazine, but argument 1 when it stands alone.
        const std::size_t originalIndex = a ? 2 : 1;
        if (b && !o.isEmpty() && ranges[originalIndex].length > 0)
            links[{ int(ranges[originalIndex].location), int(ranges[originalIndex].length) }]
                = flipped->originalFlipItem()->magazineSectionLink()->showSectionURLString();
    }
    flippedByAuthorAttributedString_
        = TSAttributedText::attributedStringWithText(content, links, secondaryColor(), linkColor());
    flippedByAuthorAttributedString_->setFont(nanoFooterFont(1));
    return flippedByAuthorAttributedString_;
}

// --- Measuring and layout ---

float TSNanoTimelineFooterView::bottomMargin() const
{
    if (!compact_)
        return insets_.bottom;
    return nanoFooterIsStatusUpdate(item_) ? 12 : 8;
}

// The area the avatar and text lines are laid in. The flipper's strip is placed from the bounds
// instead, so it reaches the bottom edge whatever the margins.
platform::Rect TSNanoTimelineFooterView::contentFrame() const
{
    const platform::Rect b = bounds();
    return platform::Rect(b.origin.x + insets_.left, b.origin.y + topMargin(),
        b.size.width - insets_.left - insets_.right, b.size.height - topMargin() - bottomMargin());
}

// Adds up the lines that layoutSubviews will place. With margins of 20 and lines of 36 beside an
// avatar, the column is raised to 32 + 12 = 44, giving 64; a strip of 30 adds 26, giving 90. Lines
// added in one method need adding in the other.
float TSNanoTimelineFooterView::preferredHeightInSize(platform::Size size)
{
    const float a = kNanoFooterAvatarSize;
    const float m = topMargin() + bottomMargin();
    float e = 0;
    if (shouldShowAuthorAttributedString())
        e = authorNameAttributedString()->calculatedLineHeight();
    if (shouldShowAuthorMagazineLabel())
        e += nanoFooterFont(1)->lineHeight();
    const float t = size.width - (a + kNanoFooterColumnGap);
    // Counted before the author's text, because that text is given what the other lines leave
    // over.
    if (shouldShowReasonText())
        e += nanoFooterFont(1)->lineHeight();
    if (shouldShowAuthorText() && authorTextAttributedString()) {
        const auto font = nanoFooterFont(1);
        const float left = size.height - (m + e);
        const float cap = font->lineHeight() * float(maxNumberOfLines_);
        // The text may take the smaller of its line cap and the remaining height, never below
        // zero. With a line height of 18, 2 lines and 144 left, the limit is 36.
        const platform::Size measured = TSLabel::sizeWithText(authorTextAttributedString()->string(), font,
            platform::Size(t, std::max(0.f, std::min(cap, left))));
        // Outside the compact form at least one full line is reserved, even if no room was left to
        // measure in.
        e += std::max(measured.height, compact_ ? 0.f : font->lineHeight());
    }
    if (shouldShowAuthorAvatarView())
        e = std::max(e, a + 12);
    float total = m + e;
    if (shouldShowFlippedByAuthor())
        total += flippedByBackgroundViewHeight() - 4;
    return std::ceil(total);
}

// The cast is needed because measuring fills the cached strings. The width comes back as given;
// only the height is computed.
platform::Size TSNanoTimelineFooterView::sizeThatFits(platform::Size size) const
{
    return platform::Size(
        size.width, const_cast<TSNanoTimelineFooterView*>(this)->preferredHeightInSize(size));
}

// Sets the shadow's offset but no colour, so a label casts one only where layout gives it a
// colour. The parent is passed in because the flipper's label lives inside its strip, not in the
// footer.
std::shared_ptr<TSLabel> TSNanoTimelineFooterView::makeLabel(platform::View* parent)
{
    auto label = std::make_shared<TSLabel>();
    label->setMaxNumberOfLines(1);
    label->setShadowOffset(platform::Size(0, 1));
    parent->addSubview(label);
    return label;
}

// Works down the column with y as the next free position: a visible line is placed at y and moves
// it to its own bottom, a hidden one leaves it alone. Views are made the first time they are
// needed and later hidden rather than removed, so each block handles both making and updating.
void TSNanoTimelineFooterView::layoutSubviews()
{
    platform::View::layoutSubviews();
    const platform::Rect b = bounds();
    if (b.size == lastLayoutSize_)
        return;
    lastLayoutSize_ = b.size;
    const platform::Rect cf = contentFrame();
    const float right = cf.maxX();
    float y = cf.origin.y;
    const platform::Color background = backgroundColor();
    const std::optional<platform::Color> shadow = fullBleedBackgroundImageStyle_
        ? std::optional<platform::Color>(TSColorPalette::translucentTextShadowColor())
        : std::nullopt;
    const float hairline = TSNanoHairlineHeight();

    platform::View::performWithoutAnimation([&] {
        if (showDividerLine_ && !dividerLineView_) {
            dividerLineView_ = platform::View::create();
            addSubview(dividerLineView_);
        }
        if (dividerLineView_) {
            dividerLineView_->setBackgroundColor(dividerLineColor());
            dividerLineView_->setFrame(
                platform::Rect(cf.origin.x, b.origin.y, compact_ ? 80 : cf.size.width, hairline));
            dividerLineView_->setHidden(!showDividerLine_);
        }

        const bool avatar = shouldShowAuthorAvatarView();
        if (avatar && !authorAvatarView_) {
            authorAvatarView_ = std::make_shared<TSAvatarView>();
            authorAvatarView_->setHitOutsets(platform::EdgeInsets(10, 10, 10, 10));
            addSubview(authorAvatarView_);
        }
        if (authorAvatarView_) {
            auto author = authorItem();
            authorAvatarView_->setImage(
                author ? std::static_pointer_cast<platform::Object>(author->authorImage()) : nullptr);
            authorAvatarView_->setFrame(
                platform::Rect(cf.origin.x, cf.origin.y, kNanoFooterAvatarSize, kNanoFooterAvatarSize));
            authorAvatarView_->setHidden(!avatar);
        }
        const float x
            = authorAvatarView_ ? authorAvatarView_->frame().maxX() + kNanoFooterColumnGap : cf.origin.x;

        const bool name = shouldShowAuthorAttributedString();
        if (name && !authorNameLabel_)
            authorNameLabel_ = makeLabel(this);
        if (authorNameLabel_) {
            if (name) {
                authorNameLabel_->setBackgroundColor(background);
                authorNameLabel_->setShadowColor(shadow);
                authorNameLabel_->setAttributedString(authorNameAttributedString());
                // The origin is set before the width is fitted, and y is read after, because the
                // fitted height decides where the next line starts. The name is raised 2 points
                // above the column's top.
                setFrameOrigin(authorNameLabel_.get(), platform::Point(x, y - 2));
                sizeToFitInWidth(authorNameLabel_.get(), right - x);
                y = authorNameLabel_->frame().maxY();
            }
            authorNameLabel_->setHidden(!name);
        }

        const bool magazine = shouldShowAuthorMagazineLabel();
        if (magazine && !authorMagazineLabel_)
            authorMagazineLabel_ = makeLabel(this);
        if (authorMagazineLabel_) {
            if (magazine) {
                authorMagazineLabel_->setBackgroundColor(background);
                authorMagazineLabel_->setAttributedString(authorMagazineAttributedString());
                setFrameOrigin(authorMagazineLabel_.get(), platform::Point(x, y));
                sizeToFitInWidth(authorMagazineLabel_.get(), right - x);
                y = authorMagazineLabel_->frame().maxY();
            }
            authorMagazineLabel_->setHidden(!magazine);
        }

        const bool words = shouldShowAuthorText() && authorTextAttributedString();
        if (words && !authorTextLabel_) {
            authorTextLabel_ = makeLabel(this);
            // Zero lifts the one-line limit from makeLabel; the height given below bounds the text
            // instead.
            authorTextLabel_->setMaxNumberOfLines(0);
            authorTextLabel_->setShadowColor(shadow);
        }
        if (authorTextLabel_) {
            if (words) {
                authorTextLabel_->setBackgroundColor(background);
                authorTextLabel_->setAttributedString(authorTextAttributedString());
                // Space for the reason line and the strip is held back first, so long text cannot
                // push them out. With the column ending at 150, y at 60 and a reason line of 18,
                // the text gets at most 72.
                float room = cf.maxY() - y;
                if (shouldShowReasonText())
                    room -= nanoFooterFont(1)->lineHeight();
                if (shouldShowFlippedByAuthor())
                    room -= flippedByBackgroundViewHeight();
                const platform::Size fit
                    = authorTextLabel_->sizeThatFits(platform::Size(right - x, std::max(0.f, room)));
                authorTextLabel_->setFrame(
                    platform::Rect(x, y, right - x, std::min(fit.height, std::max(0.f, room))));
                y = authorTextLabel_->frame().maxY();
            }
            authorTextLabel_->setHidden(!words);
        }

        const bool reason = shouldShowReasonText();
        if (reason && !reasonLabel_)
            reasonLabel_ = makeLabel(this);
        if (reasonLabel_) {
            if (reason) {
                reasonLabel_->setBackgroundColor(background);
                reasonLabel_->setShadowColor(shadow);
                reasonLabel_->setAttributedString(reasonAttributedString());
                setFrameOrigin(reasonLabel_.get(), platform::Point(x, y));
                sizeToFitInWidth(reasonLabel_.get(), cf.maxX() - x);
                y = reasonLabel_->frame().maxY();
            }
            reasonLabel_->setHidden(!reason);
        }

        const bool flipped = shouldShowFlippedByAuthor();
        if (!flipped) {
            if (flippedByBackgroundView_)
                flippedByBackgroundView_->setHidden(true);
            // Leaves the block passed to performWithoutAnimation, so whatever should run without a
            // flipper has to come before this point.
            return;
        }
        if (!flippedByBackgroundView_) {
            flippedByBackgroundView_ = platform::View::create();
            addSubview(flippedByBackgroundView_);
            flippedByTopDividerLine_ = platform::View::create();
            flippedByBackgroundView_->addSubview(flippedByTopDividerLine_);
            flippedByAuthorLabel_ = makeLabel(flippedByBackgroundView_.get());
        }
        const float height = flippedByBackgroundViewHeight();
        flippedByBackgroundView_->setBackgroundColor(background);
        flippedByBackgroundView_->setHidden(false);
        // Spans the full width at the bottom edge. The strip starts at x 0, so the content's left
        // edge can be used unchanged for the line and label inside it.
        flippedByBackgroundView_->setFrame(platform::Rect(0, b.maxY() - height, b.size.width, height));
        flippedByTopDividerLine_->setBackgroundColor(dividerLineColor());
        flippedByTopDividerLine_->setFrame(platform::Rect(cf.origin.x, 0, cf.size.width, hairline));
        flippedByAuthorLabel_->setBackgroundColor(background);
        flippedByAuthorLabel_->setAttributedString(flippedByAuthorAttributedString());
        setFrameOriginX(flippedByAuthorLabel_.get(), cf.origin.x);
        sizeToFitInWidth(flippedByAuthorLabel_.get(), cf.size.width);
        // Has to follow the fitting, as centring depends on the label's final height.
        centerVertically(flippedByAuthorLabel_.get());
    });
}

// --- Taps ---

std::shared_ptr<TSItem> TSNanoTimelineFooterView::authoredItemToDisplayForTapOnSubview(
    platform::View* view) const
{
    if (!view)
        return nullptr;
    if ((authorAvatarView_ && view->isDescendantOfView(authorAvatarView_.get()))
        || (authorNameLabel_ && view->isDescendantOfView(authorNameLabel_.get())))
        return authorItem();
    return nullptr;
}

void TSNanoTimelineFooterView::handleTap(platform::Point location)
{
    // Keeps the footer alive until the method ends, in case the delegate lets go of it while
    // handling the tap.
    auto self = sharedFrom(this);
    auto delegate = delegate_.lock();
    if (!delegate)
        return;
    platform::View* hit = hitTest(location, nullptr);
    // Texts let touches through to what lies behind them, save on their links: a tap on the
    // name line is found by where it landed.
    if (hit == this && authorNameLabel_ && !authorNameLabel_->isHidden()
        && authorNameLabel_->frame().contains(location))
        hit = authorNameLabel_.get();
    if (auto author = authoredItemToDisplayForTapOnSubview(hit)) {
        delegate->footerViewDidTapAuthorView(*this, nearestAncestorViewOfClass<TSAvatarView>(hit), author);
        return;
    }
    // Checked after the author and before the fallback, so a tap anywhere in the visible strip
    // opens the flipper's card rather than the author's.
    if (hit && flippedByBackgroundView_ && !flippedByBackgroundView_->isHidden()
        && hit->isDescendantOfView(flippedByBackgroundView_.get())) {
        delegate->footerViewDidTapToShowSocialCardForItem(*this, flippedByItem());
        return;
    }
    // Taps elsewhere in the footer open the author's card, provided the author is a status update
    // or has a social ID; otherwise the tap does nothing.
    auto author = authorItem();
    if (author && (nanoFooterIsStatusUpdate(author) || !author->tessarySocialID().isEmpty()))
        delegate->footerViewDidTapToShowSocialCardForItem(*this, author);
}
