#pragma once

#include "guide/TSMentionSectionPickerViewController.h"
#include "ui/TSCustomNavViewController.h"
#include "ui/TSPillContainerView.h"

#include "platform/base/ObservationToken.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSItem;
class TSTextView;
namespace platform {
class TableView;
}

// The base of the full-screen screens that address and write a message, laid out as a table: a To
// field of section pills with the mention picker as its type-ahead, an optional From field, a body
// and a preview of the item being sent. It sizes the rows as the To field and the body grow and keeps
// the content clear of the keyboard; what the pills mean, when Send is enabled and what Cancel and
// Done do belong to a subclass. Main thread.
class TSComposeViewController : public TSCustomNavViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public TSPillContainerViewDelegate,
                                public TSMentionSectionPickerViewControllerDelegate {
public:
    using ItemPtr = std::shared_ptr<TSItem>;
    using SectionPtr = std::shared_ptr<TSSection>;

    // The row types.
    enum RowType : std::int32_t { RowTo = 0, RowFrom = 1, RowSpacer = 2, RowBody = 3, RowPreview = 4 };
    static constexpr float kSpacerHeight = 20;
    static constexpr double kPickerAnimationDuration = 0.25;

    TSComposeViewController();
    ~TSComposeViewController() override;

    const ItemPtr& item() const { return item_; }
    void setItem(const ItemPtr& item) { item_ = item; }
    QString bodyText() const;
    void setBodyText(const QString& text);

    const std::shared_ptr<TSPillContainerView>& pillContainerView() const { return pillContainerView_; }
    const std::shared_ptr<TSPillContainerView>& fromFieldPlaceholderPillContainerView() const
    {
        return fromField_;
    }
    const std::shared_ptr<TSMentionSectionPickerViewController>& mentionSectionPickerViewController() const
    {
        return picker_;
    }
    const std::shared_ptr<platform::TableView>& tableView() const { return table_; }
    const std::shared_ptr<TSTextView>& bodyTextView() const { return bodyTextView_; }

    // What a subclass supplies.
    virtual QString toFieldPlaceholderText() const { return QString(); }
    virtual QString doneActionTitle() const;
    virtual bool shouldInitiallyShowKeyboard() const { return true; }
    bool shouldShowFromField() const;
    virtual std::vector<std::int32_t> visibleTypes() const;
    virtual void updateTypeaheadsFromSource() = 0;
    virtual void updateSendButton() = 0;
    virtual void cancelButtonTapped() = 0;
    virtual void doneButtonTapped() = 0;
    virtual void placeholderFromFieldTapped() { }
    bool useAutomaticKeyboardAdjustment() const override { return true; }

    std::int32_t sectionTypeForIndexPath(const platform::IndexPath& indexPath) const;
    float bodyRowHeight();
    bool isMentionPickerShown() const;
    void showMentionSectionPickerViewControllerAnimated(bool animated);
    void hideMentionSectionPickerViewControllerAnimated(bool animated);
    void updateMentionSectionPickerViewControllerFrame();
    void updateBodyTextHeight();
    // The right bar button (Send, Done), once the view has loaded.
    void setDoneButtonEnabled(bool enabled);
    bool isDoneButtonEnabled() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // The table.
    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    // The To field.
    bool pillContainerViewShouldUpdateWithText(TSPillContainerView& view, const QString& text) override;
    void pillContainerViewTextDidChange(TSPillContainerView&) override { }
    void pillContainerViewWillBeginEditing(TSPillContainerView& view) override;
    void pillContainerViewWillEndEditing(TSPillContainerView& view) override;
    void pillContainerViewContactsDidChange(TSPillContainerView& view) override;
    void pillContainerViewContactsButtonPressed(TSPillContainerView&) override { }

    // The type-ahead.
    void mentionSectionPickerDidFinishWithSection(
        TSMentionSectionPickerViewController& picker, const SectionPtr& section) override;

protected:
    // Whether the picker should show for the typed text (trimmed) as the To field stands.
    bool pickerShouldBeVisibleForTrimmedText(const QString& trimmed) const;
    bool defaultListHasSections() const;
    // A section as a pill, unless it is one already.
    void addPillForSection(const SectionPtr& section);

private:
    void toFieldDesiredHeightChanged();
    void bodyContentSizeChanged();
    void setPickerAlpha(float alpha, bool animated);

    ItemPtr item_;
    QString storedBodyText_;
    std::shared_ptr<TSPillContainerView> pillContainerView_;
    std::shared_ptr<TSPillContainerView> fromField_;
    std::shared_ptr<TSMentionSectionPickerViewController> picker_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<TSTextView> bodyTextView_;
    platform::ObservationToken desiredHeightToken_;
    platform::ObservationToken contentSizeToken_;
    bool bodyUpdatePending_ = false;
    std::uint64_t bodyUpdateGeneration_ = 0;
};
