/*
 * Passes what happens in the tile grid, the magazine panel and the favourites picker to the one
 * profile screen that shows them. Each method locks the weak pointer to the screen, makes a single
 * call and returns; once the screen is gone the event is dropped. The pointer is weak because the
 * screen keeps this reporter alive, and a strong one would close a cycle. The lock also keeps the
 * screen alive until its handler returns, even if the handler dismisses it.
 */
#include "app/TSProfileGridReporter.h"

#include "profiles/TSProfileListViewController.h"
#include "profiles/TSProfileViewController.h"

void TSProfileGridReporter::didPickSection(TSTOCViewController&, const std::shared_ptr<TSSection>& section)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidPickSection(section);
}

void TSProfileGridReporter::didReorderSection(TSTOCViewController&, const std::shared_ptr<TSSection>& section)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidReorderSection(section);
}

void TSProfileGridReporter::didTapShowPeopleFollowing(TSTOCViewController&)
{
    // Following and followers share one handler on the screen; the list type passed here is what
    // tells them apart.
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapShowPeople(TSProfileListViewController::Following);
}

void TSProfileGridReporter::didTapShowPeopleFollowers(TSTOCViewController&)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapShowPeople(TSProfileListViewController::Followers);
}

void TSProfileGridReporter::didTapShowFindFriends(TSTOCViewController&)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapFindFriends();
}

void TSProfileGridReporter::didTapShowSettings(TSTOCViewController&)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapSettings();
}

void TSProfileGridReporter::didTapShowSignUp(TSTOCViewController&)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapSignUp();
}

void TSProfileGridReporter::didTapCompose(TSTOCViewController&)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapCompose();
}

void TSProfileGridReporter::didTapShowSearch(TSTOCViewController&)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapShowSearch();
}

void TSProfileGridReporter::didTapCreateMagazine(TSTOCViewController&)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapCreateMagazine();
}

void TSProfileGridReporter::didTapShowNotifications(TSTOCViewController&)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapShowNotifications();
}

void TSProfileGridReporter::magazineViewDidPickMagazine(
    TSMagazineView&, const std::shared_ptr<TSSection>& magazine)
{
    // A magazine is itself a TSSection, so picking one in the panel takes the same path as picking
    // a tile in the grid.
    if (const auto screen = screen_.lock())
        screen->contentsGridDidPickSection(magazine);
}

void TSProfileGridReporter::magazineViewDidTapShowAllMagazines(TSMagazineView&)
{
    // Showing all magazines and editing them both lead to this handler, so the screen cannot tell
    // which of the two was tapped.
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapShowMagazines();
}

void TSProfileGridReporter::magazineViewDidTapEditMagazines(TSMagazineView&)
{
    if (const auto screen = screen_.lock())
        screen->contentsGridDidTapShowMagazines();
}

void TSProfileGridReporter::sectionPickerDidPickSection(
    TSSectionPickerViewController&, const std::shared_ptr<TSSection>& section, const QString&)
{
    // Only the section is passed on; the picker and the string that come with it are not used.
    if (const auto screen = screen_.lock())
        screen->contentsGridDidPickSection(section);
}

void TSProfileGridReporter::favoritesPickerDidReorderTOCSection(const std::shared_ptr<TSSection>& section)
{
    // Reaches the same handler as a reorder in the tile grid, so a change to that handler affects
    // both forms of the contents.
    if (const auto screen = screen_.lock())
        screen->contentsGridDidReorderSection(section);
}
