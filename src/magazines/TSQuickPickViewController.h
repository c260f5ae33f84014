#pragma once

#include "magazines/TSCommentMentions.h"
#include "magazines/TSDataLossGuarding.h"
#include "magazines/TSShareCollectionPickerView.h"
#include "social/TSCrossPostButtonView.h"

#include "guide/TSMentionSectionPickerViewController.h"
#include "ui/TSPopoverController.h"
#include "ui/TSViewController.h"

#include "platform/ui/TextViewDelegate.h"

#include <QtCore/QStringList>

#include <memory>

namespace platform {
class Control;
class SwipeGestureRecognizer;
class View;
} // namespace platform
class TSItem;
class TSLabel;
class TSPaperButton;
class TSQuickPickViewController;
class TSSection;
class TSServiceDescription;
class TSTextView;

// What the flip sheet asks of the one who shows it (a root): all four are required.
class TSQuickPickViewControllerDelegate {
public:
    virtual ~TSQuickPickViewControllerDelegate() = default;
    // The comment area opened or closed, or the magazine's visibility changed: the holder gives the
    // sheet its new contentSizeForViewInPopover() and lays it out.
    virtual void quickPickViewControllerWantsRelayout(TSQuickPickViewController& sheet) = 0;
    virtual void quickPickViewControllerWantsToShowCreateMagazineView(TSQuickPickViewController& sheet) = 0;
    // Add: the holder flips the sheet's item into its magazine.
    virtual void quickPickViewControllerDidTapShare(TSQuickPickViewController& sheet,
        const QStringList& crossPostTargets, const QString& comment,
        const TSSocialRequest::SectionLinksForRanges& sectionLinksForRanges)
        = 0;
    virtual void quickPickViewControllerDidTapCancel(TSQuickPickViewController& sheet) = 0;
};

// The sheet in which the person flips one item into one of their magazines: a header with Cancel,
// the title and Add; the grid of magazines with a create-new tile; a comment field that opens over
// the grid while typed in and keeps the mentions in it true (TSCommentMentions); and, for a magazine
// that is not private, the toggles of the services the person is signed in to. It sends nothing
// itself: Add hands the services, the comment and the mentions to its holder. A private magazine is
// never cross-posted to, whatever its hidden toggles say. Main thread.
//
// Split over TSQuickPickViewController.cpp (building, layout, the grid and the toggles) and
// TSQuickPickViewControllerMentions.cpp (the comment field and its mentions).
class TSQuickPickViewController : public TSViewController,
                                  public TSDataLossGuarding,
                                  public TSPopoverContent,
                                  public TSShareCollectionPickerViewDelegate,
                                  public platform::TextViewDelegate,
                                  public TSMentionSectionPickerViewControllerDelegate,
                                  public TSCrossPostButtonViewDelegate {
public:
    TSQuickPickViewController();
    ~TSQuickPickViewController() override;
    QString className() const override { return QStringLiteral("TSQuickPickViewController"); }

    std::shared_ptr<TSQuickPickViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSQuickPickViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSItem>& item() const { return item_; }
    void setItem(std::shared_ptr<TSItem> item) { item_ = std::move(item); }
    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }
    // A magazine other than the current one enables Add and goes to the grid.
    void setMagazine(std::shared_ptr<TSSection> magazine);

    // The size the holder gives the sheet; also kept as contentSizeForViewInPopover().
    platform::Size popoverContentSize() const;
    void updateContentSizeForViewInPopover();
    static float commentViewHeight();
    static float commentViewOpenInsetForCollectionPickerHeight(float height);
    bool isCommentViewExpanded() const { return commentViewExpanded_; }
    void scrollToSelectedMagazineAnimated(bool animated);
    void resignCommentTextViewFirstResponder();

    // The buttons' actions.
    void doneButtonTapped();
    void shareButtonTapped();
    void cancelButtonTapped();

    // The services whose toggles are on; none for a private magazine, and none when the toggles
    // were never shown.
    QStringList crossPostTargets() const;
    QString comment() const;
    std::vector<std::shared_ptr<TSServiceDescription>> servicesToShowInCrossPostButtonView() const;
    bool shouldShowCrossPostButtonView() const { return !servicesToShowInCrossPostButtonView().empty(); }
    bool isMagazinePrivate() const;

    // TSDataLossGuarding.
    bool shouldShowDataLossConfirmationAlert() const override
    {
        return didChooseMagazine_ || didEditComment_;
    }
    QString dirtyConfirmationTitle() const override;
    QString dirtyConfirmationMessage() const override;
    // TSPopoverContent.
    bool forceFullScreen() const override { return true; }
    bool shouldRecalculatePopoverArrowDirection() const override { return true; }

    // --- Mentions (TSQuickPickViewControllerMentions.cpp) --------------------------------------------
    const TSCommentMentions& mentions() const { return mentions_; }
    TSSocialRequest::SectionLinksForRanges sectionLinksForRanges() const
    {
        return mentions_.sectionLinksForRanges();
    }
    platform::Range currentMentionRange() const;
    QString currentMentionString() const;
    // The list of people and sections to mention, under the comment field while an at-sign word is
    // typed.
    bool isShowingMentionList() const { return mentionViewController_ != nullptr; }
    const std::shared_ptr<TSMentionSectionPickerViewController>& mentionViewController() const
    {
        return mentionViewController_;
    }
    void showMentionViewController();
    void hideMentionViewController();
    // TSMentionSectionPickerViewControllerDelegate: a person or section picked in the mention list.
    void mentionSectionPickerDidFinishWithSection(
        TSMentionSectionPickerViewController& picker, const std::shared_ptr<TSSection>& section) override;
    void mentionSectionPickerDidCancel(TSMentionSectionPickerViewController& picker) override;

    // The views, made on the first layout.
    const std::shared_ptr<TSPaperButton>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<TSPaperButton>& doneButton() const { return doneButton_; }
    const std::shared_ptr<TSLabel>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<TSShareCollectionPickerView>& collectionPickerView() const
    {
        return collectionPickerView_;
    }
    const std::shared_ptr<platform::Control>& collectionPickerViewOverlay() const { return overlay_; }
    const std::shared_ptr<platform::View>& textViewContainerView() const { return textViewContainer_; }
    const std::shared_ptr<TSTextView>& textView() const { return textView_; }
    const std::shared_ptr<TSCrossPostButtonView>& crossPostButtonView() const { return crossPostButtonView_; }

    // ViewController.
    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // TSShareCollectionPickerViewDelegate.
    void collectionPickerViewSelectedMagazinesChanged(TSShareCollectionPickerView& grid) override;
    void collectionPickerViewTappedCreateMagazineButton(TSShareCollectionPickerView& grid) override;
    // TSCrossPostButtonViewDelegate.
    std::vector<std::shared_ptr<TSServiceDescription>> servicesToShowForCrossPostButtonView(
        TSCrossPostButtonView& row) override;
    void crossPostButtonWasTappedForService(
        const std::shared_ptr<TSServiceDescription>& service, bool on) override;
    // TextViewDelegate (the comment field).
    void textViewDidBeginEditing(platform::TextView& textView) override;
    void textViewDidEndEditing(platform::TextView& textView) override;
    bool shouldChangeTextInRange(
        platform::TextView& textView, platform::Range range, const QString& replacement) override;
    void textViewDidChange(platform::TextView& textView) override;
    void textViewDidChangeSelection(platform::TextView& textView) override;

private:
    void layoutHeader(float width, float& headerBottom);
    void layoutCommentArea(const platform::Rect& bounds, float hairline);
    void askForRelayout();

    std::weak_ptr<TSQuickPickViewControllerDelegate> delegate_;
    std::shared_ptr<TSItem> item_;
    std::shared_ptr<TSSection> magazine_;
    bool commentViewExpanded_ = false;
    bool didEditComment_ = false;
    bool didChooseMagazine_ = false;
    std::shared_ptr<TSPaperButton> cancelButton_;
    std::shared_ptr<TSPaperButton> doneButton_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<platform::View> headerDividerLine_;
    std::shared_ptr<TSShareCollectionPickerView> collectionPickerView_;
    std::shared_ptr<platform::Control> overlay_;
    std::shared_ptr<platform::View> textViewContainer_;
    std::shared_ptr<TSTextView> textView_;
    std::shared_ptr<platform::View> topDividerLine_;
    std::shared_ptr<TSCrossPostButtonView> crossPostButtonView_;
    std::shared_ptr<platform::SwipeGestureRecognizer> swipeDownGestureRecognizer_;

    TSCommentMentions mentions_;
    platform::Range cachedReplacementRange_;
    QString cachedReplacementString_;
    std::shared_ptr<TSMentionSectionPickerViewController> mentionViewController_;
    bool editInProgress_ = false;
};
