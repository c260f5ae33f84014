#pragma once

#include "user/TSUser.h"

#include "platform/base/ObservationToken.h"
#include "platform/base/Timer.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace platform {
class Notification;
} // namespace platform
class TSAccount;
class TSPadRootTOCEditing;
class TSPadRootTOCFlowHost;
class TSPadRootTOCPages;
class TSSection;

// How the tablet root follows the user's choices of sections and accounts: a section picked in a
// picker opens (or the sign-in it needs first), signing in or out of a service updates the pages,
// feeds, cookies and the service, and sections added, removed, reordered or followed on the server
// update the table-of-contents pages and the usage log. Main thread.
class TSPadRootSectionChanges {
public:
    using SectionPtr = std::shared_ptr<TSSection>;
    using Sections = std::vector<SectionPtr>;
    static constexpr double kRelayoutDuration = 0.3;
    static constexpr double kReloadAfterRemovalDelay = 1.0;

    TSPadRootSectionChanges(
        TSPadRootTOCFlowHost& host, TSPadRootTOCPages& pages, TSPadRootTOCEditing& editing);
    ~TSPadRootSectionChanges();

    // Follows the user's notifications until destroyed.
    void startObserving();

    void didPickSection(const SectionPtr& section, const QString& searchQuery);
    void addMoreDidPickSection(const SectionPtr& section, const QString& searchQuery,
        const QString& selectionPathRootGroupIdentifier);
    void addMoreDidReorderSection(const SectionPtr& section) { updateTOCForReorderedSection(section); }
    // The own-account sign-in and sign-up buttons of the content guide.
    void addMoreDidPressTessaryAccountSignIn();
    void addMoreDidPressTessaryAccountCreate();
    void updateTOCForReorderedSection(const SectionPtr& section);
    // The own-account button of the table of contents or a picker: the content guide at the profile.
    void handleTessaryAccountButtonTapped();

    // The tablet's steps after the common root has handled a sign-in.
    void didSignInAccount(const std::shared_ptr<TSAccount>& account);
    void didSignOutAccount(const std::shared_ptr<TSAccount>& account, bool shouldRemoveServerAuthToken);
    void userDidAddTOCSections(const Sections& sections, bool isFromStateRestore);
    void userDidRemoveSections(const Sections& sections);
    void userDidReorderSection();
    void userDidFollowSectionOnServer(const Sections& sections);
    void tessaryAccountProfileDidUpdate();
    void updateSectionsAndRelayoutForReorder();

    // The sections of a notification's "sections" entry.
    static Sections sectionsFromUserInfo(const platform::Value& userInfo);

private:
    void takeUserTOCSections();
    bool isMagazineBookkeepingSection(const SectionPtr& section) const;

    TSPadRootTOCFlowHost& host_;
    TSPadRootTOCPages& pages_;
    TSPadRootTOCEditing& editing_;
    std::vector<platform::ObservationToken> observations_;
    std::unique_ptr<platform::Timer> reloadTimer_;
};
