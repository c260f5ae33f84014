/*
 * Forwards a picked section to the profile screen; once that screen is gone, picks are dropped.
 */
#include "TSNanoMagazineListReporter.h"

#include "profiles/TSProfileViewController.h"

void TSNanoMagazineListReporter::sectionPickerDidPickSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section, const QString&)
{
    if (const auto screen = screen_.lock())
        screen->magazineListDidPickMagazine(section);
}
