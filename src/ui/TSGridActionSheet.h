/*
 * Declares the pieces of a grid action sheet: a view for one icon grid, the sheet that acts as
 * data source and delegate of its own table, and a view controller that carries the sheet into a
 * popover. Taps travel outwards through a delegate interface that the sheet implements, so the
 * grid view does not depend on the sheet's type. Sections are shared objects, held by the sheet
 * and by the grid views that show them. Buttons and grid views are kept in maps keyed by the
 * address of their item or section.
 */
#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "ui/TSGridActionSheetButton.h"
#include "ui/TSGridActionSheetSection.h"
#include "ui/TSPopoverController.h"
#include "ui/TSView.h"

#include <map>

namespace platform {
class TableView;
}

// Incomplete types are enough here, because the header only passes these around as pointers or
// holds them in a shared_ptr, which does not need the full type until one is created.
class TSLabel;
class TSPaperButton;
// Declared ahead because the delegate interface names the view before its definition.
class TSGridActionSheetGridSectionView;

class TSGridActionSheetGridSectionViewDelegate {
public:
    virtual ~TSGridActionSheetGridSectionViewDelegate() = default;
    // Both arguments are references, so an implementation gets a live view and button and has no
    // null case to handle.
    virtual void gridActionSheetGridSectionViewDidTapButton(
        TSGridActionSheetGridSectionView& view, TSGridActionSheetButton& button)
        = 0;
};

// One fixed-grid section: its title and a grid of 48-point icon buttons, made once per item.
class TSGridActionSheetGridSectionView : public platform::View {
public:
    explicit TSGridActionSheetGridSectionView(const platform::Rect& frame = platform::Rect());
    ~TSGridActionSheetGridSectionView() override;

    // Held weakly, so the view never keeps its delegate alive. The pointer has to be locked before
    // use, and the lock can come back empty.
    void setDelegate(std::weak_ptr<TSGridActionSheetGridSectionViewDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSGridActionSheetSection>& section() const { return section_; }
    void setSection(std::shared_ptr<TSGridActionSheetSection> section);
    // The result is borrowed: buttons_ shares ownership of the button, so a caller must not delete
    // it.
    TSGridActionSheetButton* buttonForItem(const TSGridActionSheetButtonItem* item) const;

    void layoutSubviews() override;

private:
    std::weak_ptr<TSGridActionSheetGridSectionViewDelegate> delegate_;
    std::shared_ptr<TSGridActionSheetSection> section_;
    std::shared_ptr<TSLabel> titleLabel_;
    // The key is the item's address, so two items with equal titles still have separate buttons.
    // The key does not own the item; the entry means something only while the section or the
    // button keeps that item alive.
    std::map<const TSGridActionSheetButtonItem*, std::shared_ptr<TSGridActionSheetButton>> buttons_;
};

// The sheet of item and section actions: an optional header (title, divider and, on a phone, a
// Cancel button) over a table whose rows are the sections, as grids, lists or custom views. It asks
// to be dismissed at most once, through its dismiss block.
class TSGridActionSheet : public TSView,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate,
                          public TSGridActionSheetGridSectionViewDelegate {
public:
    explicit TSGridActionSheet(const platform::Rect& frame = platform::Rect());
    ~TSGridActionSheet() override;

    static constexpr float kHeaderHeight = 57;
    static constexpr float kListRowHeight = 48;
    // The three tags differ from one another, so that a lookup by tag cannot confuse the grid,
    // custom and divider views. A new tag has to keep that.
    static constexpr std::int32_t kGridViewTag = 818;
    static constexpr std::int32_t kCustomViewTag = 230;
    static constexpr std::int32_t kDividerTag = 214;

    const QString& title() const { return title_; }
    // Stores the text only; it neither updates titleLabel_ nor asks for layout.
    void setTitle(const QString& title) { title_ = title; }
    bool shouldShowHeader() const { return showHeader_; }
    void setShowHeader(bool show) { showHeader_ = show; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    // Empty until a block is set. Test it before calling, since calling an empty std::function
    // throws.
    const std::function<void()>& dismissBlock() const { return dismissBlock_; }
    void setDismissBlock(std::function<void()> block) { dismissBlock_ = std::move(block); }
    const std::vector<std::shared_ptr<TSGridActionSheetSection>>& sections() const { return sections_; }
    // Replaces the stored list only. Reloading the table and dropping grid views kept for earlier
    // sections are not part of this call.
    void setSections(std::vector<std::shared_ptr<TSGridActionSheetSection>> sections)
    {
        sections_ = std::move(sections);
    }
    // This and the next three accessors lend raw pointers. The sheet keeps its share of ownership,
    // and a pointer is null while its view does not exist.
    platform::TableView* tableView() const { return tableView_.get(); }
    TSPaperButton* cancelButton() const { return cancelButton_.get(); }
    TSLabel* titleLabel() const { return titleLabel_.get(); }
    platform::View* headerDividerLine() const { return headerDividerLine_.get(); }

    void dismiss();
    void removeRowsRelatedToSection(const std::shared_ptr<TSGridActionSheetSection>& section);
    std::shared_ptr<TSGridActionSheetGridSectionView> viewForGridSection(
        const std::shared_ptr<TSGridActionSheetSection>& section);
    float heightForSection(const TSGridActionSheetSection& section) const;

    platform::Size sizeThatFits(platform::Size size) const override;
    void layoutSubviews() override;

    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void gridActionSheetGridSectionViewDidTapButton(
        TSGridActionSheetGridSectionView& view, TSGridActionSheetButton& button) override;

private:
    void itemTapped(const TSGridActionSheetButtonItem& item);

    QString title_;
    bool showHeader_ = false;
    bool scrollEnabled_ = true;
    std::function<void()> dismissBlock_;
    std::vector<std::shared_ptr<TSGridActionSheetSection>> sections_;
    std::shared_ptr<TSPaperButton> cancelButton_;
    std::shared_ptr<TSLabel> titleLabel_;
    std::shared_ptr<platform::View> headerDividerLine_;
    // The raw key does not own its section, but the section stays alive as long as the mapped view
    // still holds it in its own section_.
    std::map<const TSGridActionSheetSection*, std::shared_ptr<TSGridActionSheetGridSectionView>>
        viewsForSections_;
    std::shared_ptr<platform::TableView> tableView_;
    // No real layout size is negative, so even a first layout at 0 by 0 differs from this start
    // value.
    platform::Size lastLayoutSize_ { -1, -1 };
};

// Hosts a grid action sheet so that a popover can present it; it asks the popover for full screen
// and runs a still-set dismiss block when it disappears.
class TSGridActionSheetViewController : public platform::ViewController, public TSPopoverContent {
public:
    const std::shared_ptr<TSGridActionSheet>& gridActionSheet() const { return sheet_; }
    void setGridActionSheet(std::shared_ptr<TSGridActionSheet> sheet);
    // 300 wide on a phone, 332 on a tablet, as high as the sheet wants.
    platform::Size popoverContentSize();

    void loadView() override;
    void viewDidDisappear(bool animated) override;
    bool forceFullScreen() const override { return true; }

private:
    // Null until setGridActionSheet supplies a sheet.
    std::shared_ptr<TSGridActionSheet> sheet_;
};
