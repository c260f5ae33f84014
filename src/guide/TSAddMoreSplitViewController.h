#pragma once

#include "guide/TSAddMoreMasterTableViewCell.h"
#include "guide/TSContentGuideSectionPickerViewController.h"
#include "guide/TSSectionPickerViewController.h"
#include "notifications/TSNotificationListViewController.h"
#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileListViewController.h"
#include "profiles/TSProfileViewController.h"

#include "platform/base/ObservationToken.h"
#include "platform/ui/ViewController.h"

#include <QtCore/QHash>

#include <QtCore/QStringList>
#include <cstdint>
#include <functional>

#include <memory>
#include <vector>

namespace platform {
class Label;
class Notification;
class SwipeGestureRecognizer;
class View;
} // namespace platform
class TSAddMoreSplitViewController;
class TSButton;
class TSUnreadCountBubbleLabel;
class TSContentGuideDataSource;
class TSSection;
class TSSectionGroupList;
class TSUsageEventV1;

// What the tablet content guide tells its owner.
class TSAddMoreSplitViewControllerDelegate {
public:
    virtual ~TSAddMoreSplitViewControllerDelegate() = default;
    virtual void addMoreSplitViewControllerDidPickSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>& section, const QString& searchQuery)
        = 0;
    virtual void hideContentGuide(TSAddMoreSplitViewController&) = 0;
    // A section moved in the person's contents on the profile row.
    virtual void addMoreSplitViewControllerDidReorderSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    // The own-account Sign In and Create Account of the profile row.
    virtual void addMoreSplitViewControllerDidPressTessaryAccountSignIn(TSAddMoreSplitViewController&) = 0;
    virtual void addMoreSplitViewControllerDidPressTessaryAccountCreate(TSAddMoreSplitViewController&) = 0;
    // A disabled section's row was tapped, or a row's swipe asked to mark its section read.
    virtual void addMoreSplitViewControllerDidTryPickingDisabledSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    virtual void addMoreSplitViewControllerDidMarkAllAsReadForSection(
        TSAddMoreSplitViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    // The sign-in screen the guide drills into for a service the person is not signed in to, made
    // by the owner, whose account handling hears its outcome: `usageOrigin` names the pane it was
    // asked from, `facebookStatusText` what it says when the person comes back from Facebook without
    // an answer. None: the service's row is picked instead.
    virtual std::shared_ptr<platform::ViewController>
    addMoreSplitViewControllerSignInViewControllerForServiceNamed(TSAddMoreSplitViewController&,
        const QString& serviceName, const QString& usageOrigin, const QString& facebookStatusText)
        = 0;
};

// The tablet's content guide: inside its drawer a narrow master list on the left (the person's own
// rows and the categories of the guide) and on the right a pane under a titled header that shows the
// sections of the selected master row. A section with sub-sections drills in on the guide's
// navigation stack; any other section is picked and handed to the delegate. The profile row shows the
// person's own profile screen in the pane instead, made on first need and taken down when another
// row is picked; so do the activity list of the notifications row and, while people are followed on
// the server ("DebugEnableExplicitFollow"), the list of whom the person follows on the people row. A
// swipe to the right hides the guide. Main thread.
class TSAddMoreSplitViewController : public platform::ViewController,
                                     public TSSectionPickerViewControllerDelegate,
                                     public TSContentGuideSectionPickerViewControllerDelegate,
                                     public TSAddMoreMasterTableViewCellDelegate,
                                     public TSNotificationListViewControllerDelegate,
                                     public TSProfileViewControllerDelegate,
                                     public TSProfileListViewControllerDelegate,
                                     public TSFindFriendsViewControllerDelegate {
public:
    TSAddMoreSplitViewController();
    ~TSAddMoreSplitViewController() override;
    QString className() const override { return QStringLiteral("TSAddMoreSplitViewController"); }

    static constexpr float kMasterWidth = 172;
    static constexpr float kHeaderHeight = 82;
    static constexpr float kMasterTopInset = 46;
    static constexpr float kHeaderInset = 12;

    std::shared_ptr<TSAddMoreSplitViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSAddMoreSplitViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<TSContentGuideDataSource>& contentGuideDataSource() const { return dataSource_; }
    void setContentGuideDataSource(std::shared_ptr<TSContentGuideDataSource> dataSource)
    {
        dataSource_ = std::move(dataSource);
    }

    void reloadContentGuide();
    // Asks the delegate to hide the guide: the swipe to the right, and a picked notification.
    void hide();
    const std::shared_ptr<platform::SwipeGestureRecognizer>& swipeToHideGestureRecognizer() const
    {
        return swipeToHide_;
    }
    // Identifiers, outermost first: the master row, then sections drilled into.
    void setSelectedSectionIdentifierPath(const QStringList& path, const QString& scrollToSectionIdentifier);
    QStringList selectionPath() const;
    // The "profile" row when there is no row of that identifier.
    void selectMasterRowWithIdentifier(const QString& identifier);
    void selectMasterRowAtIndexPath(const platform::IndexPath& indexPath);
    void setDetailSelectedSection(const std::shared_ptr<TSSection>& section);
    void beginUsageEventLogging();
    void completeUsageEventLogging();
    const std::shared_ptr<TSUsageEventV1>& usageEvent() const { return usageEvent_; }
    // The picks of the current showing, for its usage record.
    const QStringList& masterSelections() const { return masterSelections_; }
    const QStringList& detailSelections() const { return detailSelections_; }
    // For the "notifications" row its unread count; for another row the sections of its list.
    std::uint32_t subsectionCountForSection(const std::shared_ptr<TSSection>& section) const;
    std::uint32_t subsectionCountForSection(
        TSAddMoreMasterTableViewCell&, const std::shared_ptr<TSSection>& section) override
    {
        return subsectionCountForSection(section);
    }

    const std::shared_ptr<TSSectionPickerViewController>& masterViewController() const { return master_; }
    const std::shared_ptr<TSContentGuideSectionPickerViewController>& detailViewController() const
    {
        return detail_;
    }
    // The edition button goes under the featured row's sections, when the guide has editions to
    // choose from.
    static bool shouldShowEditionPickerButtonForSection(const std::shared_ptr<TSSection>& section);
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    // The header's settings button, shown on the profile row.
    const std::shared_ptr<TSButton>& profileSettingsButton() const { return profileSettingsButton_; }
    // The unread support messages, in a bubble on the settings button; null until there are some.
    const std::shared_ptr<TSUnreadCountBubbleLabel>& supportCountBubble() const { return supportBubble_; }
    // How many support messages are unread: the support component's count, which a layer above
    // installs at start (none until then). Posted under kSupportCountNotification when it changes.
    static void setSupportNotificationCount(std::function<std::uint32_t()> count);
    inline static const QString kSupportCountNotification
        = QStringLiteral("HelpshiftNotificationCountNotification");
    std::shared_ptr<TSSectionGroupList> masterSectionGroupList();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // TSSectionPickerViewControllerDelegate.
    // A notification in the activity list opens the section it is about.
    void notificationListViewControllerDidSelectNotification(
        TSNotificationListViewController& list, const std::shared_ptr<TSItem>& notification) override;
    const std::shared_ptr<TSNotificationListViewController>& notificationListViewController() const
    {
        return notifications_;
    }
    // The profile screen in the pane while the profile row is selected; null otherwise.
    const std::shared_ptr<TSProfileViewController>& profileViewController() const { return profile_; }
    // TSProfileViewControllerDelegate: the screen's picks, reorders and own-account buttons go on to
    // the delegate.
    void profileViewControllerDidPickSection(TSProfileViewController&,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery) override;
    void profileViewControllerDidReorderSection(
        TSProfileViewController&, const std::shared_ptr<TSSection>& section) override;
    void profileViewControllerDidPressSignIn(TSProfileViewController&) override;
    void profileViewControllerDidPressCreate(TSProfileViewController&) override;
    void sectionPickerDidPickSection(TSSectionPickerViewController& picker,
        const std::shared_ptr<TSSection>& section, const QString& query) override;
    void sectionPickerDidDrillIntoSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section) override;
    // TSContentGuideSectionPickerViewControllerDelegate: the new edition's guide, a turn later.
    void contentGuideEditionDidFetchSuccessfully(TSContentGuideSectionPickerViewController&) override;
    // Disabled rows and a swipe's mark-read go on to the delegate.
    void sectionPickerDidTryPickingDisabledSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section) override;
    void sectionPickerDidMarkAllAsReadForSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section) override;
    // A section of the contents moved in a picker: the delegate redraws the contents.
    void sectionPickerDidReorderTOCSection(
        TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section) override;
    // A service's sign-in screen, from the delegate, told which pane it was asked from.
    std::shared_ptr<platform::ViewController> sectionPickerSignInViewControllerForServiceNamed(
        TSSectionPickerViewController&, const QString& serviceName) override;
    // The pane a sign-in started from, for the usage log.
    inline static const QString kSocialPaneOrigin = QStringLiteral("usageSocialLoginOriginSocialPane");
    inline static const QString kFeaturedPaneOrigin = QStringLiteral("usageSocialLoginOriginFeaturedPane");
    // The people row's list of whom the person follows, while it shows; null otherwise.
    const std::shared_ptr<TSProfileListViewController>& friendsViewController() const { return friends_; }
    // TSProfileListViewControllerDelegate and TSFindFriendsViewControllerDelegate: a person picked
    // goes to the delegate; Find Friends opens on the guide's stack.
    void profileListViewControllerDidSelectSection(
        TSProfileListViewController&, const std::shared_ptr<TSSection>& section) override;
    void profileListViewControllerDidTapFindFriends(TSProfileListViewController&) override;
    void findFriendsViewControllerDidSelectSection(
        TSFindFriendsViewController&, const std::shared_ptr<TSSection>& section) override;

private:
    void showNotificationList();
    void showProfileScreen();
    void hideProfileScreen();
    void showFriendsList();
    void hideFriendsList();
    void pickForDelegate(const std::shared_ptr<TSSection>& section);
    void layoutHeaderView();
    void contentGuideEditionDidChange(const platform::Notification& notification);
    void updateAccountsSections();
    // After the own account came or went the list is built again: its name and its rows follow it.
    void updateForOwnAccount();
    static QString ownAccountShown();
    std::shared_ptr<TSSectionGroupList> detailListForMasterSection(
        const std::shared_ptr<TSSection>& section) const;

    std::weak_ptr<TSAddMoreSplitViewControllerDelegate> delegate_;
    std::shared_ptr<TSContentGuideDataSource> dataSource_;
    std::shared_ptr<TSSectionGroupList> masterList_;
    // The own account the list was built for (ownAccountShown).
    QString masterOwnAccount_;
    QHash<const TSSection*, std::shared_ptr<TSSectionGroupList>> subSectionListForSection_;
    std::shared_ptr<TSSection> masterSocialSection_;
    std::shared_ptr<TSSectionPickerViewController> master_;
    std::shared_ptr<TSContentGuideSectionPickerViewController> detail_;
    // The activity list in the pane's place while the notifications row is selected.
    std::shared_ptr<TSNotificationListViewController> notifications_;
    std::shared_ptr<TSProfileViewController> profile_;
    std::shared_ptr<TSProfileListViewController> friends_;
    std::shared_ptr<platform::SwipeGestureRecognizer> swipeToHide_;
    platform::IndexPath masterIndexPath_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<TSButton> profileSettingsButton_;
    std::shared_ptr<TSUnreadCountBubbleLabel> supportBubble_;
    std::shared_ptr<platform::View> dividerLine_;
    std::shared_ptr<TSUsageEventV1> usageEvent_;
    QStringList masterSelections_;
    QStringList detailSelections_;
    QStringList usageSelectionPath_;
    std::vector<platform::ObservationToken> observations_;
};
