/*
 * Builds and lays out a popover card for one item: title, counts, comments and a row of buttons.
 * The constructor keeps the item and a weak delegate and binds the button actions. loadView() then
 * creates labels and buttons from the item's state at that time, and viewDidLayoutSubviews()
 * places those that exist. Taps are only passed to the delegate; the card itself opens and closes
 * nothing.
 */
#include "pad/items/TSPadSocialCardViewController.h"

#include "foundation/StringFormatting.h"
#include "foundation/TSColorPalette.h"
#include "model/TSItem.h"
#include "platform/base/Format.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr platform::ControlAction kShowLikes { "showAllLikes:" };
constexpr platform::ControlAction kShowShares { "showAllShares:" };
constexpr platform::ControlAction kShowAuthor { "showAuthorSection:" };
constexpr platform::ControlAction kDone { "done:" };

QString cardControllerLoc(const char* key)
{
    return TSLocalizedStringForKey(QString::fromLatin1(key));
}

// "%d like" or "%d likes"; empty for none.
QString countText(std::uint32_t count, const char* one, const char* many)
{
    // The empty string is what lets countsLine() leave the part out.
    if (count == 0)
        return QString();
    // Only a count of exactly 1 takes the singular key. The cast gives %d the signed value it
    // reads.
    return platform::format(cardControllerLoc(count == 1 ? one : many), static_cast<std::int32_t>(count));
}

// What the counts count: the larger of the server's number and the entries the item holds.
std::uint32_t countOf(std::uint32_t reported, std::size_t held)
{
    // The size is capped before it is narrowed, so a huge one can't wrap to a small number.
    // Reported 2 with 5 held gives 5; reported 120 with 5 held gives 120.
    return std::max(reported, static_cast<std::uint32_t>(std::min<std::size_t>(held, 0xFFFFFFFFu)));
}

// Used for both the counts line and the likes button, so the two agree.
QString likesText(const TSItem& item)
{
    return countText(countOf(item.likeCount(), item.likes().size()), "LIKED_THIS_INLINE_N_PERSON_FORMAT",
        "LIKED_THIS_INLINE_N_PEOPLE_FORMAT");
}

QString sharesText(const TSItem& item)
{
    return countText(countOf(item.shareCount(), item.shares().size()), "SHARED_THIS_INLINE_N_PERSON_FORMAT",
        "SHARED_THIS_INLINE_N_PEOPLE_FORMAT");
}

// Falls back to the username, and is empty when both are. loadView() then leaves out the author
// button, or the name before a comment.
QString personName(const TSItem& item)
{
    const QString name = item.authorDisplayName();
    return name.isEmpty() ? item.authorUsername() : name;
}

std::shared_ptr<platform::Label> makeLabel(const QString& text, float size, bool bold)
{
    auto label = platform::Label::create();
    label->setText(text);
    label->setFont(bold ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size));
    label->setTextColor(TSColorPalette::textColor());
    // Zero means no limit on lines, so long text wraps and the layout can ask for its full height.
    label->setNumberOfLines(0);
    return label;
}

} // namespace

TSPadSocialCardViewController::TSPadSocialCardViewController(
    std::shared_ptr<TSItem> item, std::weak_ptr<TSGridSocialCardDelegate> delegate)
    : item_(std::move(item))
    , delegate_(std::move(delegate))
{
    setContentSizeForViewInPopover(platform::Size(450, 500));
    // Locks the delegate for one call; if it is gone, the tap does nothing. The handlers capture
    // this lambda by copy because the local ends with the constructor.
    auto tell = [this](auto&& call) {
        if (const auto d = delegate_.lock())
            call(*d);
    };
    handle(kShowLikes, [this, tell](platform::Control*) {
        tell([this](TSGridSocialCardDelegate& d) { d.socialCardDidTapShowAllLikesForItem(item_); });
    });
    handle(kShowShares, [this, tell](platform::Control*) {
        tell([this](TSGridSocialCardDelegate& d) { d.socialCardDidTapShowAllSharesForItem(item_); });
    });
    handle(kShowAuthor, [this, tell](platform::Control*) {
        tell([this](TSGridSocialCardDelegate& d) { d.socialCardShowSectionForAuthorOfItem(item_); });
    });
    handle(kDone,
        [tell](platform::Control*) { tell([](TSGridSocialCardDelegate& d) { d.socialCardDidFinish(); }); });
}

TSPadSocialCardViewController::~TSPadSocialCardViewController() = default;

QString TSPadSocialCardViewController::countsLine(const TSItem& item)
{
    QStringList parts;
    // The order here is the order on the card. With 3 likes, no comments and 2 shares, the middle
    // part is empty and skipped, so one separator joins the other two.
    for (const QString& part : { likesText(item),
             countText(countOf(item.commentCount(), item.comments().size()), "COMMENT_SINGLE_INLINE_FORMAT",
                 "COMMENTS_MULTIPLE_INLINE_FORMAT"),
             sharesText(item) })
        if (!part.isEmpty())
            parts << part;
    return parts.join(cardControllerLoc("LIST_TAGS_SEPARATOR"));
}

// Adds the button to view(), so loadView() must call setView() first. The frame is left to
// viewDidLayoutSubviews().
std::shared_ptr<platform::Button> TSPadSocialCardViewController::makeButton(const QString& title)
{
    auto button = platform::Button::create(platform::ButtonType::Custom);
    button->setTitle(title, platform::ControlStateNormal);
    button->setTitleColor(TSColorPalette::textColor(), platform::ControlStateNormal);
    view()->addSubview(button);
    return button;
}

void TSPadSocialCardViewController::loadView()
{
    auto root = platform::View::create(Rect(platform::Point(), contentSizeForViewInPopover()));
    root->setBackgroundColor(TSColorPalette::pageColor());
    setView(root);
    // Without an item the labels and buttons stay null, which is why the layout checks each before
    // use.
    if (!item_)
        return;
    // Likes, comments and shares belong to the item they were made on.
    const auto socialItem = item_->socialActionItem();
    // Falls back to the item itself when there is no separate social item. The handlers still give
    // the delegate item_, not this one.
    const TSItem& social = socialItem ? *socialItem : *item_;
    QString title = item_->title();
    if (title.isEmpty())
        title = item_->contentText();
    titleLabel_ = makeLabel(title, 17, true);
    root->addSubview(titleLabel_);
    countsLabel_ = makeLabel(countsLine(social), 13, false);
    root->addSubview(countsLabel_);
    for (const auto& comment : social.comments()) {
        if (!comment)
            continue;
        const QString name = personName(*comment);
        const QString text = comment->contentText();
        // Name "Ann" and text "Nice" read "Ann: Nice"; without a name the text stands alone, with
        // no colon.
        auto label = makeLabel(name.isEmpty() ? text : name + QStringLiteral(": ") + text, 14, false);
        root->addSubview(label);
        commentLabels_.push_back(std::move(label));
    }
    const auto self
        = std::static_pointer_cast<platform::Responder>(sharedFrom(static_cast<platform::Responder*>(this)));
    // Tests the entries held, not the reported count. With 12 likes reported and none held, the
    // counts line says 12 but there is no button, as there are no entries to list.
    if (!social.likes().empty()) {
        likesButton_ = makeButton(likesText(social));
        likesButton_->addTarget(self, kShowLikes, platform::ControlEventTouchUpInside);
    }
    if (!social.shares().empty()) {
        sharesButton_ = makeButton(sharesText(social));
        sharesButton_->addTarget(self, kShowShares, platform::ControlEventTouchUpInside);
    }
    // The author is item_'s, like the title, even when the counts come from another item.
    if (!personName(*item_).isEmpty()) {
        authorButton_ = makeButton(personName(*item_));
        authorButton_->addTarget(self, kShowAuthor, platform::ControlEventTouchUpInside);
    }
    doneButton_ = makeButton(cardControllerLoc("DONE_BUTTON"));
    doneButton_->addTarget(self, kDone, platform::ControlEventTouchUpInside);
}

void TSPadSocialCardViewController::viewDidLayoutSubviews()
{
    const Rect bounds = view()->bounds();
    // At the preferred 450 by 500 this is 418, and the buttons' top below is 500 - 16 - 32 = 452.
    const float width = bounds.size.width - 2 * kMargin;
    float y = kMargin;
    // The buttons along the foot, Done at the right.
    const float buttonsY = bounds.size.height - kMargin - kButtonHeight;
    float x = kMargin;
    // A missing button takes no room; the next one starts in its place.
    for (const auto* button : { &likesButton_, &sharesButton_, &authorButton_ }) {
        if (!*button)
            continue;
        // The 16 is padding for both sides together. A title 60 wide gives a button of 76, and the
        // next starts at 16 + 76 + 8 = 100.
        const float w = (*button)->sizeThatFits(platform::Size(width, kButtonHeight)).width + 16;
        (*button)->setFrame(Rect(x, buttonsY, w, kButtonHeight));
        x += w + 8;
    }
    if (doneButton_) {
        // Measured first, because the left edge is counted back from the right margin.
        const float w = doneButton_->sizeThatFits(platform::Size(width, kButtonHeight)).width + 16;
        doneButton_->setFrame(Rect(bounds.size.width - kMargin - w, buttonsY, w, kButtonHeight));
    }
    // The calls share y, so they must come in reading order. With the buttons at 452, a label
    // shows only if it ends at 444 or higher up. A hidden label still moves y on, so the labels
    // after it are hidden too and no comment appears with an earlier one missing.
    auto place = [&](platform::Label& label, float gap) {
        const float height = label.sizeThatFits(platform::Size(width, 0)).height;
        // What does not fit above the buttons is left out.
        label.setHidden(y + height > buttonsY - 8);
        label.setFrame(Rect(kMargin, y, width, height));
        y += height + gap;
    };
    if (titleLabel_)
        place(*titleLabel_, 4);
    if (countsLabel_)
        place(*countsLabel_, 12);
    for (const auto& label : commentLabels_)
        place(*label, 8);
}
