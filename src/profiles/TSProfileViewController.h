#pragma once

#include "profiles/TSFindFriendsViewController.h"
#include "profiles/TSProfileListViewController.h"

#include "ui/TSCustomNavTableViewController.h"

#include "platform/base/ObservationToken.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TSNanoViewController;
class TSProfileViewController;
class TSSection;
namespace platform {
class NavigationController;
class ViewController;
} // namespace platform
class TSSectionLink;

class TSProfileViewControllerDelegate {
public:
    virtual ~TSProfileViewControllerDelegate() = default;
    // A section to open: a person picked from a list, or the shown person's own section.
    virtual void profileViewControllerDidPickSection(TSProfileViewController& screen,
        const std::shared_ptr<TSSection>& section, const QString& searchQuery)
        = 0;
    virtual void profileViewControllerDidReorderSection(
        TSProfileViewController&, const std::shared_ptr<TSSection>&)
    {
    }
    virtual void profileViewControllerDidPressSignIn(TSProfileViewController&) { }
    virtual void profileViewControllerDidPressCreate(TSProfileViewController&) { }
    // The contents grid's own controls of the phone forms: the compose button, the add-more tile,
    // the create-magazine tile and the header's notifications button.
    virtual void profileViewControllerDidTapCompose(TSProfileViewController&) { }
    virtual void profileViewControllerDidTapShowSearch(TSProfileViewController&) { }
    virtual void profileViewControllerDidTapCreateMagazine(TSProfileViewController&) { }
    virtual void profileViewControllerDidTapShowNotifications(TSProfileViewController&) { }

    // The list of the person's magazines, to reorder and remove them: a screen of the stack and what
    // its picks reach the screen through (magazineListDidPickMagazine), kept while the screen keeps
    // the list. A form without one answers none; the screen then opens the own profile section.
    struct MagazineList {
        std::shared_ptr<TSNanoViewController> screen;
        std::shared_ptr<void> reporter;
    };
    virtual MagazineList profileViewControllerMakeMagazineList(TSProfileViewController&) { return {}; }
};

// A person's profile screen: the head (the signed-in person's own account header, or the shown
// person's picture, name, bio and follow button), then the people lists: whom the person follows and
// who follows them, each opening on the screen's own stack. The person's own screen also offers to
// find people to follow (on the same stack, a pick going to the delegate), or, before signing in, to
// sign in or create an account (rows only when the head is not the own-account band, which offers
// them); another person's
// screen opens what that person flipped. Settings (on the own screen) go up the responder chain.
//
// Where the contents grid is installed (TSProfileContentsGrids), the person's own screen shows it,
// on a navigation stack of its own that fills the screen: in the standard form the head and rows
// lie above the tiles and scroll with them; the phone forms' grids bring their own head and people
// tiles. While a screen reader runs the list of the person's sections takes the grid's place, the
// head and rows above it. What either reports comes back through the contentsGrid… calls. Main
// thread.
class TSProfileViewController : public TSCustomNavTableViewController,
                                public TSProfileListViewControllerDelegate,
                                public TSFindFriendsViewControllerDelegate {
public:
    enum class Row : std::int32_t { OpenSection, Following, Followers, FindFriends, SignIn, CreateAccount };
    inline static const QString kRowCellIdentifier = QStringLiteral("kTSProfileRowCell");
    static constexpr float kRowHeight = 48;

    TSProfileViewController();
    ~TSProfileViewController() override;
    QString className() const override { return QStringLiteral("TSProfileViewController"); }

    std::shared_ptr<TSProfileViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSProfileViewControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // The person shown; none (the default) for the signed-in person's own profile.
    const std::shared_ptr<TSSection>& profileSection() const { return profileSection_; }
    void setProfileSection(const std::shared_ptr<TSSection>& section);
    bool isOwnProfile() const;
    bool startInMagazineCategory() const { return startInMagazineCategory_; }
    void setStartInMagazineCategory(bool on) { startInMagazineCategory_ = on; }

    // The rows, in order, for who is shown and whether the person is signed in.
    std::vector<Row> rows() const;
    // The user identifier whose lists the screen opens; empty when there is none.
    QString targetUserId() const;
    const std::shared_ptr<platform::View>& headerView() const { return headerView_; }
    // The grid of the person's contents and the stack it is the root of; null without one.
    const std::shared_ptr<platform::ViewController>& contentsGrid() const { return contentsGrid_; }
    const std::shared_ptr<platform::NavigationController>& contentsGridNavigationController() const
    {
        return gridNavigation_;
    }
    // The head's height in the standard form: the header and every row.
    float headHeight() const;

    // What the grid reports. A picked or reordered section goes to the delegate; the people tiles
    // open their lists here, as the rows do; sign-up asks the delegate to create an account.
    void contentsGridDidPickSection(const std::shared_ptr<TSSection>& section);
    void contentsGridDidReorderSection(const std::shared_ptr<TSSection>& section);
    void contentsGridDidTapShowPeople(std::int32_t requestType);
    void contentsGridDidTapFindFriends();
    void contentsGridDidTapSignUp();
    void contentsGridDidTapSettings();
    void contentsGridDidTapCompose();
    void contentsGridDidTapShowSearch();
    void contentsGridDidTapCreateMagazine();
    void contentsGridDidTapShowNotifications();
    // The magazines panel's show-all and edit buttons: the magazine list, made on first need.
    void contentsGridDidTapShowMagazines();
    // A magazine picked in the magazine list opens through the delegate.
    void magazineListDidPickMagazine(const std::shared_ptr<TSSection>& magazine);
    const std::shared_ptr<TSNanoViewController>& magazineList() const { return magazineList_.screen; }
    bool prefersStatusBarHidden() const override;

    // The list or find-friends screen last opened from a row.
    const std::shared_ptr<TSNanoViewController>& openedScreen() const { return openedScreen_; }

    // Sends showSettings: up the responder chain; the sender is not looked at.
    void handleProfileSettingsButtonTapped(platform::Object* sender);
    // The own-account form presented over the screen has finished: it goes, wherever the screen sits.
    void tessaryAccountSignUpViewControllerDidFinish(platform::ViewController& form, bool didCreateNewUser);
    // Rebuilds the head and the rows (the person signed in or out, the header changed).
    void reloadProfile();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::int32_t numberOfRowsInSection(platform::TableView&, std::int32_t) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<float> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override
    {
        return kRowHeight;
    }
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    void profileListViewControllerDidSelectSection(
        TSProfileListViewController& list, const std::shared_ptr<TSSection>& section) override;
    void profileListViewControllerDidTapFindFriends(TSProfileListViewController& list) override;
    void findFriendsViewControllerDidSelectSection(
        TSFindFriendsViewController& controller, const std::shared_ptr<TSSection>& section) override;
    void findFriendsViewControllerDidFinish(TSFindFriendsViewController& controller) override;

    QString titleForRow(Row row) const;

private:
    void rebuildHeader();
    void updateContentsGrid();
    void removeContentsGrid();
    void showTableAlone();
    void openList(std::int32_t requestType);
    void openFindFriends();
    void showScreen(const std::shared_ptr<TSNanoViewController>& screen);

    std::weak_ptr<TSProfileViewControllerDelegate> delegate_;
    std::shared_ptr<TSSection> profileSection_;
    bool startInMagazineCategory_ = false;
    std::shared_ptr<platform::View> headerView_;
    std::shared_ptr<TSNanoViewController> openedScreen_;
    TSProfileViewControllerDelegate::MagazineList magazineList_;
    std::shared_ptr<platform::ViewController> contentsGrid_;
    std::shared_ptr<platform::NavigationController> gridNavigation_;
    std::shared_ptr<void> gridReporter_;
    // The grid's place is the list of sections (a screen reader runs); the head lies above either.
    bool showsFavoritesList_ = false;
    bool headAboveGrid_ = false;
    // The head is the own-account band, which carries Sign In and Create Account itself.
    bool hasOwnAccountHeader_ = false;
    platform::ObservationToken screenReaderToken_;
};
