#pragma once

#include "guide/TSContentGuideSectionPickerViewController.h"
#include "guide/TSSectionPickerViewController.h"

#include "ui/TSCustomNavViewController.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace platform {
class ImageView;
class TextField;
class View;
} // namespace platform
class TSPaperButton;
class TSQuickSearchPresentationController;
class TSQuickSearchSectionPickerViewController;

// The phone's search tab ("Explore"): the system's own navigation bar, a row with the magnifier,
// the search field and a cancel button that shows while the field is edited, and below it the
// quick-search results filling the rest of the screen. It stays while its tab is selected; a picked
// section goes to the phone root, which opens it. Main thread.
class TSNanoSearchViewController : public TSCustomNavViewController,
                                   public TSSectionPickerViewControllerDelegate,
                                   public TSContentGuideSectionPickerViewControllerDelegate {
public:
    TSNanoSearchViewController();
    ~TSNanoSearchViewController() override;
    QString className() const override { return QStringLiteral("TSNanoSearchViewController"); }

    static constexpr float kSideMargin = 10;
    static constexpr float kFieldRowHeight = 50;

    // A picked section, with the text and where it came from, for the phone root to open.
    std::function<void(
        const std::shared_ptr<TSSection>& section, const QString& searchTerm, const QString& exitPath)>
        didSelectSection;

    // Puts the term into the field and searches; only once the view is loaded.
    void setSearchTerm(const QString& term);
    bool isSearchActive() const;

    const std::shared_ptr<TSQuickSearchSectionPickerViewController>& resultsSectionPicker() const
    {
        return results_;
    }
    const std::shared_ptr<platform::TextField>& searchTextField() const { return field_; }
    const std::shared_ptr<TSPaperButton>& cancelButton() const { return cancel_; }

    void viewDidLoad() override;

    // TSSectionPickerViewControllerDelegate.
    void sectionPickerDidPickSection(TSSectionPickerViewController&,
        const std::shared_ptr<TSSection>& section, const QString& query) override;
    void sectionPickerDidBeginDraggingTableView(TSSectionPickerViewController&) override;
    // TSContentGuideSectionPickerViewControllerDelegate: the new edition's guide is searched again.
    void contentGuideEditionDidFetchSuccessfully(TSContentGuideSectionPickerViewController&) override;

private:
    void searchTextChanged();
    void setEditingField(bool editing);

    std::shared_ptr<TSQuickSearchSectionPickerViewController> results_;
    std::shared_ptr<platform::ImageView> searchIcon_;
    std::shared_ptr<platform::TextField> field_;
    std::shared_ptr<platform::View> separator_;
    std::shared_ptr<TSPaperButton> cancel_;
};
