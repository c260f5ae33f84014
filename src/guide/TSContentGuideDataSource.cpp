/*
 * Builds the rows and lists of the content guide from two inputs: the group dictionaries held by
 * the section manager, and the current user's accounts, contents and services. The dictionary
 * getters find a group by identifier, the group getters turn it into sections, and the list
 * builders join those groups with fixed rows such as profile and accounts. Rows and lists are
 * built afresh on each call, so a caller holding one keeps the state of that moment and has to ask
 * again after accounts, contents or groups change. A group that is not in the dictionaries comes
 * back as null, and the builders leave it out.
 */
#include "guide/TSContentGuideDataSource.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSSectionManager.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/ThreadCheck.h"

namespace {

const QString kContentGuideSimplifiedGroup = QStringLiteral("simplifiedui");
const QString kContentGuideFeaturedGroup = QStringLiteral("featured");
const QString kContentGuideNewGroup = QStringLiteral("new");

// Stamps the section itself, under the same key by which group dictionaries are looked up, so rows
// made in code and rows made from dictionaries can be told apart in one way.
void contentGuideSetGroupIdentifier(TSSection& section, const QString& groupIdentifier)
{
    section.mutableSectionInfo().set(TSContentGuideDataSource::kGroupIdentifierKey, groupIdentifier);
}

} // namespace

std::shared_ptr<TSContentGuideDataSource> TSContentGuideDataSource::sharedDataSource()
{
    // Constructed on the first call and kept until the program ends; the language makes this first
    // construction happen once even if several threads arrive together.
    static const auto shared = std::make_shared<TSContentGuideDataSource>();
    return shared;
}

// Gives a section whose picture or other fields can be changed without touching the user's own.
// The dictionary is loaded first and the fields are set after it, so the source's present values
// are the last ones written. The sub-section list is handed on from the source, not rebuilt, so a
// change made inside that list is not private to the copy. Null in gives null out.
std::shared_ptr<TSSection> TSContentGuideDataSource::copyOfSection(const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return nullptr;
    auto copy = std::make_shared<TSSection>();
    copy->initWithDictionary(section->dictionaryValue());
    copy->setSectionInfo(section->sectionInfo());
    copy->setSectionImage(section->sectionImage());
    copy->setSummary(section->summary());
    if (section->subSectionList())
        copy->setSubSectionList(section->subSectionList());
    return copy;
}

platform::Value TSContentGuideDataSource::sectionGroupDictWithIdentifier(
    const QString& identifier, const platform::Value& groups)
{
    // The first match wins. With no match an empty value is returned, which the group getters
    // recognise by its not being a dictionary.
    for (const auto& group : groups.elements())
        if (group[kGroupIdentifierKey].toString() == identifier)
            return group;
    return {};
}

platform::Value TSContentGuideDataSource::categorySectionGroupDicts() const
{
    platform::Value::Array categories;
    // Two kinds of group are dropped: those flagged to show inline, and the simplified one, which
    // has its own getter. For example, from an inline "featured", "simplifiedui" and an unflagged
    // "news", only "news" remains. "featured" is not excluded by name, so it stays out of the
    // categories only through its flag.
    for (const auto& group :
        TSSectionManager::defaultManager()->availableSectionGroupsWithSubheads().elements())
        if (!group[QStringLiteral("showInline")].toBool()
            && group[kGroupIdentifierKey].toString() != kContentGuideSimplifiedGroup)
            categories.append(group);
    return std::move(categories).build();
}

std::shared_ptr<TSSectionGroup> TSContentGuideDataSource::categoriesSectionGroup() const
{
    // The categories are wrapped in one titled inline section inside a folder, because the list
    // parser takes a folder; the title becomes part of the parsed input instead of being set on
    // the group later.
    const platform::Value folder = platform::Value::Dictionary {
        { "sections",
            platform::Value::Array { platform::Value::Dictionary {
                { "title", TSLocString(QStringLiteral("CONTENT_GUIDE_DISCOVER_MORE_MASTER_SECTION_TITLE")) },
                { "showInline", true },
                { "sections", categorySectionGroupDicts() },
            }
                                         .build() }
                .build() },
    }
                                         .build();
    const auto list = TSSectionGroupList::listFromFolderDict(folder);
    // An empty group, not null, is returned here, so callers can add the result to a list without
    // a check.
    if (list->groups().empty())
        return std::make_shared<TSSectionGroup>();
    auto group = list->groups().back();
    const bool phone = TSIsPhoneIdiom();
    for (const auto& row : group->sections()) {
        if (const auto sub = row->subSectionList())
            sub->setShowBricks(true);
        // Only the phone keeps pictures on the category rows; elsewhere they are cleared after
        // parsing.
        if (!phone)
            row->setSectionImage(nullptr);
    }
    return group;
}

platform::Value TSContentGuideDataSource::featuredSectionGroupDict() const
{
    // Read from the variant with subheads, since the featured row makes a separate item of each
    // entry. The simplified and new groups below come from the plain variant.
    return sectionGroupDictWithIdentifier(
        kContentGuideFeaturedGroup, TSSectionManager::defaultManager()->availableSectionGroupsWithSubheads());
}

platform::Value TSContentGuideDataSource::simplifiedUISectionGroupDict() const
{
    return sectionGroupDictWithIdentifier(
        kContentGuideSimplifiedGroup, TSSectionManager::defaultManager()->availableSectionGroups());
}

platform::Value TSContentGuideDataSource::newAndNoteworthySectionGroupDict() const
{
    return sectionGroupDictWithIdentifier(
        kContentGuideNewGroup, TSSectionManager::defaultManager()->availableSectionGroups());
}

std::shared_ptr<TSSectionGroup> TSContentGuideDataSource::featuredSectionGroup() const
{
    const auto dict = featuredSectionGroupDict();
    return dict.isDictionary() ? TSSectionGroup::groupWithSectionsFromDict(dict) : nullptr;
}

std::shared_ptr<TSSectionGroup> TSContentGuideDataSource::simplifiedUISectionGroup() const
{
    const auto dict = simplifiedUISectionGroupDict();
    return dict.isDictionary() ? TSSectionGroup::groupWithSectionsFromDict(dict) : nullptr;
}

std::shared_ptr<TSSectionGroup> TSContentGuideDataSource::newAndNoteworthySectionGroup() const
{
    const auto dict = newAndNoteworthySectionGroupDict();
    return dict.isDictionary() ? TSSectionGroup::groupWithSectionsFromDict(dict) : nullptr;
}

std::shared_ptr<TSSectionGroupList> TSContentGuideDataSource::simplifiedUISectionGroupList() const
{
    // The simplified group decides whether there is a list at all: without it the result is null
    // even when the new group exists. With both, the new group comes first.
    const auto simplified = simplifiedUISectionGroup();
    if (!simplified)
        return nullptr;
    auto list = std::make_shared<TSSectionGroupList>();
    list->setShowBricks(true);
    if (auto fresh = newAndNoteworthySectionGroup())
        list->addGroup(fresh);
    list->addGroup(simplified);
    return list;
}

std::shared_ptr<TSSectionGroupList> TSContentGuideDataSource::simplifiedUIFullGuideGroupList() const
{
    auto list = std::make_shared<TSSectionGroupList>();
    list->addGroup(categoriesSectionGroup());
    return list;
}

// --- Fixed rows ----------------------------------------------------------------------------------------

std::shared_ptr<TSSection> TSContentGuideDataSource::fixedRow(
    const QString& identifier, const QString& nameKey, const QString& icon) const
{
    // One identifier serves as both the section's identifier and its group identifier. The name is
    // passed as a localisation key, and the icon is used on the phone alone.
    auto row = TSSection::sectionWithIdentifier(identifier, TSLocString(nameKey));
    contentGuideSetGroupIdentifier(*row, identifier);
    if (TSIsPhoneIdiom()) {
        row->mutableSectionInfo().set(QStringLiteral("drawerIconFilename"), icon);
        row->mutableSectionInfo().set(QStringLiteral("drawerIconWidth"), 30);
    }
    return row;
}

std::shared_ptr<TSSection> TSContentGuideDataSource::contentGuideProfileSection() const
{
    return fixedRow(kProfileIdentifier, QStringLiteral("ADD_MORE_CATEGORY_YOUR_TESSARY"),
        QStringLiteral("content-guide-icon-mytessary.png"));
}

std::shared_ptr<TSSection> TSContentGuideDataSource::contentGuideAccountsSection() const
{
    auto row = fixedRow(kAccountsIdentifier, QStringLiteral("ADD_MORE_CATEGORY_SOCIAL"),
        QStringLiteral("content-guide-icon-accounts.png"));
    // The accounts are read while the row is being built, so a later sign-in or sign-out shows
    // only in a newly built row.
    row->setSubSectionList(accountsSectionGroupList());
    return row;
}

std::shared_ptr<TSSection> TSContentGuideDataSource::contentGuideFriendsSection() const
{
    auto row = fixedRow(kFriendsIdentifier, QStringLiteral("ADD_MORE_CATEGORY_FRIENDS"),
        QStringLiteral("content-guide-icon-friends.png"));
    row->setSubSectionList(friendsSectionGroupList());
    return row;
}

std::shared_ptr<TSSection> TSContentGuideDataSource::contentGuideNotificationsSection() const
{
    auto row = fixedRow(kNotificationsIdentifier,
        QStringLiteral("CONTENT_GUIDE_NOTIFICATIONS_SECTION_DISPLAY_NAME"),
        QStringLiteral("content-guide-icon-notifications.png"));
    // The unread count is copied once from the section of all notifications; without that section
    // the row's count is left as it was created.
    if (const auto all = TSSectionManager::defaultManager()->allNotificationsSection())
        row->setUnreadCount(all->unreadCount(), false);
    return row;
}

std::shared_ptr<TSSection> TSContentGuideDataSource::contentGuideFeaturedSection() const
{
    const auto featured = featuredSectionGroup();
    if (!featured)
        return nullptr;
    // The featured sections, each run under its own subhead a group of the list (the group's
    // entries are the subheads' inline folders, so they are added as items, not as one group).
    auto list = std::make_shared<TSSectionGroupList>();
    list->setShowBricks(true);
    // The group is fetched a second time as a raw dictionary: the parsed one supplies the name and
    // summary, the raw one the separate entries.
    const platform::Value entries = featuredSectionGroupDict().value(QStringLiteral("sections"));
    for (const auto& entry : entries.elements())
        list->addItem(entry);
    auto row = TSSection::sectionWithIdentifier(kFeaturedIdentifier, featured->displayName());
    row->setSummary(featured->summary());
    row->setSubSectionList(list);
    contentGuideSetGroupIdentifier(*row, kContentGuideFeaturedGroup);
    return row;
}

// --- Lists ---------------------------------------------------------------------------------------------

std::shared_ptr<TSSectionGroupList> TSContentGuideDataSource::rootContentGuideSectionList() const
{
    TS_ASSERT_MAIN_THREAD();
    const auto user = TSUser::currentUser();
    const auto own = user->tessaryAccount();
    const bool magazinesShown = !TSPreferences::sharedInstance()->shouldHideMagazines();
    // The order of these calls is the order of the rows. With an own account and magazines shown
    // it is profile, notifications, accounts, friends, featured; without an own account it shrinks
    // to profile, accounts, featured.
    auto mine = std::make_shared<TSSectionGroup>();
    mine->setDisplayName(own ? own->fullName() : QString());
    mine->addSection(contentGuideProfileSection());
    if (own && magazinesShown)
        mine->addSection(contentGuideNotificationsSection());
    mine->addSection(contentGuideAccountsSection());
    if (own && magazinesShown) {
        const auto services = TSServiceManager::defaultManager();
        for (const auto& account : user->orderedAccounts()) {
            const auto service = account ? services->service(account->serviceName()) : nullptr;
            // One account with a known, non-subscription service is enough for the friends row.
            // The break keeps it from being added again for the next such account.
            if (service && !service->isSubscriptionService()) {
                mine->addSection(contentGuideFriendsSection());
                break;
            }
        }
    }
    if (auto featured = contentGuideFeaturedSection())
        mine->addSection(featured);
    auto list = std::make_shared<TSSectionGroupList>();
    list->addGroup(mine);
    list->addGroup(categoriesSectionGroup());
    return list;
}

std::shared_ptr<TSSectionGroupList> TSContentGuideDataSource::accountsSectionGroupList() const
{
    const auto user = TSUser::currentUser();
    auto list = std::make_shared<TSSectionGroupList>();
    auto yours = std::make_shared<TSSectionGroup>();
    yours->setDisplayName(TSLocString(QStringLiteral("YOUR_ACCOUNTS")));
    for (const auto& account : user->orderedAccounts())
        if (account)
            yours->addSection(TSSection::sectionForAccount(account));
    auto add = std::make_shared<TSSectionGroup>();
    add->setDisplayName(TSLocString(QStringLiteral("ADD_ACCOUNT_SECTION_TITLE")));
    for (const auto& service : TSServiceManager::defaultManager()->allServices()) {
        // Offers only services that can still be added: not the own account's, not one the user
        // already has, and not one that hides its sign-in. Given "tessary", a connected service,
        // one without sign-in and one other, only the last gets a row.
        if (service->identifier() == QLatin1String("tessary") || user->accountWithName(service->identifier())
            || !service->showSignIn())
            continue;
        auto row = TSSection::sectionForService(service);
        row->setSummary(QStringLiteral(""));
        add->addSection(row);
    }
    // The user's accounts stay ahead of the services to add, and a group without rows is skipped
    // so that its title does not stand over nothing.
    for (const auto& group : { yours, add }) {
        if (group->sections().empty())
            continue;
        group->setShowInline(true);
        group->setAccountsGroup(true);
        list->addGroup(group);
    }
    return list;
}

std::shared_ptr<TSSectionGroupList> TSContentGuideDataSource::favoritesSectionGroupList() const
{
    const auto user = TSUser::currentUser();
    const auto services = TSServiceManager::defaultManager();
    const bool phone = TSIsPhoneIdiom();
    const QString coverStories = TSPreferences::sharedInstance()->coverStoriesFeedIdentifier();
    auto group = std::make_shared<TSSectionGroup>();
    group->setShowInline(true);
    for (const auto& section : user->tocSections()) {
        // Null entries and the social placeholder are left out everywhere, the cover stories on
        // the phone only.
        if (!section || section->identifier() == QLatin1String("socialPlaceholder")
            || (phone && section->identifier() == coverStories))
            continue;
        const auto service = services->serviceWithId(section->identifier());
        // A service's section with no account behind it is shown through a copy, because its
        // picture is replaced. Every other section is added as the user's own object, so changing
        // it through this list changes the contents too.
        if (service && user->accountsForServiceID(section->identifier()).empty()) {
            // The row shows the service's icon; the user's own section keeps its picture.
            auto row = copyOfSection(section);
            row->setSectionImage(service->serviceIconForSize(48));
            group->addSection(row);
        } else {
            group->addSection(section);
        }
    }
    auto list = std::make_shared<TSSectionGroupList>();
    // The group is added even when no section passed the filter, so the list holds one group in
    // every case.
    list->addGroup(group);
    return list;
}

std::shared_ptr<TSSectionGroupList> TSContentGuideDataSource::friendsSectionGroupList() const
{
    // The list is returned without groups, carrying only its page key as both the original and the
    // current page; counting its sections right after this call finds none.
    auto list = std::make_shared<TSSectionGroupList>();
    list->setOriginalPageKey(kFriendsIdentifier);
    list->setCurrentPageKey(kFriendsIdentifier);
    list->setShowBricks(true);
    return list;
}
