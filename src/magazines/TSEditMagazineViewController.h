#pragma once

#include "magazines/TSDataLossGuarding.h"

#include "ui/TSCustomNavViewController.h"

#include "platform/base/ObservationToken.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextViewDelegate.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace platform {
class BarButtonItem;
class ImageView;
class Label;
class Switch;
class TextField;
class View;
} // namespace platform
class TSEditMagazineViewController;
class TSLabel;
class TSPaperButton;
class TSSection;
class TSTextView;

// What the magazine form tells the one who shows it, which creates or edits the magazine and takes
// the form away: all four are required.
class TSEditMagazineViewControllerDelegate {
public:
    virtual ~TSEditMagazineViewControllerDelegate() = default;
    // Condensed only: the keyboard comes or goes, and the container lays the form out again.
    virtual void editMagazineViewControllerWantsRelayout(TSEditMagazineViewController& form) = 0;
    virtual void editMagazineViewControllerDidTapCategoryChooserButton(TSEditMagazineViewController& form)
        = 0;
    // Done with a title: `magazine` is null when creating.
    virtual void editMagazineViewControllerDidEditMagazine(TSEditMagazineViewController& form,
        const std::shared_ptr<TSSection>& magazine, const QString& title, const QString& description,
        const QString& visibility, const QString& categoryIdentifier)
        = 0;
    virtual void editMagazineViewControllerDidCancel(TSEditMagazineViewController& form) = 0;
};

// The form in which the person names a new magazine or changes one: title, description, whether
// anyone may see it, and its category. It only collects: Done with a title hands everything to its
// delegate. A magazine whose visibility cannot change keeps the visibility it has (the form shows no
// switch for it). Condensed, for popovers and lightboxes, it has no bar of its own and smaller
// fonts, and its container sizes it. Main thread.
class TSEditMagazineViewController : public TSCustomNavViewController,
                                     public TSDataLossGuarding,
                                     public platform::TextFieldDelegate,
                                     public platform::TextViewDelegate {
public:
    static std::shared_ptr<TSEditMagazineViewController> create();
    TSEditMagazineViewController();
    ~TSEditMagazineViewController() override;
    QString className() const override { return QStringLiteral("TSEditMagazineViewController"); }

    std::shared_ptr<TSEditMagazineViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSEditMagazineViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }
    void setMagazine(std::shared_ptr<TSSection> magazine);
    bool isCondensed() const { return condensed_; }
    void setCondensed(bool condensed) { condensed_ = condensed; }
    bool isCancelButtonHidden() const { return cancelButtonHidden_; }
    void setCancelButtonHidden(bool hidden) { cancelButtonHidden_ = hidden; }
    const QString& categoryIdentifier() const { return categoryIdentifier_; }
    void setCategoryIdentifier(const QString& identifier);
    // "public" while the switch is on; with no switch, the magazine's own visibility ("public" for a
    // new one), never a change the person did not make.
    QString visibility() const;
    bool hasVisibilitySwitch() const;

    // The localized name of a configured category; empty when none has the identifier.
    static QString magazineCategoryDisplayNameKeyForIdentifier(const QString& identifier);

    bool shouldShowDataLossConfirmationAlert() const override;

    void doneButtonPressed();
    void cancelButtonPressed();
    void categoryChooserButtonPressed();

    const platform::Rect& contentFrame() const { return contentFrame_; }
    void setContentFrame(const platform::Rect& frame);
    bool shouldShowDetailLabel() const { return shouldShowDetailLabel_; }
    bool shouldShowCategoryChooserAndPrivacyFooter() const { return shouldShowFooter_; }

    const std::shared_ptr<platform::BarButtonItem>& doneButtonItem() const { return doneButtonItem_; }
    const std::shared_ptr<platform::TextField>& titleTextField() const { return titleTextField_; }
    const std::shared_ptr<TSTextView>& descriptionTextView() const { return descriptionTextView_; }
    const std::shared_ptr<platform::Switch>& visibilitySwitch() const { return visibilitySwitch_; }
    const std::shared_ptr<platform::View>& visibilityFooter() const { return visibilityFooter_; }
    const std::shared_ptr<TSPaperButton>& categoryChooserButton() const { return categoryChooserButton_; }
    const std::shared_ptr<platform::Label>& currentCategoryLabel() const { return currentCategoryLabel_; }
    const std::shared_ptr<TSLabel>& detailLabel() const { return detailLabel_; }

    // The keyboard's frame in window coordinates, as its notifications give it.
    void keyboardWillChangeFrame(const platform::Rect& endFrame);
    void keyboardWillShow();
    void keyboardWillHide();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // TextFieldDelegate (the title).
    bool shouldChangeCharactersInRange(
        platform::TextField& field, platform::Range range, const QString& replacement) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    // TextViewDelegate (the description).
    bool shouldChangeTextInRange(
        platform::TextView& textView, platform::Range range, const QString& replacement) override;

private:
    void updateDoneButton(const QString& title);
    void layoutElements();
    void layoutFooter();
    void layoutCategoryButton();
    void layoutTextFields();
    void updateLayoutForKeyboard();

    std::weak_ptr<TSEditMagazineViewControllerDelegate> delegate_;
    std::shared_ptr<TSSection> magazine_;
    bool condensed_ = false;
    bool cancelButtonHidden_ = false;
    QString categoryIdentifier_;
    bool shouldShowDetailLabel_ = true;
    bool shouldShowFooter_ = true;
    platform::Rect contentFrame_;
    platform::Rect keyboardFrame_;
    std::shared_ptr<platform::BarButtonItem> doneButtonItem_;
    std::shared_ptr<platform::View> textBackgroundView_;
    std::shared_ptr<platform::TextField> titleTextField_;
    std::shared_ptr<TSTextView> descriptionTextView_;
    std::shared_ptr<platform::View> textDividerLine_;
    std::shared_ptr<TSLabel> detailLabel_;
    std::shared_ptr<platform::View> visibilityFooter_;
    std::shared_ptr<platform::View> footerDividerLine_;
    std::shared_ptr<TSLabel> visibilityLabel_;
    std::shared_ptr<platform::Switch> visibilitySwitch_;
    std::shared_ptr<TSPaperButton> categoryChooserButton_;
    std::shared_ptr<platform::Label> currentCategoryLabel_;
    std::vector<platform::ObservationToken> keyboardTokens_;
};
