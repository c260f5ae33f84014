/*
 * Runs a typed query through up to three searches and shows their rows in one table. New text
 * enters at updateResultsWithSearchText, which clears the last query's state and starts either the
 * quick search or the one-shot simple search. Quick results are stored and drawn by
 * updateResultsTable, which also decides whether the slower full search on the server should
 * start, at once or after a delay. Headings, "more" rows and real sections are all TSSection
 * objects told apart by their "type" or identity, so selection, cell and height code test that
 * first. One usage event follows a query until a pick or a disappearance ends it.
 */
#include "guide/TSQuickSearchSectionPickerViewController.h"

#include "guide/TSContentGuideDataSource.h"
#include "guide/TSSearchSectionTableViewCell.h"
#include "guide/TSSectionTableViewCell.h"

#include "foundation/StringUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "layout/text/FontUtility.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "usage/TSUsageEventV1.h"
#include "usage/TSUsageFactoryV1.h"

#include "ui/TSDeviceIdiom.h"
#include "ui/TSSectionPickerSectionHeaderView.h"
#include "usage/TSUsageLogger.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace {

// Serves both as the row height of a heading and as the box updateSubheaderCell places the label
// and hairline in, so the two stay in step.
constexpr float kQuickSearchSubheaderHeight = 24;
constexpr float kSubheaderLeftMargin = 10;
constexpr float kSimpleSubheaderMargin = 14;
const QString kContentResultIconName = QStringLiteral("search-content-result-icon.png");

// Wraps a dictionary in a TSSection so that headings and action rows can travel in the same groups
// as real sections.
std::shared_ptr<TSSection> quickSearchRow(const platform::Value& dictionary)
{
    auto section = std::make_shared<TSSection>();
    section->initWithDictionary(dictionary);
    return section;
}

// The "type" entry separates headings and expand rows from real sections. The selection, height
// and cell methods below branch on it.
QString quickSearchRowType(const TSSection& section)
{
    return section.sectionInfo().value(QStringLiteral("type")).toString();
}

// Compares with isEqual rather than by pointer, so a distinct object for the same section still
// counts as found. Null entries are skipped.
bool quickSearchContains(const std::vector<std::shared_ptr<TSSection>>& sections, const TSSection& section)
{
    for (const auto& shown : sections)
        if (shown == nullptr ? false : shown->isEqual(section))
            return true;
    return false;
}

} // namespace

// With the debug switch off, usingLegacySearch_ is true and plain text goes to the quick search.
// The search controllers get no delegate here, because a shared pointer to this object does not
// exist until construction is over.
TSQuickSearchSectionPickerViewController::TSQuickSearchSectionPickerViewController()
    : fullSearch_(TSSectionSearchController::create())
    , simpleSearch_(TSSimpleSearchController::create())
    , usingLegacySearch_(
          !platform::UserDefaults::standard()->boolForKey(QStringLiteral("DebugShouldUseSimpleSearch")))
{
    fullSearch_->setShouldCollapseSearchResults(true);
    setAlwaysShowSectionHeaderView(true);
}

void TSQuickSearchSectionPickerViewController::viewDidLoad()
{
    TSContentGuideSectionPickerViewController::viewDidLoad();
    // Before any text: the list of an empty query.
    if (searchString().isEmpty() && !sectionList())
        resetSectionList();
}

TSQuickSearchSectionPickerViewController::~TSQuickSearchSectionPickerViewController()
{
    // A server search still under way is cancelled, since its results would have no table left to
    // go to.
    fullSearch_->cancelSearchOnServer();
}

// Created on first use, because its delegate is a shared pointer to this object. Code that must
// not create it, such as searchString, reads quickSearch_ directly and checks it for null.
const std::shared_ptr<TSQuickSearchController>&
TSQuickSearchSectionPickerViewController::quickSearchController()
{
    if (!quickSearch_) {
        quickSearch_ = TSQuickSearchController::create();
        quickSearch_->setDelegate(
            std::dynamic_pointer_cast<TSQuickSearchSectionPickerViewController>(sharedFrom(this)));
    }
    return quickSearch_;
}

// The text lives in whichever search is in use, so the answer depends on shouldUseQuickSearch.
// Before the quick search has been created the result is an empty string.
QString TSQuickSearchSectionPickerViewController::searchString() const
{
    if (!shouldUseQuickSearch())
        return simpleSearch_->searchString();
    return quickSearch_ ? quickSearch_->searchString() : QString();
}

bool TSQuickSearchSectionPickerViewController::shouldUseQuickSearch() const
{
    // With the simple search switched on, "cats" (mode 0) goes to the simple search, while "#cats"
    // (mode 1) and "@cats" (mode 2) still take the quick search. With it switched off, the mode
    // makes no difference here.
    return usingLegacySearch_ || simpleSearchMode_ != 0;
}

void TSQuickSearchSectionPickerViewController::simpleSearchControllerDidFinishSearch(
    TSSimpleSearchController& controller)
{
    // A callback from a controller other than the current one is ignored, as in the other search
    // callbacks below.
    if (&controller == simpleSearch_.get())
        reloadResults();
}

void TSQuickSearchSectionPickerViewController::simpleSearchControllerDidFailWithError(
    TSSimpleSearchController& controller, const platform::ErrorPtr&)
{
    // A failure redraws the table just as a success does, so the rows reflect the state the search
    // ended in.
    if (&controller == simpleSearch_.get())
        reloadResults();
}

// Main thread only. State of the old query is cleared before the new search starts, so a callback
// that arrives during the start cannot mix old rows with new ones. Empty text starts no search and
// falls through to the starting list.
void TSQuickSearchSectionPickerViewController::updateResultsWithSearchText(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    const auto self = std::dynamic_pointer_cast<TSQuickSearchSectionPickerViewController>(sharedFrom(this));
    // Set on each change of text because the constructor could not do it. Repeating it with the
    // same object does no harm.
    fullSearch_->setDelegate(self);
    simpleSearch_->setDelegate(self);
    contentResults_.clear();
    // Without this reset contentResults() would go on returning rows built from the previous text.
    contentResultsBuilt_ = false;
    moreSourcesSection_.reset();
    clientResults_.clear();
    mediumResults_.clear();
    fullSearchList_.reset();
    // Dropping the timer object also clears the "waiting" state that tryBeginFullSectionSearch and
    // the progress row look at.
    fullSearchStart_.reset();
    shouldBeginFullSectionSearchImmediately_ = false;
    // The old query's event goes unlogged: it was neither picked from nor left.
    searchEvent_.reset();
    fullSearch_->cancelSearchOnServer();
    fullSearch_->setSearchString(text);
    // Just the first character counts: "#news" gives 1, "@anna" gives 2, and "news" or an empty
    // text gives 0. This must be set before shouldUseQuickSearch is called below, since that
    // method reads the mode.
    simpleSearchMode_ = text.startsWith(QLatin1Char('#')) ? 1 : text.startsWith(QLatin1Char('@')) ? 2 : 0;
    if (!text.isEmpty()) {
        if (shouldUseQuickSearch()) {
            setShowEditionPickerButton(false);
            quickSearchController()->tryFetchResultsWithString(text, kClientResultLimit, kMediumResultLimit);
        } else {
            simpleSearch_->setSearchString(text);
            simpleSearch_->search();
        }
        // The usage event begins with the query itself. It is closed by
        // tryFinishLoggingCurrentSearchEventWithExitPath, or dropped unlogged when the text
        // changes again.
        searchEvent_ = TSUsageFactoryV1::searchEventWithQuery(text);
        return;
    }
    // Both searches are emptied, not just the one in use, because searchString may read either of
    // them. With the text gone, the progress row must also lose its label and spinner.
    quickSearchController()->clearSearchString();
    simpleSearch_->setSearchString(QString());
    setAdditionalProgressCellText(QString());
    setAdditionalProgressCellShowsSpinny(false);
    resetSectionList();
}

void TSQuickSearchSectionPickerViewController::resetSectionList()
{
    // The classic interface shows an empty table; the phone's simple and tab interfaces show the
    // guide's short list of sections to start from.
    const bool simplified = TSPreferences::sharedInstance()->interfaceType() != 0;
    setSectionList(
        simplified ? TSContentGuideDataSource::sharedDataSource()->simplifiedUISectionGroupList() : nullptr,
        true);
    // The edition button goes with the guide's short list: it appears where that list is shown and
    // stays hidden over the classic interface's empty table.
    setShowEditionPickerButton(simplified);
}

// Builds the rows once per query and returns a reference to the member, so a caller that wants to
// add rows must copy it first, as tryBeginFullSectionSearch does. The order is heading, then the
// testers' row if allowed, then the article search.
const std::vector<std::shared_ptr<TSSection>>& TSQuickSearchSectionPickerViewController::contentResults()
{
    if (contentResultsBuilt_)
        return contentResults_;
    // Set before the early return, so an empty outcome is remembered too and the settings are not
    // read again for the same text.
    contentResultsBuilt_ = true;
    const auto preferences = TSPreferences::sharedInstance();
    const QString text = searchString();
    if (preferences->shouldHideMagazines() || text.isEmpty()
        || platform::UserDefaults::standard()->boolForKey(QStringLiteral("DisableContentSearch")))
        return contentResults_;
    contentResults_.push_back(quickSearchRow(platform::Value::Dictionary {
        { "title", TSLocString(QStringLiteral("QUICK_SEARCH_CONTENT_SECTION_HEADER")) },
        { "type", kSubheaderType },
    }
                                                 .build()));
    // Opening any section by its identifier is a tool for the people who test the service: only
    // their setting allows it, never anything the service sends.
    if (preferences->isInternalTesting() && text.startsWith(kSectionSearchPrefix, Qt::CaseInsensitive)) {
        QString identifier = text;
        identifier.remove(kSectionSearchPrefix, Qt::CaseInsensitive);
        auto row = TSSection::sectionWithIdentifier(identifier, identifier);
        row->setRowDisplayName(identifier);
        row->mutableSectionInfo().set(QStringLiteral("drawerIconFilename"), kContentResultIconName);
        contentResults_.push_back(row);
    }
    // The typed text becomes part of an identifier and is therefore encoded first. The prefix
    // marks the row as a search, and the usage logging further down uses it to leave this
    // identifier out.
    auto article = TSSection::sectionWithIdentifier(kArticleSearchPrefix + urlEncodedString(text),
        platform::format(
            TSLocString(QStringLiteral("QUICK_SEARCH_CONTENT_SECTION_DISPLAY_NAME_FORMAT")), { text }));
    // The row shows the bare query, while the longer formatted phrase remains the section's own
    // title.
    article->setRowDisplayName(text);
    article->setSummary(TSLocString(QStringLiteral("QUICK_SEARCH_CONTENT_SECTION_SUBTITLE")));
    article->mutableSectionInfo().set(QStringLiteral("drawerIconFilename"), kContentResultIconName);
    contentResults_.push_back(article);
    return contentResults_;
}

void TSQuickSearchSectionPickerViewController::quickSearchControllerDidFetchSections(
    TSQuickSearchController& controller, const std::vector<std::shared_ptr<TSSection>>& clientSections,
    const std::vector<std::shared_ptr<TSSection>>& serverSections)
{
    if (&controller != quickSearch_.get())
        return;
    // Rows from the server arrive later than those found on the device and can shift what is under
    // the finger, so their arrival briefly pauses selection. Client rows alone do not.
    const bool pause = !serverSections.empty();
    clientResults_ = clientSections;
    mediumResults_ = serverSections;
    updateResultsTable(pause);
}

void TSQuickSearchSectionPickerViewController::searchControllerDidUpdateSearchResults(
    TSSectionSearchController& controller, bool)
{
    if (&controller != fullSearch_.get())
        return;
    // fullSearchList() returns its cached list while there is one, so the cache has to go before
    // the reload or the old results would be drawn again.
    fullSearchList_.reset();
    reloadResults();
}

void TSQuickSearchSectionPickerViewController::searchControllerDidFailWithError(
    TSSectionSearchController& controller, const platform::ErrorPtr&)
{
    if (&controller != fullSearch_.get())
        return;
    // What the full search offers may differ after a failure, so its groups are rebuilt here as
    // well.
    fullSearchList_.reset();
    reloadResults();
}

// Rebuilds the whole table from the stored results. The simple search fills it by category and
// returns early. Otherwise the first group holds content, client and server rows in that order,
// followed by the groups of the full search. With pauseSelection the current time is noted, and
// shouldAllowSelectionForIndexPath measures the pause from it.
void TSQuickSearchSectionPickerViewController::updateResultsTable(bool pauseSelection)
{
    if (!shouldUseQuickSearch()) {
        // The one-shot search's categories, each with a heading and, when it has more, a row for them.
        auto list = std::make_shared<TSSectionGroupList>();
        for (const auto& title : simpleSearch_->categoryTitles()) {
            auto group = std::make_shared<TSSectionGroup>();
            group->setDisplayName(title);
            group->setShowInline(true);
            group->addSection(quickSearchRow(
                platform::Value::Dictionary { { "title", title }, { "type", kSubheaderType } }.build()));
            group->addSectionDicts(simpleSearch_->objectForCategoryTitle(title));
            // The visible title is a localized phrase around the category's name, so the bare name
            // travels separately as "expandTitle". didSelectSection reads it back to know which
            // category to expand.
            if (simpleSearch_->canExpandCategoryWithTitle(title))
                group->addSection(quickSearchRow(platform::Value::Dictionary {
                    { "title",
                        platform::format(
                            TSLocString(QStringLiteral("SHOW_ALL_CATEGORY_FORMAT")), { title }) },
                    { "expandTitle", title },
                    { "type", TSSectionSearchController::kExpandType },
                    { "drawerIconFilename", "icon-search-quickmore.png" },
                }
                                                     .build()));
            list->addGroup(group);
        }
        setSectionList(list, false);
        if (pauseSelection)
            disableSelectionStartTime_ = platform::Clock::current()->mediaTime();
        return;
    }
    // Has to run before the searching test below, so that a search or timer started here already
    // shows the spinner. The exchange uses up the request from the "more results" row, so one tap
    // starts the full search at once a single time.
    tryBeginFullSectionSearch(std::exchange(shouldBeginFullSectionSearchImmediately_, false));
    auto group = std::make_shared<TSSectionGroup>();
    group->addSections(contentResults());
    group->addSections(clientResults_);
    group->addSections(mediumResults_);
    // The delay before the full search counts as searching too. Otherwise the spinner would vanish
    // between the end of the quick search and the start of the full one.
    const bool searching = quickSearchController()->isSearching() || fullSearch_->isSearching()
        || (fullSearchStart_ && fullSearchStart_->isValid());
    if (searching) {
        setAdditionalProgressCellShowsSpinny(true);
        setAdditionalProgressCellText(TSLocString(QStringLiteral("SEARCHING")));
    } else {
        setAdditionalProgressCellShowsSpinny(false);
        setAdditionalProgressCellText(QString());
        // The "more results" row is offered when nothing is running and the full search has no
        // server results yet.
        if (fullSearch_->shouldShowSearchResults() && !fullSearch_->serverResults().isValid()) {
            // The same object is kept across updates of one query, because didSelectSection
            // recognizes this row by comparing pointers.
            if (!moreSourcesSection_)
                moreSourcesSection_ = quickSearchRow(platform::Value::Dictionary {
                    { "remoteid", kMoreSourcesIdentifier },
                    { "title", TSLocString(QStringLiteral("QUICK_SEARCH_MORE_RESULTS_TITLE")) },
                    { "drawerIconFilename", "icon-search-quickmore.png" },
                }
                                                         .build());
            group->addSection(moreSourcesSection_);
        }
    }
    auto list = std::make_shared<TSSectionGroupList>();
    // An empty first group is left out, which also moves the start of the full search's groups,
    // recorded just below.
    if (!group->sections().empty())
        list->addGroup(group);
    // Taken before the full search's groups are added. If the first group has rows the index is 1,
    // so table section 0 is quick results and section 1 onward is full search. If it has none, the
    // index is 0 and the full search starts at the top.
    fullSearchResultFirstGroupIndex_ = std::int32_t(list->groups().size());
    if (fullSearch_->shouldShowSearchResults())
        if (const auto full = fullSearchList())
            list->addGroups(full->groups());
    // Every update shows the rows anew: the lists are new objects each time.
    setSectionList(list, true);
    if (pauseSelection)
        disableSelectionStartTime_ = platform::Clock::current()->mediaTime();
}

// Starts the full search at once on request, otherwise after kFullSearchDelay as a fallback for
// when the quick search has ended with no rows. Content rows do not count as results here, so they
// do not hold the fallback back.
void TSQuickSearchSectionPickerViewController::tryBeginFullSectionSearch(bool immediately)
{
    // Results already received or a search under way end the matter, even for an immediate
    // request. This matters because each table update calls this method.
    if (fullSearch_->serverResults().isValid() || fullSearch_->isSearching())
        return;
    if (!immediately) {
        // A pending timer is left to run rather than replaced, so repeated table updates do not
        // keep pushing the start further away.
        if (!clientResults_.empty() || !mediumResults_.empty() || quickSearchController()->isSearching()
            || searchString().isEmpty() || (fullSearchStart_ && fullSearchStart_->isValid()))
            return;
        // The callback holds a weak reference, so a waiting timer does not keep this controller
        // alive and does nothing once it is gone.
        fullSearchStart_
            = platform::RunLoop::main().scheduleTimer(kFullSearchDelay, false, [weak = weakFrom(this)] {
                  if (auto self
                      = std::static_pointer_cast<TSQuickSearchSectionPickerViewController>(weak.lock()))
                      self->beginFullSectionSearchOnServer();
              });
        return;
    }
    // The full search leaves out what is already shown.
    std::vector<std::shared_ptr<TSSection>> shown = contentResults();
    shown.insert(shown.end(), clientResults_.begin(), clientResults_.end());
    shown.insert(shown.end(), mediumResults_.begin(), mediumResults_.end());
    fullSearch_->setHiddenSections(shown);
    fullSearch_->tryBeginSearchOnServer();
}

void TSQuickSearchSectionPickerViewController::beginFullSectionSearchOnServer()
{
    // The fired timer is cleared first, so the reload judges progress by the searches themselves
    // and not by a delay that is over.
    fullSearchStart_.reset();
    fullSearch_->tryBeginSearchOnServer();
    reloadResults();
}

// Turns the full search's lists into table groups and caches them. Whatever changes those results
// must reset fullSearchList_, as the new query, both callbacks and the expansion of a row do.
std::shared_ptr<TSSectionGroupList> TSQuickSearchSectionPickerViewController::fullSearchList()
{
    if (fullSearchList_)
        return fullSearchList_;
    auto list = std::make_shared<TSSectionGroupList>();
    const auto& services = TSServiceManager::defaultManager()->allServices();
    for (const auto& listTitle : fullSearch_->orderedListTitles()) {
        auto group = std::make_shared<TSSectionGroup>();
        group->setDisplayName(listTitle);
        group->setShowInline(true);
        for (const auto& categoryTitle : fullSearch_->orderedCategoryTitlesForListTitle(listTitle)) {
            // A category with nothing to display is skipped before its heading is added, so no
            // heading stands alone.
            const auto objects = fullSearch_->objectsToDisplayForListTitle(listTitle, categoryTitle);
            if (objects.empty())
                continue;
            // The category's heading without the service's name that begins it.
            QString heading = categoryTitle;
            for (const auto& service : services) {
                const QString name = service->displayName();
                // With a service named "Photos", the category "Photos People" becomes "People":
                // six characters are cut and the space is trimmed. Services with an empty name
                // must be skipped, because any text starts with an empty string and the loop would
                // stop there without finding the real name.
                if (!name.isEmpty() && heading.startsWith(name, Qt::CaseInsensitive)) {
                    heading = heading.mid(name.size()).trimmed();
                    break;
                }
            }
            group->addSection(quickSearchRow(platform::Value::Dictionary {
                { "title", heading },
                { "type", kSubheaderType },
            }
                                                 .build()));
            group->addSectionDicts(platform::Value::Array(objects).build());
        }
        // A list whose categories were all empty gets no group, and so no title of its own.
        if (!group->sections().empty())
            list->addGroup(group);
    }
    fullSearchList_ = list;
    return list;
}

// Names the source of a picked row for the usage event. The first match wins, so a section present
// in both the client and the server results is reported as "QS". A section from none of the
// sources gives an empty string, which the logging then leaves out.
QString TSQuickSearchSectionPickerViewController::exitPathForSelectedSection(
    const std::shared_ptr<TSSection>& section)
{
    if (!section)
        return {};
    if (quickSearchContains(contentResults(), *section))
        return QStringLiteral("CS");
    if (quickSearchContains(clientResults_, *section))
        return QStringLiteral("QS");
    if (quickSearchContains(mediumResults_, *section))
        return QStringLiteral("MS");
    if (fullSearch_->searchList()->sectionWithIdentifier(section->identifier()))
        return QStringLiteral("FS");
    return {};
}

// Sorts out the rows that are not destinations before reporting a pick. Headings do nothing,
// expand rows and the "more results" row change the table and return, and what remains goes to the
// delegate.
void TSQuickSearchSectionPickerViewController::didSelectSection(const std::shared_ptr<TSSection>& section)
{
    if (!section || quickSearchRowType(*section) == kSubheaderType)
        return;
    if (quickSearchRowType(*section) == TSSectionSearchController::kExpandType && !shouldUseQuickSearch()) {
        simpleSearch_->expandCategoryWithTitle(
            section->sectionInfo().value(QStringLiteral("expandTitle")).toString());
        return;
    }
    if (quickSearchRowType(*section) == TSSectionSearchController::kExpandType) {
        fullSearch_->expandSection(section);
        // Expanding changes which objects the full search displays, so the cached groups are
        // dropped before the reload.
        fullSearchList_.reset();
        reloadResults();
        return;
    }
    if (section == moreSourcesSection_) {
        // The request is left as a flag because updateResultsTable starts the full search. The
        // next table update takes it and clears it.
        shouldBeginFullSectionSearchImmediately_ = true;
        reloadResults();
        return;
    }
    setSelectedSection(section);
    // Keeps this controller alive to the end of the method, even if the delegate lets go of it
    // while handling the pick.
    auto self = sharedFrom(this);
    // Logged before the delegate is told, because the delegate may take this view away.
    // viewWillDisappear then finds no event left and does not record the pick as a cancel.
    tryFinishLoggingCurrentSearchEventWithExitPath(exitPathForSelectedSection(section), section);
    if (auto delegate = this->delegate())
        delegate->sectionPickerDidPickSection(*this, section, searchString());
}

// Covers a return to the view with the old query still in place: its event ended when the view
// disappeared, so a new one begins. An event that is already open is kept.
void TSQuickSearchSectionPickerViewController::beginSearchEventIfNeeded()
{
    if (!searchEvent_)
        searchEvent_ = TSUsageFactoryV1::searchEventWithQuery(searchString());
}

void TSQuickSearchSectionPickerViewController::tryFinishLoggingCurrentSearchEventWithExitPath(
    const QString& exitPath, const std::shared_ptr<TSSection>& selectedSection)
{
    // Moving the event out first means it is finished at most once. A second call, such as the one
    // on disappearing after a pick, finds nothing and returns.
    auto event = std::move(searchEvent_);
    if (!event)
        return;
    if (!exitPath.isEmpty())
        event->setInteractionDataValue(platform::Value(exitPath), QStringLiteral("exitPath"));
    event->setInteractionDataValue(
        platform::Value(std::uint64_t(clientResults_.size())), QStringLiteral("QSresultsCount"));
    event->setInteractionDataValue(
        platform::Value(std::uint64_t(mediumResults_.size())), QStringLiteral("MSresultsCount"));
    // Identifiers of the article search are left out because they carry the typed text instead of
    // naming a section.
    if (selectedSection && !selectedSection->identifier().isEmpty()
        && !selectedSection->identifier().startsWith(kArticleSearchPrefix))
        event->setInteractionDataValue(
            platform::Value(selectedSection->identifier()), QStringLiteral("exitSectionIdentifier"));
    event->finish();
    // Without a logger the finished event is simply dropped.
    if (const auto logger = TSUsageLogger::sharedLoggerIfCreated())
        logger->tryAddUsageEvent(event);
}

void TSQuickSearchSectionPickerViewController::viewDidAppear(bool animated)
{
    TSSectionPickerViewController::viewDidAppear(animated);
    beginSearchEventIfNeeded();
}

void TSQuickSearchSectionPickerViewController::viewWillDisappear(bool animated)
{
    TSSectionPickerViewController::viewWillDisappear(animated);
    // This takes effect just when nothing was picked, since a pick has already used up the event.
    tryFinishLoggingCurrentSearchEventWithExitPath(QStringLiteral("cancel"), nullptr);
}

// Headings are refused at any time. The first row of a table section is otherwise exempt from the
// pause, while the rows below it wait until kSelectionPause has passed since the last pausing
// update.
bool TSQuickSearchSectionPickerViewController::shouldAllowSelectionForIndexPath(
    const platform::IndexPath& indexPath) const
{
    const auto section = sectionAtIndexPath(indexPath);
    if (section && quickSearchRowType(*section) == kSubheaderType)
        return false;
    if (indexPath.row() == 0)
        return true;
    return platform::Clock::current()->mediaTime() - disableSelectionStartTime_ >= kSelectionPause;
}

// Highlighting and selecting use the same test, so a row that would refuse the tap does not light
// up either.
bool TSQuickSearchSectionPickerViewController::shouldHighlightRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    return shouldAllowSelectionForIndexPath(indexPath);
}

platform::IndexPath TSQuickSearchSectionPickerViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    // The empty index path tells the table to select nothing.
    return shouldAllowSelectionForIndexPath(indexPath) ? indexPath : platform::IndexPath();
}

float TSQuickSearchSectionPickerViewController::heightForSection(
    const std::shared_ptr<TSSection>& section) const
{
    if (section && quickSearchRowType(*section) == kSubheaderType)
        return kQuickSearchSubheaderHeight;
    return TSSectionPickerViewController::heightForSection(section);
}

void TSQuickSearchSectionPickerViewController::configureSectionCell(
    platform::TableViewCell& cell, const std::shared_ptr<TSSection>& section)
{
    TSSectionPickerViewController::configureSectionCell(cell, section);
    // Heading rows are plain cells, so the cast fails for them and they are left alone.
    auto* row = dynamic_cast<TSSectionTableViewCell*>(&cell);
    if (!section || !row)
        return;
    // The search's own rows (the content search, more results, expand) are no sections to follow.
    const bool ownRow = quickSearchRowType(*section) == TSSectionSearchController::kExpandType
        || section->identifier() == kMoreSourcesIdentifier
        || std::find(contentResults_.begin(), contentResults_.end(), section) != contentResults_.end();
    if (ownRow) {
        row->setShowAddSectionButton(false);
        row->setNeedsLayout();
    }
}

// Headings have their own reuse identifier, so the table does not hand a plain heading cell to a
// section row or the other way round. The cell's creation and update both branch on it.
QString TSQuickSearchSectionPickerViewController::cellIdentifierForRowAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    const auto section = sectionAtIndexPath(indexPath);
    if (section && quickSearchRowType(*section) == kSubheaderType)
        return kSubheaderCellIdentifier;
    return TSSectionPickerViewController::cellIdentifierForRowAtIndexPath(indexPath);
}

// Only the fixed parts are made here. The text, fonts and frames are set in updateSubheaderCell,
// which finds the label and line again by their tags, so a reused cell needs no new views.
std::shared_ptr<platform::TableViewCell>
TSQuickSearchSectionPickerViewController::newTableViewCellWithIdentifier(const QString& identifier)
{
    if (identifier != kSubheaderCellIdentifier)
        return TSSectionPickerViewController::newTableViewCellWithIdentifier(identifier);
    // A plain row with one small heading (and, for the simple search, a hairline under it).
    auto cell = platform::TableViewCell::create(platform::TableViewCellStyle::Default, identifier);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(tableView() ? tableView()->backgroundColor() : TSColorPalette::pageColor());
    auto label = platform::Label::create();
    label->setTag(kSubheaderLabelTag);
    label->setBackgroundColor(platform::Color::clear());
    cell->contentView()->addSubview(label);
    if (!usingLegacySearch_) {
        auto line = platform::View::create();
        line->setTag(kSubheaderLineTag);
        line->setBackgroundColor(platform::Color::white(0.8f));
        cell->contentView()->addSubview(line);
    }
    return cell;
}

// The class chosen here also decides how updateSectionCell treats the row, because that method
// tests for TSSearchSectionTableViewCell.
std::shared_ptr<TSSectionTableViewCell> TSQuickSearchSectionPickerViewController::newSectionTableViewCell(
    const QString& identifier)
{
    if (usingLegacySearch_)
        return TSSectionPickerViewController::newSectionTableViewCell(identifier);
    return std::make_shared<TSSearchSectionTableViewCell>(identifier);
}

void TSQuickSearchSectionPickerViewController::updateCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    if (cell.reuseIdentifier() == kSubheaderCellIdentifier) {
        updateSubheaderCell(cell, sectionAtIndexPath(indexPath));
        return;
    }
    TSSectionPickerViewController::updateCell(cell, indexPath);
}

// Must set everything that varies, since the cell may come from another row. The legacy heading
// sits on the bottom edge: a label 15 high gets y = 24 - 15 = 9. The simple one is centred: a
// label 12 high gets y = (24 - 12) / 2 = 6.
void TSQuickSearchSectionPickerViewController::updateSubheaderCell(
    platform::TableViewCell& cell, const std::shared_ptr<TSSection>& section)
{
    auto* label = dynamic_cast<platform::Label*>(cell.contentView()->viewWithTag(kSubheaderLabelTag));
    if (!label)
        return;
    label->setText(section ? ts_uppercaseString(section->displayName()) : QString());
    // A reused row's label fits the new text from nothing, not within the last one's width.
    label->setFrame(platform::Rect());
    const float width = tableView() ? tableView()->bounds().size.width : cell.bounds().size.width;
    if (usingLegacySearch_) {
        label->setFont(defaultFontOfSize(12, 2));
        label->setTextColor(platform::Color::white(0.608f));
        label->sizeToFit();
        const platform::Size size = label->frame().size;
        label->setFrame(platform::Rect(
            kSubheaderLeftMargin, kQuickSearchSubheaderHeight - size.height, size.width, size.height));
        return;
    }
    label->setFont(defaultFontOfSize(10, 1));
    label->setTextColor(platform::Color::white(0.4f));
    label->sizeToFit();
    const platform::Size size = label->frame().size;
    label->setFrame(platform::Rect(kSimpleSubheaderMargin,
        TSRoundToPixelGrid((kQuickSearchSubheaderHeight - size.height) / 2), size.width, size.height));
    // The hairline fills the last half point of the row, at y = 23.5. In a table 320 wide it is
    // 320 - 28 = 292 long, and the maximum with 0 keeps the length from going negative in a table
    // narrower than both margins.
    if (auto* line = cell.contentView()->viewWithTag(kSubheaderLineTag))
        line->setFrame(platform::Rect(kSimpleSubheaderMargin, kQuickSearchSubheaderHeight - 0.5f,
            std::max(0.0f, width - 2 * kSimpleSubheaderMargin), 0.5f));
}

void TSQuickSearchSectionPickerViewController::updateSectionCell(platform::TableViewCell& cell,
    const std::shared_ptr<TSSection>& section, const platform::IndexPath& indexPath)
{
    TSSectionPickerViewController::updateSectionCell(cell, section, indexPath);
    auto* row = dynamic_cast<TSSectionTableViewCell*>(&cell);
    if (!row || !section)
        return;
    // The more specific cell is tested first. It is a kind of TSSectionTableViewCell, so the
    // general branch would accept it as well.
    if (auto* found = dynamic_cast<TSSearchSectionTableViewCell*>(row)) {
        // The simple search's rows: a people search names each profile's service after its title, a
        // topic search draws pictures square.
        found->setServiceImageTrailsTitle(simpleSearchMode_ == 2);
        found->setShowServiceImage(simpleSearchMode_ == 2);
        found->setDisableRoundAvatars(simpleSearchMode_ == 1);
    } else {
        row->setShowSectionType(section->isMagazine() || section->isProfile());
        // Rows above the full search's first group show their service's image. The groups of the
        // full search go without, as their header can carry the service's icon. With a first index
        // of 1, rows in section 0 have the image and those in section 1 do not.
        row->setShowServiceImage(indexPath.section() < fullSearchResultFirstGroupIndex_);
    }
    row->setNeedsLayout();
}

// Builds the legacy search's own header for titled groups and leaves the rest to the base class,
// including the first group of quick results, which has no title.
std::shared_ptr<platform::View> TSQuickSearchSectionPickerViewController::viewForHeaderInSection(
    platform::TableView& tableView, std::int32_t section)
{
    // The test for a negative section must come before the cast to an unsigned type, which would
    // turn -1 into a huge index.
    const auto& titles = groupTitles();
    if (!usingLegacySearch_ || section < 0 || std::size_t(section) >= titles.size()
        || titles[std::size_t(section)].isEmpty())
        return TSSectionPickerViewController::viewForHeaderInSection(tableView, section);
    // A group of the full search keeps its own title, with the icon of the service it names.
    const QString title = titles[std::size_t(section)];
    auto header
        = std::dynamic_pointer_cast<TSSectionPickerSectionHeaderView>(sectionGroupHeaderViewWithTitle(title));
    if (!header)
        return nullptr;
    // In the tab interface with no query the titles are small grey capitals of size 12. Otherwise
    // they keep their case, at size 14 on a phone and 16 elsewhere.
    const bool tabsWithoutQuery
        = TSPreferences::sharedInstance()->interfaceType() == 2 && searchString().isEmpty();
    auto* label = header->titleLabel();
    label->setText(tabsWithoutQuery ? ts_uppercaseString(title) : title);
    label->setTextColor(
        tabsWithoutQuery ? TSColorPalette::secondaryTextColor() : TSColorPalette::textColor());
    label->setFont(defaultFontOfSize(tabsWithoutQuery ? 12 : (TSIsPhoneIdiom() ? 14 : 16), 2));
    // The title "rss" matches no service by display name here, but is mapped to a service
    // identifier instead. Other titles leave serviceName empty, which makes the loop compare
    // display names without regard to case.
    const QString serviceName = title.compare(QLatin1String("rss"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("googlereader")
        : QString();
    for (const auto& service : TSServiceManager::defaultManager()->allServices())
        if (service
            && (serviceName.isEmpty() ? service->displayName().compare(title, Qt::CaseInsensitive) == 0
                                      : service->identifier() == serviceName)) {
            // The first matching service supplies the icon. If none matches, the header is
            // returned with just its title.
            header->setIconImage(service->serviceIconForSize(16));
            break;
        }
    return header;
}

bool TSQuickSearchSectionPickerViewController::shouldShowSeparatorLineForCell(
    const platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    if (!usingLegacySearch_)
        return false;
    const auto table = tableView();
    // The last row of a table section has no line under it: in a section of 5 rows, row 4 gives 4
    // + 1 >= 5. The comparison also covers an index past the end.
    if (table && indexPath.row() + 1 >= table->numberOfRowsInSection(indexPath.section()))
        return false;
    return TSSectionPickerViewController::shouldShowSeparatorLineForCell(cell, indexPath);
}
