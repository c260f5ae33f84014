#pragma once

#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSSection;
class TSSectionGroup;
class TSSectionGroupList;

// Builds the lists the content-guide screens show from the guide's configuration (the chosen
// edition's groups), the current user's accounts and table of contents, the service catalogue and
// two settings: the root list with the user's fixed rows and the Discover-more categories, the
// accounts list, the favourites, the friends list, the featured row and the simplified interface's
// lists. It keeps no state: every call makes new lists, groups and rows from the current sources,
// and the user's own stored sections are never changed (rows that need a change are copies).
// Main thread.
class TSContentGuideDataSource : public platform::Object {
public:
    TSContentGuideDataSource() = default;
    QString className() const override { return QStringLiteral("TSContentGuideDataSource"); }
    static std::shared_ptr<TSContentGuideDataSource> sharedDataSource();

    inline static const QString kProfileIdentifier = QStringLiteral("profile");
    inline static const QString kNotificationsIdentifier = QStringLiteral("notifications");
    inline static const QString kAccountsIdentifier = QStringLiteral("accounts");
    inline static const QString kFriendsIdentifier = QStringLiteral("friends");
    inline static const QString kFeaturedIdentifier = QStringLiteral("tessary/topstories/groupid/featured");
    inline static const QString kGroupIdentifierKey = QStringLiteral("groupid");

    std::shared_ptr<TSSectionGroupList> rootContentGuideSectionList() const;
    std::shared_ptr<TSSectionGroupList> accountsSectionGroupList() const;
    std::shared_ptr<TSSectionGroupList> favoritesSectionGroupList() const;
    std::shared_ptr<TSSectionGroupList> friendsSectionGroupList() const;
    std::shared_ptr<TSSection> contentGuideProfileSection() const;
    std::shared_ptr<TSSection> contentGuideAccountsSection() const;
    std::shared_ptr<TSSection> contentGuideFriendsSection() const;
    std::shared_ptr<TSSection> contentGuideNotificationsSection() const;
    // Null when the guide has no "featured" group.
    std::shared_ptr<TSSection> contentGuideFeaturedSection() const;
    std::shared_ptr<TSSectionGroup> categoriesSectionGroup() const;
    platform::Value categorySectionGroupDicts() const;
    platform::Value featuredSectionGroupDict() const;
    platform::Value simplifiedUISectionGroupDict() const;
    platform::Value newAndNoteworthySectionGroupDict() const;
    std::shared_ptr<TSSectionGroup> featuredSectionGroup() const;
    std::shared_ptr<TSSectionGroup> simplifiedUISectionGroup() const;
    std::shared_ptr<TSSectionGroup> newAndNoteworthySectionGroup() const;
    // Null without a "simplifiedui" group.
    std::shared_ptr<TSSectionGroupList> simplifiedUISectionGroupList() const;
    std::shared_ptr<TSSectionGroupList> simplifiedUIFullGuideGroupList() const;
    static platform::Value sectionGroupDictWithIdentifier(
        const QString& identifier, const platform::Value& groups);

    // A new section with the same content, for rows that show a section differently from the
    // user's own stored one.
    static std::shared_ptr<TSSection> copyOfSection(const std::shared_ptr<TSSection>& section);

private:
    std::shared_ptr<TSSection> fixedRow(
        const QString& identifier, const QString& nameKey, const QString& icon) const;
};
