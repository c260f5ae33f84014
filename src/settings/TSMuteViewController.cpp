/*
 * Lists the authors a user has muted, everywhere and in the cover stories section, and lets them
 * be unmuted. The two lists are loaded once and stay fixed while the screen is used; a tap merely
 * adds the author to, or takes it from, a set of pending unmutes. The user's data is changed when
 * the view is about to disappear. sectionShowsCoverStories ties a table section to its list and
 * its pending set, so rows, headers and taps have to go through it.
 */
#include "settings/TSMuteViewController.h"

#include "settings/TSSettingsTableViewCell.h"

#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "net/TSSectionManager.h"
#include "platform/base/Format.h"
#include "platform/ui/Label.h"
#include "user/TSUser.h"

#include <algorithm>

using platform::Value;

namespace {

std::vector<Value> muteSortedByName(std::vector<Value> authors)
{
    // Names that differ only in case compare as equal, and the stable sort keeps such authors in
    // the order they came in.
    std::stable_sort(authors.begin(), authors.end(), [](const Value& a, const Value& b) {
        return a.value(QStringLiteral("authorDisplayName"))
                   .toString()
                   .compare(b.value(QStringLiteral("authorDisplayName")).toString(), Qt::CaseInsensitive)
            < 0;
    });
    return authors;
}

void muteToggle(std::vector<Value>& set, const Value& author)
{
    // Authors are matched by comparing the whole dictionary, not the name, so two authors with the
    // same name stay apart. A second tap finds the entry and removes it, which cancels the unmute.
    const auto it = std::find(set.begin(), set.end(), author);
    if (it == set.end())
        set.push_back(author);
    else
        set.erase(it);
}

} // namespace

std::shared_ptr<TSMuteViewController> TSMuteViewController::create()
{
    auto controller = std::make_shared<TSMuteViewController>();
    controller->setTitle(TSLocString(QStringLiteral("HIDDEN_CONTRIBUTORS")));
    return controller;
}

QString TSMuteViewController::coverStoriesIdentifier() const
{
    const auto manager = TSSectionManager::defaultManager();
    const auto section = manager ? manager->coverStoriesSection() : nullptr;
    // Empty when there is no section manager or no cover stories section. Callers take that as
    // nothing to list or unmute there.
    return section ? section->identifier() : QString();
}

const std::vector<Value>& TSMuteViewController::existingMutedAuthors()
{
    // Loaded at the first call and then kept, so an author marked for unmuting keeps its row and
    // can be tapped again. An empty list is kept as well: if no user is loaded at the first call,
    // a later one does not fill it.
    if (!existing_) {
        const auto user = TSUser::currentUserIfLoaded();
        existing_ = muteSortedByName(user ? user->allGloballyMutedAuthors() : std::vector<Value>());
    }
    return *existing_;
}

const std::vector<Value>& TSMuteViewController::coverStoriesExistingMutedAuthors()
{
    if (!coverStoriesExisting_) {
        const auto user = TSUser::currentUserIfLoaded();
        const QString identifier = coverStoriesIdentifier();
        coverStoriesExisting_ = muteSortedByName(user && !identifier.isEmpty()
                ? user->allMutedAuthorsInSectionWithIdentifier(identifier)
                : std::vector<Value>());
    }
    return *coverStoriesExisting_;
}

bool TSMuteViewController::sectionShowsCoverStories(std::int32_t section)
{
    // Section 1 is always the cover stories. Section 0 is the global list unless that is empty, in
    // which case the cover stories move up. With 3 global and 2 cover stories authors the sections
    // have 3 and 2 rows; with 0 and 2 there is one section, of 2 rows.
    return section == 1 || existingMutedAuthors().empty();
}

std::vector<Value>& TSMuteViewController::setForSection(std::int32_t section)
{
    // Returns the member itself, not a copy, because muteToggle changes it in place. An author
    // muted in both lists has a separate mark in each, so one can be lifted without the other.
    return sectionShowsCoverStories(section) ? coverStoriesAuthorsToUnmute_ : authorsToUnmute_;
}

Value TSMuteViewController::authorDictionaryForIndexPath(const platform::IndexPath& indexPath)
{
    const auto& list = sectionShowsCoverStories(indexPath.section()) ? coverStoriesExistingMutedAuthors()
                                                                     : existingMutedAuthors();
    return indexPath.row() >= 0 && std::size_t(indexPath.row()) < list.size() ? list[indexPath.row()]
                                                                              : Value();
}

bool TSMuteViewController::isMarkedToUnmute(const platform::IndexPath& indexPath)
{
    const auto& set = setForSection(indexPath.section());
    return std::find(set.begin(), set.end(), authorDictionaryForIndexPath(indexPath)) != set.end();
}

void TSMuteViewController::viewDidLoad()
{
    TSCustomNavTableViewController::viewDidLoad();
    setTableViewBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
    tableView()->setBackgroundColor(TSColorPalette::settingsTableViewBackgroundColor());
}

void TSMuteViewController::viewWillDisappear(bool animated)
{
    TSCustomNavTableViewController::viewWillDisappear(animated);
    const auto user = TSUser::currentUserIfLoaded();
    // Without a loaded user none of the pending unmutes is applied.
    if (!user)
        return;
    for (const Value& author : authorsToUnmute_)
        user->unmuteAuthorDictionaryGlobally(author);
    // Looked up again rather than kept from loading. If it is empty now, the global unmutes above
    // still stand and the cover stories ones are left out.
    const QString identifier = coverStoriesIdentifier();
    if (!identifier.isEmpty())
        for (const Value& author : coverStoriesAuthorsToUnmute_)
            user->unmuteAuthorDictionary(author, identifier);
}

std::int32_t TSMuteViewController::numberOfSectionsInTableView(platform::TableView&)
{
    // At least 1 even when both lists are empty, so that there is a section to carry the footer
    // for that case.
    return !existingMutedAuthors().empty() && !coverStoriesExistingMutedAuthors().empty() ? 2 : 1;
}

std::int32_t TSMuteViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    return static_cast<std::int32_t>(sectionShowsCoverStories(section)
            ? coverStoriesExistingMutedAuthors().size()
            : existingMutedAuthors().size());
}

QString TSMuteViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    if (sectionShowsCoverStories(section)) {
        // Reached with an empty list when nobody is muted at all, since section 0 then counts as
        // the cover stories; the footer speaks instead.
        if (coverStoriesExistingMutedAuthors().empty())
            return QString();
        const auto manager = TSSectionManager::defaultManager();
        const auto cover = manager ? manager->coverStoriesSection() : nullptr;
        return platform::format(TSLocString(QStringLiteral("HIDDEN_IN_SECTION_FORMAT")),
            cover ? cover->displayName() : QString());
    }
    return TSLocString(QStringLiteral("HIDDEN_EVERYWHERE"));
}

QString TSMuteViewController::titleForFooterInSection(platform::TableView&, std::int32_t section)
{
    if (section == 0 && existingMutedAuthors().empty() && coverStoriesExistingMutedAuthors().empty())
        return TSLocString(QStringLiteral("NO_HIDDEN_CONTRIBUTORS_FOOTER"));
    return QString();
}

std::optional<float> TSMuteViewController::heightForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath&)
{
    return 48.0f;
}

std::shared_ptr<platform::TableViewCell> TSMuteViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("kTSMuteExistingCellIdentifier")));
    if (!cell) {
        cell = std::make_shared<TSSettingsTableViewCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("kTSMuteExistingCellIdentifier"));
        cell->setCustomStyle(1);
    }
    const Value author = authorDictionaryForIndexPath(indexPath);
    cell->textLabel()->setText(author.value(QStringLiteral("authorDisplayName")).toString());
    // The check mark means still hidden, so it is the opposite of the pending set: rows start
    // checked and lose the mark when tapped.
    cell->setAccessoryType(isMarkedToUnmute(indexPath) ? platform::TableViewCellAccessoryType::None
                                                       : platform::TableViewCellAccessoryType::Checkmark);
    cell->setNeedsLayout();
    return cell;
}

void TSMuteViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    // Toggled first, because isMarkedToUnmute below reads the same set to choose the mark. The
    // cell is changed directly, with no reload, and is skipped if the table has none for the row;
    // cellForRowAtIndexPath sets the mark from the set when it next makes one.
    muteToggle(setForSection(indexPath.section()), authorDictionaryForIndexPath(indexPath));
    if (const auto cell = tableView.cellForRowAtIndexPath(indexPath))
        cell->setAccessoryType(isMarkedToUnmute(indexPath) ? platform::TableViewCellAccessoryType::None
                                                           : platform::TableViewCellAccessoryType::Checkmark);
    tableView.deselectRowAtIndexPath(indexPath, true);
}
