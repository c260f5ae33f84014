#pragma once

#include "guide/TSContentGuideSectionPickerViewController.h"
#include "guide/TSSectionPickerViewController.h"
#include "notifications/TSNotificationListViewController.h"

#include "platform/base/ObservationToken.h"
#include "platform/ui/TextFieldDelegate.h"
#include "ui/TSCustomNavViewController.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TSContentGuideDataSource;
class TSNanoContentGuideViewController;
class TSSearchBar;
class TSSection;
class TSSectionGroupList;
class TSUsageEventV1;

// What the phone's content guide tells the phone root; it answers all of it.
class TSNanoContentGuideViewControllerDelegate {
public:
    virtual ~TSNanoContentGuideViewControllerDelegate() = default;
    virtual void contentGuideViewControllerDidPickSection(TSNanoContentGuideViewController& guide,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery)
        = 0;
    virtual void contentGuideViewControllerDidTryPickingDisabledSection(
        TSNanoContentGuideViewController& guide, const std::shared_ptr<TSSection>& section)
        = 0;
    virtual void contentGuideViewControllerDidTapSearchView(
        TSNanoContentGuideViewController& guide, TSSearchBar& bar)
        = 0;
    // The sign-in screen a guide's row drills into for a service the person is not signed in to;
    // the root's account handling hears its outcome. `usageOrigin` names the guide's pane it was
    // asked from (null: the root's own), `facebookStatusText` what it says when the person comes back
    // from Facebook without an answer. None: the row is picked instead.
    virtual std::shared_ptr<platform::ViewController>
    contentGuideViewControllerSignInViewControllerForServiceNamed(TSNanoContentGuideViewController& guide,
        const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText)
        = 0;
};

// The phone's content guide: a search box on top (a tap hands over to quick search; the guide never
// edits text) and below it the guide's root list: the person's own rows, then the categories. A row
// opens its screen on the phone's stack (the accounts, the person's sections, the featured sections
// with the edition button, a category's sections), each level a screen of its own; a picked section
// goes to the delegate. Every screen of the guide carries the guide's context. One navigation usage
// event per visit counts the rows drilled into and the path of the section picked. Main thread only;
// made with std::make_shared.
class TSNanoContentGuideViewController : public TSCustomNavViewController,
                                         public TSSectionPickerViewControllerDelegate,
                                         public TSContentGuideSectionPickerViewControllerDelegate,
                                         public TSNotificationListViewControllerDelegate,
                                         public platform::TextFieldDelegate {
public:
    TSNanoContentGuideViewController();
    ~TSNanoContentGuideViewController() override;
    QString className() const override { return QStringLiteral("TSNanoContentGuideViewController"); }

    static constexpr float kSearchContainerHeight = 57;
    static constexpr float kSearchBarMargin = 10;
    inline static const QString kUsageContext = QStringLiteral("contentGuide");
    // The context every screen of the guide carries; the screens pushed from one inherit it.
    static const std::shared_ptr<platform::Object>& contentGuideContext();
    static bool isContentGuideScreen(const platform::ViewController* controller);

    std::shared_ptr<TSNanoContentGuideViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSNanoContentGuideViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSContentGuideDataSource>& contentGuideDataSource() const { return dataSource_; }
    void setContentGuideDataSource(std::shared_ptr<TSContentGuideDataSource> source)
    {
        dataSource_ = std::move(source);
    }

    const std::shared_ptr<TSSearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<platform::View>& searchContainerView() const { return searchContainer_; }
    const std::shared_ptr<TSSectionGroupList>& rootSectionGroupList() const { return rootList_; }
    const std::shared_ptr<TSSectionPickerViewController>& rootSectionPickerViewController();
    platform::Rect rootSectionPickerViewControllerFrame();

    // The visit's usage record.
    const std::shared_ptr<TSUsageEventV1>& usageEvent() const { return usageEvent_; }
    const QStringList& selections() const { return selections_; }
    const QString& selectionPathRootGroupIdentifier() const { return selectionPathRootGroupIdentifier_; }
    void tryBeginUsageEventLogging();
    void pauseUsageEvents();
    void tryUnpauseUsageEvents();
    void tryFinishUsageEventLogging();

    // A path of identifiers from the root list: the screen to push for it, the guide itself when it
    // leads nowhere.
    std::shared_ptr<platform::ViewController> viewControllerToPushForSelectedSectionIdentifierPath(
        const QStringList& path);
    void setSelectedSectionIdentifierPath(const QStringList& path, const QString& scrollToSectionIdentifier);

    void reloadContentGuide();
    void reloadAccountsSections();
    void tryShowHint();
    void composeButtonTapped();

    // View controller.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool automaticallyForwardAppearanceAndRotationMethodsToChildViewControllers() const override
    {
        return false;
    }

    // A section picked on a screen the guide opened (a people list, finding friends): a pick of the
    // guide's.
    void didPickSectionFromScreen(const std::shared_ptr<TSSection>& section);

    // TSSectionPickerViewControllerDelegate.
    void sectionPickerDidPickSection(TSSectionPickerViewController& picker,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void sectionPickerDidDrillIntoSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section) override;
    void sectionPickerDidTryPickingDisabledSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section) override;
    std::shared_ptr<platform::ViewController> sectionPickerDrillDownViewControllerForSelectedSection(
        TSSectionPickerViewController& picker, const std::shared_ptr<TSSection>& section) override;
    bool sectionPickerPushViewController(TSSectionPickerViewController& picker,
        const std::shared_ptr<platform::ViewController>& controller, bool animated) override;
    void sectionPickerDidBeginDraggingTableView(TSSectionPickerViewController&) override;
    std::shared_ptr<platform::ViewController> sectionPickerSignInViewControllerForServiceNamed(
        TSSectionPickerViewController&, const QString& serviceName) override;
    // TSContentGuideSectionPickerViewControllerDelegate.
    void contentGuideEditionDidFetchSuccessfully(TSContentGuideSectionPickerViewController&) override;
    // TextFieldDelegate.
    // A notification in the guide's notifications row opens the section it is about.
    void notificationListViewControllerDidSelectNotification(
        TSNotificationListViewController& list, const std::shared_ptr<TSItem>& notification) override;
    bool textFieldShouldBeginEditing(platform::TextField& field) override;
    bool textFieldShouldReturn(platform::TextField& field) override;

private:
    void observeChanges();
    void didResetUser();
    void sectionUnreadCountDidUpdate(const platform::Notification& notification);
    void contentGuideEditionDidChange(const platform::Notification& notification);
    void recordSelectionPathForSection(const std::shared_ptr<TSSection>& section);
    bool isStillOnStack() const;

    std::weak_ptr<TSNanoContentGuideViewControllerDelegate> delegate_;
    std::shared_ptr<TSContentGuideDataSource> dataSource_;
    std::shared_ptr<platform::View> searchContainer_;
    std::shared_ptr<TSSearchBar> searchBar_;
    std::shared_ptr<TSSectionGroupList> rootList_;
    std::shared_ptr<TSSectionPickerViewController> rootPicker_;
    std::shared_ptr<TSUsageEventV1> usageEvent_;
    QStringList selections_;
    QString selectionPathRootSectionName_;
    QString selectionPathSelectedSectionName_;
    QString selectionPathSelectedSectionIdentifier_;
    QString selectionPathRootGroupIdentifier_;
    std::vector<platform::ObservationToken> observations_;
};
