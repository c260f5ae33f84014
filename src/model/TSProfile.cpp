/*
 * Picks a profile's default identifier: its group's profile link when that has one, else the
 * group's, null without group.
 */
#include "model/TSProfile.h"

#include "model/TSSectionGroup.h"
#include "model/TSSectionLink.h"

QString TSProfile::defaultRemoteIdentifier() const
{
    const auto group = sectionGroup();
    if (!group)
        return QString();
    const auto link = group->profileSectionLink();
    if (link && !link->identifier().isEmpty())
        return link->identifier();
    return group->identifier();
}
