/*
 * Shows the social side of one item as a table of sections with a reply field below it, and
 * reports taps to a delegate or along the responder chain. The section lists are derived from the
 * item on first use and cached until reloadCommentsTable drops them; a section's number in the
 * table is its index in the cached identifier list. makeCell and configureCell serve both the
 * displayed rows and the hidden cells that measure heights. The table, the reply field and the
 * source view are made during layout, where the view hands itself out as delegate, so a shared
 * pointer must own it by then.
 */
#include "social/TSCommentsView.h"

#include "social/TSMagazineRows.h"

#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSDateFormatter.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSRootActions.h"
#include "foundation/TSStringManager.h"
#include "foundation/Trampolines.h"
#include "guide/TSMentionSectionPickerViewController.h"
#include "layout/text/TSLabel.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSSectionLink.h"
#include "model/TSShare.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/URL.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardNotificationInfo.h"
#include "platform/ui/TableView.h"
#include "social/TSAvatarTableViewCell.h"
#include "social/TSCommentsSource.h"
#include "ui/TSButton.h"
#include "ui/TSDeviceIdiom.h"
#include "ui/TSProgressTableViewCell.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"

#include <algorithm>
#include <cfloat>

using platform::IndexPath;
using platform::Rect;
using platform::Size;

namespace {

// Section identifiers. The content preview and loading sections use theirs as the cell reuse
// identifier as well.
const QString kCommentsContentPreview = QStringLiteral("contentPreview");
const QString kCommentsOriginalItem = QStringLiteral("originalItem");
const QString kCommentsMagazines = QStringLiteral("magazines");
const QString kCommentsSharedWith = QStringLiteral("sharedWith");
const QString kCommentsLikes = QStringLiteral("likes");
const QString kCommentsShares = QStringLiteral("shares");
const QString kCommentsSectionLinks = QStringLiteral("sectionLinks");
const QString kCommentsComments = QStringLiteral("comments");
const QString kCommentsInReplyTo = QStringLiteral("inReplyToStatuses");
const QString kCommentsLoading = QStringLiteral("loading");

// Cell reuse identifiers, kept apart from the section identifiers because sections share cells:
// likes, shares, mentions and shared-with use the avatar cell, comments and the conversation use
// the comment cell.
const QString kCommentsAvatarCell = QStringLiteral("kTSAvatarCellIdentifier");
const QString kCommentsCommentCell = QStringLiteral("kTSCommentCellIdentifier");
const QString kCommentsMagazineCell = QStringLiteral("kTSMagazineCellIdentifier");
const QString kCommentsSourceCell = QStringLiteral("kTSSourceItemCellIdentifier");

const platform::EdgeInsets kCommentsDefaultInsets(12, 14, 12, 14);

// Null when the manager has no service under this name, or has one that is not a TSService. The
// callers test for it.
std::shared_ptr<TSService> commentsServiceNamed(const QString& name)
{
    return std::dynamic_pointer_cast<TSService>(TSServiceManager::defaultManager()->serviceWithId(name));
}

QString commentsCellIdentifier(const QString& section)
{
    if (section == kCommentsContentPreview)
        return kCommentsContentPreview;
    if (section == kCommentsOriginalItem)
        return kCommentsSourceCell;
    if (section == kCommentsMagazines)
        return kCommentsMagazineCell;
    if (section == kCommentsComments || section == kCommentsInReplyTo)
        return kCommentsCommentCell;
    if (section == kCommentsLoading)
        return kCommentsLoading;
    // The remaining sections are the avatar rows. An empty section name, as sectionIdentifierAt
    // gives for an index out of range, ends here too.
    return kCommentsAvatarCell;
}

// Gives one name per entry, an empty one for a null item, so the number of names equals the number
// of items. summaryWithNames compares that number with the count.
QStringList commentsAuthorNames(const std::vector<std::shared_ptr<TSItem>>& items, bool capitalize)
{
    QStringList names;
    for (const auto& item : items) {
        const QString name = item ? item->authorDisplayName() : QString();
        names << (capitalize ? ts_capitalizedString(name) : name);
    }
    return names;
}

} // namespace

TSCommentsView::TSCommentsView(const Rect& frame)
    : TSView(frame)
{
    setBackgroundColor(TSColorPalette::pageColor());
    auto& center = platform::NotificationCenter::defaultCenter();
    // The callbacks hold a bare this, so they must not outlive the view: their tokens are kept in
    // tokens_, which the destructor empties first. This one reloads the rows but leaves the cached
    // lists as they are.
    tokens_.push_back(
        center.addObserver(kTSSignificantTimeChangeNotification, {}, [this](const platform::Notification&) {
            if (table_)
                table_->reloadData();
        }));
    tokens_.push_back(center.addObserver(platform::kKeyboardWillShowNotification, {},
        [this](const platform::Notification& n) { keyboardWillShow(n); }));
    tokens_.push_back(center.addObserver(platform::kKeyboardWillHideNotification, {},
        [this](const platform::Notification& n) { keyboardWillHide(n); }));
    handle(kAttributedLabelTappedURL, [this](TSLabel* label, platform::URL url, Rect rect, QString text) {
        attributedLabelTappedURL(label, url, rect, text);
    });
}

TSCommentsView::~TSCommentsView()
{
    tokens_.clear();
    // The table is held by shared pointer and may live on elsewhere, so its links back to this
    // view are cut here.
    if (table_) {
        table_->setDataSource(nullptr);
        table_->setDelegate(nullptr);
    }
}

// The item that social actions apply to, which can differ from item_. Likes, shares, shared-with,
// their counts and the right to reply come from it; magazines, mentions and the conversation are
// read from item_ itself.
TSCommentsView::ItemPtr TSCommentsView::socialItem() const
{
    return item_ ? item_->socialActionItem() : nullptr;
}

void TSCommentsView::setContentInset(const platform::EdgeInsets& inset)
{
    contentInset_ = inset;
    setNeedsLayout();
}

std::shared_ptr<TSService> TSCommentsView::socialActionService() const
{
    const auto social = socialItem();
    return social ? commentsServiceNamed(social->serviceName()) : nullptr;
}

std::uint32_t TSCommentsView::likeCount() const
{
    const auto social = socialItem();
    return social ? social->likeCount() : 0;
}

std::uint32_t TSCommentsView::shareCount() const
{
    const auto social = socialItem();
    return social ? social->shareCount() : 0;
}

// --- Derived lists ---------------------------------------------------------------------------------------

const TSCommentsView::Items& TSCommentsView::likes()
{
    // The optional tells "not computed yet" from "computed and empty", so an item without likes is
    // not walked again at each table query.
    if (!likes_) {
        Items list;
        if (const auto social = socialItem())
            for (const auto& like : social->likes()) {
                // The service is looked up for each like by the like's own service name, not the
                // item's. A like whose service is unknown is kept.
                const auto service = like ? commentsServiceNamed(like->serviceName()) : nullptr;
                if (like && !(service && service->hideLikesInSocialCard()))
                    list.push_back(like);
            }
        likes_ = std::move(list);
    }
    return *likes_;
}

const TSCommentsView::Items& TSCommentsView::shares()
{
    if (!shares_) {
        Items list;
        const auto social = socialItem();
        const bool twitter = social && social->serviceName() == QStringLiteral("twitter");
        if (social)
            for (const auto& share : social->shares()) {
                // Flips are listed with the magazines.
                if (!share || share->magazineSectionLink())
                    continue;
                const auto* asShare = dynamic_cast<const TSShare*>(share.get());
                // On this service connections go to the front, each one before those found
                // earlier. Shares A, B, C, D with B and D as connections end up as D, B, A, C. On
                // other services the order is unchanged.
                if (twitter && asShare && asShare->isConnection())
                    list.insert(list.begin(), share);
                else
                    list.push_back(share);
            }
        shares_ = std::move(list);
    }
    return *shares_;
}

const TSCommentsView::Items& TSCommentsView::sharedWith()
{
    if (!sharedWith_) {
        const auto social = socialItem();
        sharedWith_ = social ? social->originallySharedWithAuthors() : Items();
    }
    return *sharedWith_;
}

const TSCommentsView::Items& TSCommentsView::inReplyToStatuses()
{
    if (!inReplyToStatuses_) {
        // Only a status update has a conversation above it; for another kind of item, or none, the
        // list is empty and its section is left out.
        const auto* status = dynamic_cast<const TSStatusUpdate*>(item_.get());
        inReplyToStatuses_ = status ? status->inReplyToStatusUpdates() : Items();
    }
    return *inReplyToStatuses_;
}

const TSCommentsView::Items& TSCommentsView::mentionedItems()
{
    if (!mentionedItems_)
        mentionedItems_ = item_ ? item_->copyMentionedItems() : Items();
    return *mentionedItems_;
}

const TSCommentsView::Links& TSCommentsView::magazines()
{
    // Collects the magazines in order of precedence: the item's own, then those of the item it
    // came via, of the original flip and of the shares. The preference is read only when the list
    // is built, so switching it shows after the next reloadCommentsTable.
    if (magazines_)
        return *magazines_;
    Links links;
    if (item_ && !TSPreferences::sharedInstance()->shouldHideMagazines()) {
        // The item's own link leads, when it has one.
        if (const auto own = item_->magazineSectionLink())
            links.push_back(own);
        const auto addFrom = [&links](const ItemPtr& source) {
            const auto link = source ? source->magazineSectionLink() : nullptr;
            if (!link)
                return;
            auto added = link;
            // A link without a named author takes the author of the item it was found on. The
            // change is made on a copy, because the link belongs to the model and may be in use
            // elsewhere.
            if (const auto author = link->author(); !author || author->displayName().isEmpty()) {
                added = link->copy();
                added->setAuthor(source->author());
            }
            // Compared after the author has been filled in, against everything collected so far.
            // The first of several equal links stays, so the order of the addFrom calls decides
            // which one is shown.
            const bool known = std::any_of(
                links.begin(), links.end(), [&](const auto& existing) { return existing->isEqual(*added); });
            if (!known)
                links.push_back(added);
        };
        addFrom(item_->viaItem());
        addFrom(item_->originalFlipItem());
        for (const auto& share : item_->shares())
            addFrom(share);
    }
    magazines_ = std::move(links);
    return *magazines_;
}

const QStringList& TSCommentsView::tableViewSectionIdentifiers()
{
    // The order of the appends is the order on screen. A list section appears only if its list has
    // entries, except the comments, which are present even when empty so that commentWasAdded can
    // find their index. Since the result is cached, a changed flag or list has no effect here
    // until sectionIdentifiers_ is reset.
    if (sectionIdentifiers_)
        return *sectionIdentifiers_;
    QStringList ids;
    if (showsContentPreview_)
        ids << kCommentsContentPreview;
    if (nanoShowSourceItemInline_)
        ids << kCommentsOriginalItem;
    if (!magazines().empty())
        ids << kCommentsMagazines;
    if (!sharedWith().empty())
        ids << kCommentsSharedWith;
    if (!likes().empty())
        ids << kCommentsLikes;
    if (!shares().empty())
        ids << kCommentsShares;
    if (!mentionedItems().empty())
        ids << kCommentsSectionLinks;
    ids << kCommentsComments;
    if (!inReplyToStatuses().empty())
        ids << kCommentsInReplyTo;
    if (showLoadingRow_)
        ids << kCommentsLoading;
    sectionIdentifiers_ = std::move(ids);
    return *sectionIdentifiers_;
}

// --- Titles and summaries --------------------------------------------------------------------------------

QString TSCommentsView::summaryWithNames(const QStringList& names, std::uint32_t count, bool pluralOnly)
{
    // Names A and B with count 2 give the two-person text; A, B and C with count 5 give A and 4
    // others. A alone with count 2 gives A and 1 other in the singular form, or in the plural form
    // when pluralOnly is set.
    if (names.isEmpty() || count == 0)
        return QString();
    if (count == 1 && names.size() == 1)
        return platform::format(TSLocString(QStringLiteral("ONE_PERSON_LIKE_FORMAT")), names.front());
    if (count == 2 && names.size() == 2)
        return platform::format(
            TSLocString(QStringLiteral("TWO_PERSON_LIKE_FORMAT")), names.front(), names.back());
    // Reached with a count of 1 but several names; only the first is used. The callers in this
    // file raise the count to at least the number of names.
    if (count < 2)
        return platform::format(TSLocString(QStringLiteral("ONE_PERSON_LIKE_FORMAT")), names.front());
    const QString key = count == 2 && !pluralOnly ? QStringLiteral("MULTIPLE_PERSON_LIKE_SINGULAR_FORMAT")
                                                  : QStringLiteral("MULTIPLE_PERSON_LIKE_PLURAL_FORMAT");
    // The count is 2 or more here, so the number of others is at least 1 and the unsigned
    // subtraction cannot wrap.
    return platform::format(TSLocString(key), names.front(), std::int32_t(count - 1));
}

QString TSCommentsView::likesTitle() const
{
    const auto service = socialActionService();
    return TSLocString(service && service->likeActionType() == QStringLiteral("plusOne")
            ? QStringLiteral("SOCIAL_PLUSONE_HEADER")
            : QStringLiteral("SOCIAL_LIKES_HEADER"));
}

QString TSCommentsView::sharesTitle()
{
    const auto service = socialActionService();
    QString word = service ? service->pluralShareItemString() : QString();
    // Without a word from the item's service, the service of the first listed share supplies it.
    // front() is not null, because shares() drops null entries. If neither service has a word, the
    // title is empty.
    if (word.isEmpty() && !shares().empty()) {
        const auto other = commentsServiceNamed(shares().front()->serviceName());
        word = other ? other->pluralShareItemString() : QString();
    }
    return ts_capitalizedString(word);
}

QString TSCommentsView::likesSubtitle()
{
    // The reported count can exceed the likes that are listed, or lag behind them, so the larger
    // wins. Two listed likes and a reported 10 read as the first name and 9 others; a reported 0
    // still names both.
    const Items& list = likes();
    return summaryWithNames(
        commentsAuthorNames(list, true), std::max<std::uint32_t>(likeCount(), std::uint32_t(list.size())));
}

QString TSCommentsView::sharesSubtitle()
{
    const Items& list = shares();
    return summaryWithNames(
        commentsAuthorNames(list, true), std::max<std::uint32_t>(shareCount(), std::uint32_t(list.size())));
}

QString TSCommentsView::sharedWithSubtitle()
{
    QStringList names;
    for (const auto& entry : sharedWith()) {
        const auto link = entry ? entry->authorSectionLink() : nullptr;
        names << ts_capitalizedString(link ? link->displayName() : QString());
    }
    const auto social = socialItem();
    // Never fewer than are listed, so the count of others is never negative.
    const std::uint32_t listed = std::uint32_t(names.size());
    // The reported count matters only from three names on. Two names with a reported 7 show just
    // those two; three names with a reported 7 show the first and 6 others; four names with a
    // reported 3 show the first and 3 others.
    const std::uint32_t count
        = listed > 2 && social ? std::max(social->originallySharedWithCount(), listed) : listed;
    return summaryWithNames(names, count, true);
}

QString TSCommentsView::mentionsSubtitle()
{
    return summaryWithNames(
        commentsAuthorNames(mentionedItems(), true), std::uint32_t(mentionedItems().size()), true);
}

QString TSCommentsView::magazinesSubtitle()
{
    QStringList names;
    for (const auto& magazine : magazines()) {
        const auto author = magazine->author();
        QString name = author ? author->displayName() : QString();
        // An author without a display name is listed by username. A magazine without an author
        // still adds an empty name, which keeps the number of names equal to the number of
        // magazines.
        if (name.isEmpty() && author)
            name = author->username();
        names << name;
    }
    // Uses the share count of item_, not of the social item, to match magazines(). One magazine
    // with a share count of 4 reads as its author and 3 others.
    const std::uint32_t count
        = std::max<std::uint32_t>(std::uint32_t(magazines().size()), item_ ? item_->shareCount() : 0);
    return summaryWithNames(names, count);
}

// --- The owner's calls -----------------------------------------------------------------------------------

void TSCommentsView::reloadCommentsTable()
{
    TS_ASSERT_MAIN_THREAD();
    // The identifiers depend on which lists are empty, so they are dropped together with the
    // lists. All of this must come before reloadData, or the table would be filled from the old
    // values. comments_, the source view and the measuring cells are kept.
    sectionIdentifiers_.reset();
    likes_.reset();
    shares_.reset();
    magazines_.reset();
    inReplyToStatuses_.reset();
    sharedWith_.reset();
    mentionedItems_.reset();
    if (table_)
        table_->reloadData();
    setNeedsLayout();
}

void TSCommentsView::beginEditingCommentView()
{
    // The reply field is created during layout, so a pending layout must run first or there might
    // be no field to edit yet.
    layoutIfNeeded();
    // Posted, so the relayout runs after beginEditing below has taken effect. The weak pointer
    // lets the view go away in the meantime.
    platform::RunLoop::main().post([weak = weakFrom(this)] {
        if (const auto self = weak.lock())
            self->animateRelayout(0.3);
    });
    if (addCommentView_)
        addCommentView_->beginEditing();
}

void TSCommentsView::endEditingCommentView()
{
    platform::RunLoop::main().post([weak = weakFrom(this)] {
        if (const auto self = weak.lock())
            self->animateRelayout(0.3);
    });
    if (addCommentView_)
        addCommentView_->endEditing(true);
}

bool TSCommentsView::isCommentEdited() const
{
    return addCommentView_ && addCommentView_->isCommentEdited();
}

void TSCommentsView::animateRelayout(double duration)
{
    // layoutIfNeeded has to run inside the block: it makes the frame changes happen there, where
    // they are animated, instead of in a later layout pass.
    platform::View::animate(duration, 0, platform::ViewAnimationOptionCurveEaseInOut, [this] {
        setNeedsLayout();
        layoutIfNeeded();
    });
}

TSCommentsView::ItemPtr TSCommentsView::authoredItemToDisplayForTapOnSubview(const platform::View* view) const
{
    // Climbs from the tapped view to the nearest part that knows its authors: the source view, an
    // avatar row or a comment row. That part gets the original view, not the ancestor reached,
    // because it has to find out which of its own subviews was hit.
    for (const platform::View* at = view; at; at = at->superview()) {
        if (source_ && at == source_->view().get())
            return source_->authoredItemToDisplayForTapOnSubview(view);
        if (const auto* row = dynamic_cast<const TSAvatarTableViewCell*>(at))
            return row->authoredItemToDisplayForTapOnSubview(view);
        if (const auto* row = dynamic_cast<const TSCommentTableViewCell*>(at))
            return row->authoredItemToDisplayForTapOnSubview(view);
    }
    return nullptr;
}

// --- Layout ----------------------------------------------------------------------------------------------

void TSCommentsView::layoutSubviews()
{
    TSView::layoutSubviews();
    Rect content = bounds();
    // Only the height shrinks, so the reply field rests on the keyboard's top edge. With bounds
    // 600 high, a keyboard of 250 and a fitted reply height of 40, content is 350 high, the field
    // takes 52 and starts at 298, and the table gets the 298 above it.
    if (avoidOverlappingKeyboard_ && keyboardHeight_ > 0)
        content.size.height -= keyboardHeight_;
    const auto social = socialItem();
    const bool canReply = social && social->canReply();

    float replyHeight = 0;
    if (canReply) {
        // Made the first time a reply is possible. When replying is not possible later, the field
        // is hidden and kept, so it is built and wired up only once.
        if (!addCommentView_) {
            addCommentView_ = std::make_shared<TSAddCommentView>();
            const float side = TSIsPhoneIdiom() ? 10 : 14;
            addCommentView_->setInsets(platform::EdgeInsets(10, side, 0, side));
            addCommentView_->setAutoresizingMask(
                platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
            // sharedFrom(this) needs an owning shared pointer, which does not exist yet in the
            // constructor; this is one reason the field is made here. The inner cast returns to
            // this class, from which the delegate interface can be reached.
            addCommentView_->setDelegate(std::static_pointer_cast<TSAddCommentViewDelegate>(
                std::static_pointer_cast<TSCommentsView>(sharedFrom(this))));
            addSubview(addCommentView_);
        }
        addCommentView_->setItem(item_);
        // Unlimited height asks for the field's natural size at the full width. The extra 12
        // becomes part of its frame and is taken from the table's height below.
        const float fitted = addCommentView_->sizeThatFits(Size(bounds().size.width, FLT_MAX)).height;
        replyHeight = fitted + 12;
        addCommentView_->setFrame(
            Rect(content.origin.x, content.size.height - replyHeight, content.size.width, replyHeight));
        addCommentView_->setHidden(false);
    } else if (addCommentView_) {
        addCommentView_->setHidden(true);
    }

    if (!table_) {
        table_ = platform::TableView::create(Rect(), platform::TableViewStyle::Plain);
        table_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
        table_->setBackgroundColor(backgroundColor());
        table_->setAutoresizingMask(platform::AutoresizingFlexibleBottomMargin);
        const auto self = std::static_pointer_cast<TSCommentsView>(sharedFrom(this));
        table_->setDataSource(self);
        table_->setDelegate(self);
        // Index 0 puts the table beneath the reply field, which may already have been added above.
        insertSubview(table_, 0);
    }
    // Without a reply field the table fills the full height of the bounds, even while
    // keyboardHeight_ is set.
    table_->setFrame(Rect(content.origin.x, 0, content.size.width,
        canReply ? content.size.height - replyHeight : bounds().size.height));
    table_->setContentInset(contentInset_);

    if (nanoShowSourceItemInline_) {
        // The settings are read once, when the source is made; a flag or background colour changed
        // afterwards does not reach an existing source. Until this has run,
        // heightForRowAtIndexPath gives the source row no height.
        if (!source_) {
            const bool phone = TSIsPhoneIdiom();
            TSCommentsSource::Settings settings;
            settings.showsMiniSocialButtons = showsPrimarySourceMiniSocialButtons_;
            settings.hidePickButton = hidePrimarySourcePickButton_;
            settings.insets = platform::EdgeInsets(phone ? 15 : 20, 12, phone ? 15 : 20, 12);
            settings.backgroundColor = backgroundColor();
            source_ = TSCommentsSource::make(settings);
        }
        source_->show(item_, feed_);
        source_->setMaxAllowedHeight(1000);
        // The source view is only sized here; configureCell puts it into its cell.
        const Size size = source_->sizeThatFits(bounds().size);
        source_->view()->setFrame(Rect(0, 0, size.width, size.height));
    }

    // The mention picker covers exactly the table's frame, so the reply field below stays visible
    // while a mention is typed. It is placed after the table because it copies that frame.
    if (mentionViewController_) {
        const auto pickerView = mentionViewController_->view();
        if (pickerView->superview() != this)
            addSubview(pickerView);
        pickerView->setFrame(static_cast<const platform::View&>(*table_).frame());
        if (const auto pickerTable = mentionViewController_->tableView())
            pickerTable->setContentInset(contentInset_);
    }
}

// --- Keyboard --------------------------------------------------------------------------------------------

void TSCommentsView::keyboardWillShow(const platform::Notification& notification)
{
    // Reacts only to a keyboard raised for this view's reply field. For another one
    // keyboardHeight_ stays 0, and keyboardWillHide then ignores its end as well.
    if (!addCommentView_ || !addCommentView_->isEditing())
        return;
    const auto info = platform::KeyboardNotificationInfo::from(notification);
    // Keyboard frames are in the window's coordinates, which turn with the interface.
    keyboardHeight_ = info.endFrame.size.height;
    animateRelayout(info.duration);
    // Posted so that the scroll uses the table frame set by the relayout above.
    platform::RunLoop::main().post([weak = weakFrom(this)] {
        if (const auto self = weak.lock())
            self->scrollToBottom();
    });
}

void TSCommentsView::keyboardWillHide(const platform::Notification& notification)
{
    if (keyboardHeight_ <= 0)
        return;
    keyboardHeight_ = 0;
    // Read now, because the notification is only borrowed for this call and the posted block runs
    // later.
    const double duration = platform::KeyboardNotificationInfo::from(notification).duration;
    platform::RunLoop::main().post([weak = weakFrom(this), duration] {
        if (const auto self = weak.lock())
            self->animateRelayout(duration);
    });
}

void TSCommentsView::scrollToBottom()
{
    // This runs from a posted block, so the keyboard may already have gone again.
    if (keyboardHeight_ <= 0 || !table_)
        return;
    const std::int32_t sections = table_->numberOfSections();
    if (sections == 0)
        return;
    const std::int32_t rows = table_->numberOfRowsInSection(sections - 1);
    // The last section can be the comments without a row, and then there is no row to scroll to.
    if (rows > 0)
        table_->scrollToRowAtIndexPath(
            IndexPath::forRow(rows - 1, sections - 1), platform::TableViewScrollPosition::Top, false);
}

// --- Table -----------------------------------------------------------------------------------------------

QString TSCommentsView::sectionIdentifierAt(std::int32_t section)
{
    const QStringList& ids = tableViewSectionIdentifiers();
    // The bounds check turns an unknown section into an empty identifier instead of an invalid
    // access.
    return section >= 0 && section < ids.size() ? ids.at(section) : QString();
}

std::int32_t TSCommentsView::numberOfSectionsInTableView(platform::TableView&)
{
    return std::int32_t(tableViewSectionIdentifiers().size());
}

std::int32_t TSCommentsView::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    const QString id = sectionIdentifierAt(section);
    // Only comments and the conversation have a row per entry, and comments may have none. The
    // other sections are a single row: ten likes, for example, share one avatar row.
    if (id == kCommentsComments)
        return std::int32_t(comments_.size());
    if (id == kCommentsInReplyTo)
        return std::int32_t(inReplyToStatuses().size());
    return 1;
}

TSCommentsView::ItemPtr TSCommentsView::rowItem(const QString& section, std::int32_t row)
{
    // Anything but the comments section reads the conversation, so this is meant for those two
    // sections only. A row out of range gives null.
    const Items& list = section == kCommentsComments ? comments_ : inReplyToStatuses();
    return row >= 0 && std::size_t(row) < list.size() ? list[std::size_t(row)] : nullptr;
}

std::shared_ptr<platform::TableViewCell> TSCommentsView::makeCell(const QString& section)
{
    const QString identifier = commentsCellIdentifier(section);
    std::shared_ptr<platform::TableViewCell> cell;
    if (identifier == kCommentsContentPreview) {
        auto preview = std::make_shared<TSContentPreviewTableViewCell>(
            platform::TableViewCellStyle::Default, identifier);
        preview->setDelegate(std::static_pointer_cast<TSContentPreviewTableViewCellDelegate>(
            std::static_pointer_cast<TSCommentsView>(sharedFrom(this))));
        cell = preview;
    } else if (identifier == kCommentsMagazineCell) {
        // An installed maker may supply the magazines row, but its cell is used only if it also
        // implements TSMagazinesRow, which configureCell needs to fill it. Otherwise this layer's
        // own row is built.
        const auto& make = TSMagazineRows::makers().magazinesRow;
        if (auto made = make ? make(identifier) : nullptr;
            made && dynamic_cast<TSMagazinesRow*>(made.get())) {
            dynamic_cast<TSMagazinesRow*>(made.get())
                ->setMagazineTapped([weak = weakFrom(this)](const std::shared_ptr<TSSection>& magazine) {
                    const auto self = weak.lock();
                    const auto link = std::dynamic_pointer_cast<TSSectionLink>(magazine);
                    const auto delegate = self ? self->delegate_.lock() : nullptr;
                    if (delegate && link)
                        delegate->commentsViewDidSelectSection(*self, link);
                });
            cell = made;
        } else {
            auto row = std::make_shared<TSCommentsMagazinesTableViewCell>(
                platform::TableViewCellStyle::Default, identifier);
            row->setDelegate(std::static_pointer_cast<TSCommentsMagazinesTableViewCellDelegate>(
                std::static_pointer_cast<TSCommentsView>(sharedFrom(this))));
            cell = row;
        }
    } else if (identifier == kCommentsCommentCell) {
        auto row
            = std::make_shared<TSCommentTableViewCell>(platform::TableViewCellStyle::Default, identifier);
        row->setDelegate(std::static_pointer_cast<TSCommentTableViewCellDelegate>(
            std::static_pointer_cast<TSCommentsView>(sharedFrom(this))));
        cell = row;
    } else if (identifier == kCommentsLoading) {
        cell = std::make_shared<TSProgressTableViewCell>(platform::TableViewCellStyle::Default, identifier);
    } else if (identifier == kCommentsSourceCell) {
        // A bare cell; configureCell moves the shared source view into it.
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, identifier);
    } else {
        cell = std::make_shared<TSAvatarTableViewCell>(platform::TableViewCellStyle::Default, identifier);
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(backgroundColor());
    return cell;
}

void TSCommentsView::configureCell(platform::TableViewCell& cell, const QString& section, std::int32_t row)
{
    const auto service = socialActionService();
    // A service can turn off the subtitles of the likes, shares and mentions rows. They stay on
    // when the service is unknown, and the magazines and shared-with rows do not consult this
    // flag.
    const bool subtitles = !(service && service->hideTableSubTitlesInSocialCard());
    // The branch is chosen by the cell's type, since a cell may come from the table, from
    // measuringCells_ or from an installed maker. The source row has no type of its own and is
    // therefore recognised last, by its section.
    if (auto* preview = dynamic_cast<TSContentPreviewTableViewCell*>(&cell)) {
        preview->setInsets(platform::EdgeInsets(14, 12, 0, 12));
        preview->setItem(contentPreviewItem_);
    } else if (auto* covers = dynamic_cast<TSMagazinesRow*>(&cell)) {
        covers->showMagazines(magazines(), TSLocString(QStringLiteral("SOCIAL_FLIPPED_IN_HEADER")),
            magazinesSubtitle(),
            platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugEnableShowAllReflips"))
                ? kShowFlipsURLString
                : QString(),
            kCommentsDefaultInsets);
    } else if (auto* magazinesRow = dynamic_cast<TSCommentsMagazinesTableViewCell*>(&cell)) {
        magazinesRow->setInsets(kCommentsDefaultInsets);
        magazinesRow->setMagazines(magazines());
        magazinesRow->setTitle(TSLocString(QStringLiteral("SOCIAL_FLIPPED_IN_HEADER")));
        magazinesRow->setSubtitle(magazinesSubtitle());
        magazinesRow->setSubtitleURLString(
            platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugEnableShowAllReflips"))
                ? kShowFlipsURLString
                : QString());
    } else if (auto* comment = dynamic_cast<TSCommentTableViewCell*>(&cell)) {
        comment->setInsets(kCommentsDefaultInsets);
        comment->setShowDividerLine(false);
        comment->setItem(rowItem(section, row));
        // The heading belongs to the first row of each of the two sections; later rows get an
        // empty title, which also clears one left on a reused cell.
        comment->setHeaderTitle(row != 0 ? QString()
                : section == kCommentsComments
                ? TSLocString(QStringLiteral("COMMENTS_VIEW_HEADER_COMMENTS"))
                : TSLocString(QStringLiteral("COMMENTS_VIEW_HEADER_CONVERSATION")));
        comment->setShowServiceImageView(TSIsPhoneIdiom() && item_ && !item_->crossPosts().empty());
    } else if (auto* progress = dynamic_cast<TSProgressTableViewCell*>(&cell)) {
        progress->setProgressText(TSLocString(QStringLiteral("LOADING")));
        progress->setShowSpinny(true);
    } else if (auto* avatars = dynamic_cast<TSAvatarTableViewCell*>(&cell)) {
        avatars->setInsets(kCommentsDefaultInsets);
        avatars->setShowDividerLine(false);
        // Every avatar row sets (or clears) its link: a reused likes row keeps none.
        avatars->setSubtitleURLString(QString());
        if (section == kCommentsLikes) {
            avatars->setItems(likes());
            avatars->setTitle(likesTitle());
            avatars->setSubtitle(subtitles ? likesSubtitle() : QString());
            avatars->setSubtitleURLString(subtitles ? kShowLikesURLString : QString());
        } else if (section == kCommentsShares) {
            avatars->setItems(shares());
            avatars->setTitle(sharesTitle());
            avatars->setSubtitle(subtitles ? sharesSubtitle() : QString());
        } else if (section == kCommentsSectionLinks) {
            avatars->setItems(mentionedItems());
            avatars->setTitle(TSLocString(QStringLiteral("SOCIAL_MENTIONS_HEADER")));
            avatars->setSubtitle(subtitles ? mentionsSubtitle() : QString());
        } else if (section == kCommentsSharedWith) {
            avatars->setItems(sharedWith());
            avatars->setTitle(TSLocString(QStringLiteral("SOCIAL_SHAREDWITH_HEADER")));
            avatars->setSubtitle(sharedWithSubtitle());
        }
    } else if (section == kCommentsOriginalItem && source_) {
        // There is one source view but the table may use a new cell for the row, so the view is
        // attached to whichever cell is being filled, and left alone if it is already there.
        if (source_->view()->superview() != cell.contentView().get())
            cell.contentView()->addSubview(source_->view());
    }
}

std::shared_ptr<platform::TableViewCell> TSCommentsView::cellForRowAtIndexPath(
    platform::TableView& tableView, const IndexPath& indexPath)
{
    const QString section = sectionIdentifierAt(indexPath.section());
    const QString identifier = commentsCellIdentifier(section);
    // The loading row is made new each time.
    std::shared_ptr<platform::TableViewCell> cell
        = identifier == kCommentsLoading ? nullptr : tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = makeCell(section);
    configureCell(*cell, section, indexPath.row());
    return cell;
}

std::optional<float> TSCommentsView::heightForRowAtIndexPath(
    platform::TableView& tableView, const IndexPath& indexPath)
{
    const QString section = sectionIdentifierAt(indexPath.section());
    const float width = tableView.bounds().size.width;
    if (section == kCommentsOriginalItem) {
        // No source exists until layout has made one, so the row has no height before that. The
        // live source view is measured directly and needs no measuring cell.
        if (!source_)
            return 0.0f;
        source_->setMaxAllowedHeight(1000);
        return source_->sizeThatFits(Size(width, FLT_MAX)).height;
    }
    if (section == kCommentsLoading)
        return 44.0f;
    const QString identifier = commentsCellIdentifier(section);
    // Heights come from one undisplayed cell per reuse identifier, filled by the same
    // configureCell as the visible row, so both agree. Likes and shares share a cell here, which
    // is why it is configured again before each measurement.
    auto found = std::find_if(measuringCells_.begin(), measuringCells_.end(),
        [&](const auto& entry) { return entry.first == identifier; });
    if (found == measuringCells_.end()) {
        measuringCells_.emplace_back(identifier, makeCell(section));
        // emplace_back may move the vector's storage, which invalidates the earlier iterator, so
        // it is taken anew.
        found = std::prev(measuringCells_.end());
    }
    configureCell(*found->second, section, indexPath.row());
    return found->second->sizeThatFits(Size(width, FLT_MAX)).height;
}

void TSCommentsView::willDisplayCell(
    platform::TableView&, platform::TableViewCell& cell, const IndexPath& indexPath)
{
    // The loading row asks for more every time it comes into view.
    if (sectionIdentifierAt(indexPath.section()) != kCommentsLoading
        || !dynamic_cast<TSProgressTableViewCell*>(&cell))
        return;
    // The delegate may drop its last reference to this view during the call; this pointer keeps
    // the view alive until the call returns.
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->tryLoadMoreCommentsForCommentsView(*this);
}

// --- The reply field and the rows ------------------------------------------------------------------------

void TSCommentsView::didPostCommentInView(TSAddCommentView& view)
{
    // A null string becomes an empty one, so receivers get a string that is not null. Text and
    // links are both read before reset below clears the field.
    const QString text = view.text().isNull() ? QString(QLatin1String("")) : view.text();
    const auto links = view.sectionLinksForRanges();
    // The chain is entered at the reply field, so responders between it and this view can handle
    // the post too.
    ts_onResponderChain(&view, kTSAddCommentViewDidPostComment, item_, text, links);
    view.reset();
    endEditing(false);
    // Posted so that whatever the post sets off in this call, such as a reload, is done before the
    // table is asked for its rows.
    platform::RunLoop::main().post([weak = weakFrom(this)] {
        if (const auto self = weak.lock())
            self->commentWasAdded();
    });
}

void TSCommentsView::commentWasAdded()
{
    // Scrolls to where the new comment is expected: row 0 when the service lists the newest first,
    // else the last row, so row 4 of 5. With no rows yet, nothing is scrolled.
    const std::int32_t section = std::int32_t(tableViewSectionIdentifiers().indexOf(kCommentsComments));
    if (table_ && section >= 0) {
        const std::int32_t rows = table_->numberOfRowsInSection(section);
        const auto service = socialActionService();
        if (rows > 0)
            table_->scrollToRowAtIndexPath(
                IndexPath::forRow(service && service->newestCommentsFirst() ? 0 : rows - 1, section),
                platform::TableViewScrollPosition::Middle, true);
    }
    // The own service's answer brings the posted comment back a moment later.
    if (item_ && item_->serviceName() == QStringLiteral("tessary"))
        refetchTimer_ = platform::RunLoop::main().scheduleTimer(1.0, false, [weak = weakFrom(this)] {
            // The timer holds the view weakly, so the view may be gone after the one-second wait,
            // and the delegate is looked up only when the timer fires.
            const auto self = weak.lock();
            if (!self)
                return;
            if (const auto delegate = self->delegate_.lock())
                delegate->tryFetchCommentaryForCommentsView(*self);
        });
}

void TSCommentsView::addCommentViewDidChangeNumberOfLines(TSAddCommentView&, std::uint32_t)
{
    // Another line changes the field's fitted height. The relayout lets the field grow upward and
    // takes the same amount from the table.
    animateRelayout(0.2);
}

void TSCommentsView::showMentionViewController(
    TSAddCommentView&, const std::shared_ptr<TSMentionSectionPickerViewController>& picker)
{
    // The same picker again needs no new layout. For a new one, layoutSubviews adds its view and
    // sets its frame.
    if (picker == mentionViewController_)
        return;
    mentionViewController_ = picker;
    setNeedsLayout();
}

void TSCommentsView::hideMentionViewController(TSAddCommentView&)
{
    // The loaded check comes first, since asking for the view of a controller that has none yet
    // would create it just to remove it.
    if (mentionViewController_ && mentionViewController_->isViewLoaded())
        mentionViewController_->view()->removeFromSuperview();
    mentionViewController_.reset();
}

void TSCommentsView::commentTableViewCellDidTapCommentActionButton(
    TSCommentTableViewCell& cell, TSButton& button)
{
    if (const auto delegate = delegate_.lock())
        delegate->commentsViewDidTapCommentActionButton(*this, button, cell.item());
}

void TSCommentsView::contentPreviewTableViewCellDidTapBackgroundButton(
    TSContentPreviewTableViewCell& cell, TSButton&)
{
    // Opening the item is not the delegate's business here; the request travels up the responder
    // chain from this view. A cell without an item does nothing.
    if (const auto item = cell.item())
        ts_onResponderChain(this, kTSShowSectionContainingSingleItem, item);
}

void TSCommentsView::magazineTableViewCellMagazineTapped(
    TSCommentsMagazinesTableViewCell&, const std::shared_ptr<TSSectionLink>& magazine)
{
    if (const auto delegate = delegate_.lock(); delegate && magazine)
        delegate->commentsViewDidSelectSection(*this, magazine);
}

void TSCommentsView::attributedLabelTappedURL(
    TSLabel* label, const platform::URL& url, Rect rect, const QString& text)
{
    const QString link = url.absoluteString();
    const auto delegate = delegate_.lock();
    // The two link strings are the ones configureCell puts on subtitles. They end here even
    // without a delegate, so they are not passed on as if they were web addresses.
    if (link == kShowLikesURLString) {
        if (delegate)
            delegate->commentsViewDidTapShowAllLikesForItem(*this, item_);
        return;
    }
    if (link == kShowFlipsURLString) {
        if (delegate)
            delegate->commentsViewDidTapShowAllSharesForItem(*this, item_);
        return;
    }
    // Passing on starts at the next responder. Starting at this view would reach the handler set
    // in the constructor again and repeat without end.
    ts_onResponderChain(nextResponder(), kAttributedLabelTappedURL, label, url, rect, text);
}
