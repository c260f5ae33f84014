#pragma once

#include "guide/TSSectionPickerViewController.h"

#include "platform/base/ObservationToken.h"

#include <memory>
#include <vector>

class TSContentGuideEditionPickerButton;
class TSContentGuideSectionPickerViewController;
class TSProgressView;
class TSSectionManager;

// What a content-guide picker tells its delegate beside the picker's own messages: the chosen
// edition's guide has arrived (the delegate rebuilds its lists).
class TSContentGuideSectionPickerViewControllerDelegate {
public:
    virtual ~TSContentGuideSectionPickerViewControllerDelegate() = default;
    virtual void contentGuideEditionDidFetchSuccessfully(TSContentGuideSectionPickerViewController&) = 0;
};

// A section picker of the content guide: it can show, under its rows, the button that names the
// edition in use and opens the list of editions; from the moment the edition changes until its guide
// has arrived (or failed: an alert says so) it covers the screen with a loading panel. Main thread.
class TSContentGuideSectionPickerViewController : public TSSectionPickerViewController {
public:
    explicit TSContentGuideSectionPickerViewController(
        std::shared_ptr<TSSectionManager> sectionManager = nullptr);
    ~TSContentGuideSectionPickerViewController() override;
    QString className() const override { return QStringLiteral("TSContentGuideSectionPickerViewController"); }

    bool showEditionPickerButton() const { return showEditionPickerButton_; }
    void setShowEditionPickerButton(bool show);
    const std::shared_ptr<TSContentGuideEditionPickerButton>& editionPickerButton() const
    {
        return editionPickerButton_;
    }
    const std::shared_ptr<TSProgressView>& editionUpdateProgressView() const { return progressView_; }
    // Told of an arrived edition's guide; the section picker's delegate when it answers it.
    void setEditionDelegate(std::weak_ptr<TSContentGuideSectionPickerViewControllerDelegate> delegate)
    {
        editionDelegate_ = std::move(delegate);
    }

    // The list of editions, presented from the root that presents features.
    void editionPickerButtonTapped();
    void languagePickerCancelButtonTapped();
    const std::shared_ptr<platform::ViewController>& presentedEditionPicker() const
    {
        return presentedEditionPicker_;
    }

    std::shared_ptr<platform::View> tableFooterView() override;

protected:
    const std::shared_ptr<TSSectionManager>& sectionManager() const { return sectionManager_; }

private:
    void contentGuideEditionDidChange();
    void didUpdateSectionsJSON(bool notModified);
    void sectionsJSONDidFailToUpdate();
    void stopProgress();
    void dismissEditionPicker();

    std::shared_ptr<TSSectionManager> sectionManager_;
    bool showEditionPickerButton_ = false;
    std::shared_ptr<TSContentGuideEditionPickerButton> editionPickerButton_;
    std::shared_ptr<TSProgressView> progressView_;
    std::shared_ptr<platform::ViewController> presentedEditionPicker_;
    std::weak_ptr<TSContentGuideSectionPickerViewControllerDelegate> editionDelegate_;
    std::vector<platform::ObservationToken> observations_;
};
