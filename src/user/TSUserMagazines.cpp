#include "user/TSUser.h"

#include "model/TSSection.h"

void TSUser::addMagazines(const SectionList& magazines)
{
    bool added = false;
    for (const auto& magazine : magazines) {
        if (!magazine)
            continue;
        const bool held = std::any_of(mutableMagazines_.begin(), mutableMagazines_.end(),
            [&](const auto& own) { return own->isEqual(*magazine); });
        if (!held) {
            mutableMagazines_.push_back(magazine);
            added = true;
        }
    }
    if (added && shouldSaveAndNotify()) {
        saveMagazines();
        saveContributorMagazines();
        postNotification(kTSUserDidUpdateMagazinesNotification);
    }
}

void TSUser::saveMagazines()
{
    archiveRecordsToPath(
        mutableMagazines_, magazinesArchivePath(), QStringLiteral("Couldn't save magazines to %@"));
}

void TSUser::saveContributorMagazines()
{
    archiveRecordsToPath(contributorMagazines_, contributorMagazinesArchivePath(),
        QStringLiteral("Couldn't save magazines to %@"));
}
