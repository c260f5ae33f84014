#include "guide/TSFavoritesSectionPickerViewController.h"

#include "guide/TSContentGuideDataSource.h"

#include "foundation/TSStringManager.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "model/TSSectionManaging.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSUser.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

std::shared_ptr<TSSection> favoritesCoverStories()
{
    const auto manager = TSSectionManaging::shared();
    return manager ? manager->coverStoriesSection() : nullptr;
}

std::ptrdiff_t favoritesIndexOf(
    const std::vector<std::shared_ptr<TSSection>>& sections, const TSSection& section)
{
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i] && sections[i]->identifier() == section.identifier())
            return std::ptrdiff_t(i);
    return -1;
}

} // namespace

TSFavoritesSectionPickerViewController::TSFavoritesSectionPickerViewController()
{
    setAlwaysShowSectionHeaderView(true);
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& name : { kTSUserDidAddTOCSectionsNotification, kTSUserDidRemoveTOCSectionNotification,
             kTSUserDidReorderTOCSectionNotification }) {
        observations_.push_back(center.addObserver(
            name, {}, [this](const platform::Notification&) { tryUpdatingFavoritesSectionGroupList(); }));
    }
    observations_.push_back(center.addObserver(kTSUserDidSignOutAccountNotification, {},
        [this](const platform::Notification&) { updateFavoritesByRemovingRemovedTOCSections(); }));
}

TSFavoritesSectionPickerViewController::~TSFavoritesSectionPickerViewController() = default;

bool TSFavoritesSectionPickerViewController::isCoverStories(const std::shared_ptr<TSSection>& section) const
{
    const auto cover = favoritesCoverStories();
    return section && cover && section->isEqual(*cover);
}

void TSFavoritesSectionPickerViewController::updateFavoritesSectionGroupList()
{
    if (!dataSource_)
        dataSource_ = TSContentGuideDataSource::sharedDataSource();
    auto list = dataSource_->favoritesSectionGroupList();
    if (const auto cover = favoritesCoverStories(); cover && !list->groups().empty()) {
        const auto& group = list->groups().front();
        // The table of contents' own cover-stories entry is shown once, on top.
        for (const auto& section : std::vector<std::shared_ptr<TSSection>>(group->sections()))
            if (section->isEqual(*cover))
                group->removeSection(section);
        group->insertSection(cover, 0);
    }
    setSectionList(list, true);
}

void TSFavoritesSectionPickerViewController::tryUpdatingFavoritesSectionGroupList()
{
    auto* navigation = navigationController();
    const bool visible = !navigation || navigation->topViewController().get() == this;
    if (visible && !(isViewLoaded() && tableView()->isEditing()))
        updateFavoritesSectionGroupList();
}

void TSFavoritesSectionPickerViewController::updateFavoritesByRemovingRemovedTOCSections()
{
    const auto list = sectionList();
    if (!list)
        return;
    const auto toc = TSUser::currentUser()->tocSections();
    for (const auto& group : list->groups())
        for (const auto& section : std::vector<std::shared_ptr<TSSection>>(group->sections()))
            if (favoritesIndexOf(toc, *section) < 0)
                group->removeSection(section);
    reloadData();
}

void TSFavoritesSectionPickerViewController::viewWillAppear(bool animated)
{
    TSSectionPickerViewController::viewWillAppear(animated);
    updateFavoritesSectionGroupList();
}

bool TSFavoritesSectionPickerViewController::canEditRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    const auto section = sectionAtIndexPath(indexPath);
    return section && !isCoverStories(section);
}

QString TSFavoritesSectionPickerViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return TSLocString(QStringLiteral("ADD_MORE_FAVORITES_UNFAVORITE_BUTTON_TITLE"));
}

void TSFavoritesSectionPickerViewController::commitEditingStyle(
    platform::TableView&, platform::TableViewCellEditingStyle style, const platform::IndexPath& indexPath)
{
    const auto section = sectionAtIndexPath(indexPath);
    if (style != platform::TableViewCellEditingStyle::Delete || !section || isCoverStories(section))
        return;
    TSUser::currentUser()->removeTOCSection(section);
    updateFavoritesByRemovingRemovedTOCSections();
}

std::uint32_t TSFavoritesSectionPickerViewController::tocIndexForMove(
    const std::shared_ptr<TSSection>& moved, const platform::IndexPath& to) const
{
    // The person's sections without the moved one, and the displayed rows around its new place.
    auto toc = TSUser::currentUser()->tocSections();
    if (const auto at = favoritesIndexOf(toc, *moved); at >= 0)
        toc.erase(toc.begin() + at);
    std::vector<std::shared_ptr<TSSection>> shown;
    for (std::int32_t row = 0;
         const auto section = sectionAtIndexPath(platform::IndexPath::forRow(row, to.section())); ++row)
        if (section->identifier() != moved->identifier())
            shown.push_back(section);
    const auto destination = std::min<std::size_t>(std::size_t(std::max(0, to.row())), shown.size());
    std::size_t target = 0;
    // Before the row that now follows it, or after the one that now precedes it.
    bool placed = false;
    for (std::size_t i = destination; i < shown.size() && !placed; ++i)
        if (const auto at = favoritesIndexOf(toc, *shown[i]); at >= 0 && !isCoverStories(shown[i])) {
            target = std::size_t(at);
            placed = true;
        }
    for (std::size_t i = destination; i > 0 && !placed; --i)
        if (const auto at = favoritesIndexOf(toc, *shown[i - 1]); at >= 0) {
            target = std::size_t(at) + 1;
            placed = true;
        }
    // On a phone the cover stories keep their place and the index counts without them.
    if (TSIsPhoneIdiom())
        if (const auto cover = favoritesCoverStories())
            if (const auto at = favoritesIndexOf(toc, *cover); at >= 0 && std::size_t(at) < target)
                --target;
    return std::uint32_t(target);
}

void TSFavoritesSectionPickerViewController::moveRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& from, const platform::IndexPath& to)
{
    const auto section = sectionAtIndexPath(from);
    if (from == to || !section || isCoverStories(section) || !sectionList())
        return;
    const auto index = tocIndexForMove(section, to);
    // The list first: the person's contents announce the move, and a list rebuilt from them then
    // already shows it.
    sectionList()->moveSection({ std::size_t(from.section()), std::size_t(from.row()) },
        { std::size_t(to.section()), std::size_t(to.row()) });
    rebuildRows();
    TSUser::currentUser()->moveSection(section, index);
    if (auto delegate = reorderDelegate.lock())
        delegate->favoritesPickerDidReorderTOCSection(section);
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidReorderTOCSection(*this, section);
}
