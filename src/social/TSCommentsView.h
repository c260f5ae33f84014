#pragma once

#include "social/TSAddCommentView.h"
#include "social/TSCommentTableViewCell.h"
#include "social/TSCommentsMagazinesTableViewCell.h"
#include "social/TSContentPreviewTableViewCell.h"

#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "ui/TSView.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

class TSAvatarTableViewCell;
class TSCommentsSource;
class TSCommentsView;
class TSFeed;
class TSItem;
class TSMentionSectionPickerViewController;
class TSSectionLink;
class TSService;
namespace platform {
class Notification;
class TableView;
} // namespace platform

// What the owner of the comments (the social card) is asked for and told.
class TSCommentsViewDelegate {
public:
    virtual ~TSCommentsViewDelegate() = default;
    virtual void tryFetchCommentaryForCommentsView(TSCommentsView& view) = 0;
    virtual void tryLoadMoreCommentsForCommentsView(TSCommentsView& view) = 0;
    virtual void commentsViewDidSelectSection(
        TSCommentsView& view, const std::shared_ptr<TSSectionLink>& magazine)
        = 0;
    virtual void commentsViewDidTapCommentActionButton(
        TSCommentsView& view, platform::View& button, const std::shared_ptr<TSItem>& reply)
        = 0;
    virtual void commentsViewDidTapShowAllLikesForItem(
        TSCommentsView& view, const std::shared_ptr<TSItem>& item)
        = 0;
    virtual void commentsViewDidTapShowAllSharesForItem(
        TSCommentsView& view, const std::shared_ptr<TSItem>& item)
        = 0;
};

// Everything social about one item in one table, in a fixed order of sections (a preview of the
// content, the source, the magazines it was flipped into, the people it was shared with, likes,
// shares, mentions, comments, the conversation it answers, a loading row), with the reply field
// pinned at its foot above the keyboard and the @-mention picker laid over the table while a mention
// is typed. It fetches nothing: its owner gives it the item and the comments and is asked for more.
// A posted reply goes up the responder chain. Main thread.
class TSCommentsView : public TSView,
                       public platform::TableViewDataSource,
                       public platform::TableViewDelegate,
                       public TSAddCommentViewDelegate,
                       public TSCommentTableViewCellDelegate,
                       public TSContentPreviewTableViewCellDelegate,
                       public TSCommentsMagazinesTableViewCellDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using Items = std::vector<ItemPtr>;
    using Links = std::vector<std::shared_ptr<TSSectionLink>>;

    inline static const QString kShowLikesURLString = QStringLiteral("tessary://showLikes");
    inline static const QString kShowFlipsURLString = QStringLiteral("tessary://showFlips");

    explicit TSCommentsView(const platform::Rect& frame = platform::Rect());
    ~TSCommentsView() override;
    QString className() const override { return QStringLiteral("TSCommentsView"); }

    const ItemPtr& item() const { return item_; }
    void setItem(const ItemPtr& item) { item_ = item; }
    void setFeed(const std::shared_ptr<TSFeed>& feed) { feed_ = feed; }
    const Items& comments() const { return comments_; }
    void setComments(const Items& comments) { comments_ = comments; }
    bool showLoadingRow() const { return showLoadingRow_; }
    void setShowLoadingRow(bool show) { showLoadingRow_ = show; }
    void setNanoShowSourceItemInline(bool show) { nanoShowSourceItemInline_ = show; }
    void setShowsPrimarySourceMiniSocialButtons(bool show) { showsPrimarySourceMiniSocialButtons_ = show; }
    void setHidePrimarySourcePickButton(bool hide) { hidePrimarySourcePickButton_ = hide; }
    void setShowsContentPreview(bool show) { showsContentPreview_ = show; }
    void setContentPreviewItem(const ItemPtr& item) { contentPreviewItem_ = item; }
    bool avoidOverlappingKeyboard() const { return avoidOverlappingKeyboard_; }
    void setAvoidOverlappingKeyboard(bool avoid) { avoidOverlappingKeyboard_ = avoid; }
    platform::EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const platform::EdgeInsets& inset);
    void setDelegate(std::weak_ptr<TSCommentsViewDelegate> delegate) { delegate_ = std::move(delegate); }
    float keyboardHeight() const { return keyboardHeight_; }

    // --- What the table shows -------------------------------------------------------------------------
    const QStringList& tableViewSectionIdentifiers();
    std::shared_ptr<TSService> socialActionService() const;
    const Items& likes();
    const Items& shares();
    const Items& sharedWith();
    const Items& inReplyToStatuses();
    const Items& mentionedItems();
    const Links& magazines();
    std::uint32_t likeCount() const;
    std::uint32_t shareCount() const;
    QString likesTitle() const;
    QString sharesTitle();
    QString likesSubtitle();
    QString sharesSubtitle();
    QString sharedWithSubtitle();
    QString mentionsSubtitle();
    QString magazinesSubtitle();
    // A summary in words of a list of names: one, two, or the first and how many more.
    static QString summaryWithNames(const QStringList& names, std::uint32_t count, bool pluralOnly = false);

    // --- The owner's calls ----------------------------------------------------------------------------
    void reloadCommentsTable();
    void beginEditingCommentView();
    void endEditingCommentView();
    bool isCommentEdited() const;
    bool isShowingMentionPicker() const { return mentionViewController_ != nullptr; }
    ItemPtr authoredItemToDisplayForTapOnSubview(const platform::View* view) const;

    // --- Parts ----------------------------------------------------------------------------------------
    const std::shared_ptr<platform::TableView>& commentsTableView() const { return table_; }
    const std::shared_ptr<TSAddCommentView>& addCommentView() const { return addCommentView_; }
    // The item's source above the comments, once laid out with `nanoShowSourceItemInline`.
    const std::shared_ptr<TSCommentsSource>& primarySource() const { return source_; }
    const std::shared_ptr<TSMentionSectionPickerViewController>& mentionViewController() const
    {
        return mentionViewController_;
    }
    void layoutSubviews() override;

    // --- Table ----------------------------------------------------------------------------------------
    std::int32_t numberOfSectionsInTableView(platform::TableView&) override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView&, const platform::IndexPath& indexPath) override;
    void willDisplayCell(
        platform::TableView&, platform::TableViewCell& cell, const platform::IndexPath& indexPath) override;
    bool shouldHighlightRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override
    {
        return false;
    }

    // --- The rows and the reply field ---------------------------------------------------------------
    void didPostCommentInView(TSAddCommentView& view) override;
    void addCommentViewDidChangeNumberOfLines(TSAddCommentView& view, std::uint32_t lines) override;
    void showMentionViewController(
        TSAddCommentView& view, const std::shared_ptr<TSMentionSectionPickerViewController>& picker) override;
    void hideMentionViewController(TSAddCommentView& view) override;
    void commentTableViewCellDidTapCommentActionButton(
        TSCommentTableViewCell& cell, TSButton& button) override;
    void contentPreviewTableViewCellDidTapBackgroundButton(
        TSContentPreviewTableViewCell& cell, TSButton& button) override;
    void magazineTableViewCellMagazineTapped(
        TSCommentsMagazinesTableViewCell& cell, const std::shared_ptr<TSSectionLink>& magazine) override;
    // A link in a row's label: the show-all links are the owner's, any other goes on up the chain.
    void attributedLabelTappedURL(
        TSLabel* label, const platform::URL& url, platform::Rect rect, const QString& text);

    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    void scrollToBottom();

private:
    QString sectionIdentifierAt(std::int32_t section);
    ItemPtr rowItem(const QString& section, std::int32_t row);
    void configureCell(platform::TableViewCell& cell, const QString& section, std::int32_t row);
    std::shared_ptr<platform::TableViewCell> makeCell(const QString& section);
    void animateRelayout(double duration);
    void commentWasAdded();
    ItemPtr socialItem() const;

    ItemPtr item_;
    std::shared_ptr<TSFeed> feed_;
    Items comments_;
    bool showLoadingRow_ = false;
    bool nanoShowSourceItemInline_ = false;
    bool showsPrimarySourceMiniSocialButtons_ = false;
    bool hidePrimarySourcePickButton_ = false;
    bool showsContentPreview_ = false;
    ItemPtr contentPreviewItem_;
    bool avoidOverlappingKeyboard_ = true;
    platform::EdgeInsets contentInset_;
    std::weak_ptr<TSCommentsViewDelegate> delegate_;
    float keyboardHeight_ = 0;

    std::optional<QStringList> sectionIdentifiers_;
    std::optional<Items> likes_;
    std::optional<Items> shares_;
    std::optional<Items> sharedWith_;
    std::optional<Items> inReplyToStatuses_;
    std::optional<Items> mentionedItems_;
    std::optional<Links> magazines_;

    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<TSAddCommentView> addCommentView_;
    std::shared_ptr<TSCommentsSource> source_;
    std::shared_ptr<TSMentionSectionPickerViewController> mentionViewController_;
    // Rows built only to be measured, one of each kind.
    std::vector<std::pair<QString, std::shared_ptr<platform::TableViewCell>>> measuringCells_;
    std::unique_ptr<platform::Timer> refetchTimer_;
    std::vector<platform::ObservationToken> tokens_;
};
