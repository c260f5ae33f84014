#include "user/TSUser.h"

const QStringList& TSUser::knownUserDictionaryKeys()
{
    static const QStringList keys { QStringLiteral("tocSections"), QStringLiteral("magazines"),
        QStringLiteral("contributorMagazines"), QStringLiteral("coverStoriesHidden"),
        QStringLiteral("facebookLikeSharingPromptAlreadyShown"), QStringLiteral("facebookLikeSharingEnabled"),
        QStringLiteral("pushNotificationSettings"), QStringLiteral("mutedAuthors"),
        QStringLiteral("mutedAuthorsForSectionIdentifiers"), QStringLiteral("hiddenURLStrings"),
        QStringLiteral("hiddenMagazineIdentifiers") };
    return keys;
}

std::shared_ptr<TSUser> TSUser::userFromDictionary(const platform::Value&)
{
    return create();
}
void TSUser::updateExperimentsWithDict(const platform::Value&)
{
}
std::optional<QStringList> TSUser::runningTestsUsageIdentifiers() const
{
    return std::nullopt;
}
void TSUser::resetUserAndTOCSections(bool resetTOCSections)
{
    resetUserAndTOCSections(resetTOCSections, true, true, nullptr);
}
void TSUser::resetUserAndTOCSections(
    bool, bool, bool, const std::shared_ptr<TSAccount>&, ResetCompletion completion)
{
    dropCurrentUser();
    if (completion)
        completion(true);
}
void TSUser::migrateLegacySectionPages()
{
}
