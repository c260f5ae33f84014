#pragma once

#include "foundation/TSRootActions.h"
#include "guide/TSMentionSectionPickerViewController.h"

#include "platform/base/Range.h"
#include "platform/ui/Control.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TSAddCommentView;
class TSAvatarView;
class TSItem;
class TSPaperButton;
class TSSectionLink;
class TSTextView;
namespace platform {
class Font;
class ImageView;
class Label;
} // namespace platform

// What the owner of the reply field hears; all optional.
class TSAddCommentViewDelegate {
public:
    virtual ~TSAddCommentViewDelegate() = default;
    virtual void didPostCommentInView(TSAddCommentView& /*view*/) { }
    virtual void addCommentViewDidChangeNumberOfLines(TSAddCommentView& /*view*/, std::uint32_t /*lines*/) { }
    virtual void showMentionViewController(
        TSAddCommentView& /*view*/, const std::shared_ptr<TSMentionSectionPickerViewController>& /*picker*/)
    {
    }
    virtual void hideMentionViewController(TSAddCommentView& /*view*/) { }
};

// The reply field at the foot of the comments: a text of up to five lines with the person's avatar on
// its left and Send on its right while editing, a count on Twitter, and @-mentions on the own
// service: typing "@" and a name opens the mention picker, a picked person's name goes into the text
// bound to their section by its range, and later edits keep every range right or drop the mention
// whole. Before editing it makes sure the person is signed in to the item's service. Main thread.
class TSAddCommentView : public platform::Control, public TSMentionSectionPickerViewControllerDelegate {
public:
    using Mention = std::pair<platform::Range, std::shared_ptr<TSSectionLink>>;
    using Mentions = std::vector<Mention>;

    static constexpr float kAvatarSize = 36;
    static constexpr float kAvatarToBubbleWidth = 4;
    static constexpr float kSendButtonHeight = 37;
    static constexpr std::uint32_t kMaxNumberOfLines = 5;

    explicit TSAddCommentView(const platform::Rect& frame = platform::Rect());
    ~TSAddCommentView() override;
    QString className() const override { return QStringLiteral("TSAddCommentView"); }

    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(const std::shared_ptr<TSItem>& item);
    void setDelegate(std::weak_ptr<TSAddCommentViewDelegate> delegate) { delegate_ = std::move(delegate); }
    platform::EdgeInsets insets() const { return insets_; }
    void setInsets(const platform::EdgeInsets& insets);
    const QString& initialText() const { return initialText_; }
    std::uint32_t numberOfLines() const { return numberOfLines_; }

    // The service the reply goes to: the social item's.
    QString serviceName() const;
    QString text() const;
    // Only for the owner's set-up and tests: the text as if typed, without mentions.
    void setText(const QString& text);
    const Mentions& mentions() const { return mentions_; }
    // The mentions as the reply request sends them.
    TSRootMentionLinks sectionLinksForRanges() const;

    void beginEditing();
    bool isEditing() const;
    void addCommentPressed();
    // The text differs from the default reply and is not empty.
    bool isCommentEdited() const;
    // Text and mentions cleared.
    void reset();

    std::int32_t maxCharacterCount() const;
    std::int32_t charactersRemainingForReply(const QString& text) const;
    bool shouldPostComment() const;
    bool shouldShowCharacterCountLabel() const;
    bool isSignedInToService() const;
    QString placeholderText() const;
    void handleSendButtonTapped();

    // --- The text view's delegate (public for the tests' edits) --------------------------------------
    bool textViewShouldBeginEditing();
    void textViewDidBeginEditing();
    void textViewDidEndEditing();
    void textViewDidChange();
    bool shouldChangeTextInRange(platform::Range range, const QString& replacement);
    void textViewDidChangeSelection();

    // --- Mentions ------------------------------------------------------------------------------------
    // From the "@" before the cursor to the end of its word; not found when the cursor is in no such word.
    platform::Range currentMentionRange() const;
    QString currentMentionString() const;
    void updateMentionRangesWithReplacedRange(platform::Range replaced, const QString& inserted);
    void showMentionViewController();
    void hideMentionViewController();
    const std::shared_ptr<TSMentionSectionPickerViewController>& mentionViewController() const
    {
        return mentionViewController_;
    }
    void mentionSectionPickerDidFinishWithSection(
        TSMentionSectionPickerViewController& picker, const std::shared_ptr<TSSection>& section) override;
    void mentionSectionPickerDidCancel(TSMentionSectionPickerViewController& picker) override;

    // --- Sizes and parts -----------------------------------------------------------------------------
    platform::Size sizeForText(const QString& text, float containerWidth) const;
    std::uint32_t numberOfLinesForText(const QString& text, float containerWidth) const;
    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;
    const std::shared_ptr<TSTextView>& textView() const { return textView_; }
    const std::shared_ptr<TSPaperButton>& sendButton() const { return sendButton_; }
    const std::shared_ptr<TSAvatarView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<platform::Label>& characterCountLabel() const { return characterCountLabel_; }
    static std::shared_ptr<const platform::Font> textFont();

private:
    class TextViewRules;
    float sendButtonWidth() const;
    float lineHeight() const;
    platform::Rect defaultCharacterCountRect() const;
    void dropMentionsOutsideText();
    void signInFirst();

    std::shared_ptr<TSItem> item_;
    std::weak_ptr<TSAddCommentViewDelegate> delegate_;
    platform::EdgeInsets insets_;
    QString initialText_;
    std::uint32_t numberOfLines_ = 1;
    Mentions mentions_;
    std::shared_ptr<TSMentionSectionPickerViewController> mentionViewController_;
    // The last change the text view allowed, for the change that follows it; cleared once used.
    std::optional<std::pair<platform::Range, QString>> cachedReplacement_;

    std::shared_ptr<TextViewRules> rules_;
    std::shared_ptr<TSTextView> textView_;
    std::shared_ptr<platform::ImageView> textBackgroundView_;
    std::shared_ptr<TSAvatarView> avatarView_;
    std::shared_ptr<platform::Label> characterCountLabel_;
    std::shared_ptr<TSPaperButton> sendButton_;
    std::shared_ptr<platform::View> nanoDividerView_;
};
