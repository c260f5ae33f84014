/*
 * Turns text typed elsewhere into a list of sections to pick from, and tells a weakly held
 * delegate which one was taken or that the person cancelled. Text shorter than the minimum shows
 * the owner's default list with the hidden sections left out. Longer text goes to a quick search
 * engine, whose answers come back through the delegate callback, pass the filter and replace the
 * list. The engine is made once and needs the picker to be owned by a shared_ptr already, so
 * settings are kept in fields here and copied to the engine when it is made or when they change
 * later.
 */
#include "guide/TSMentionSectionPickerViewController.h"

#include "foundation/ImageUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "guide/TSSectionTableViewCell.h"
#include "model/TSAuthor.h"
#include "model/TSItem.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace {

constexpr platform::ControlAction kMentionCancelTapped { "cancelButtonTapped:" };
constexpr float kTopGradientHeight = 6;

// Two nulls count as the same section, a null and a real one do not; otherwise isEqual decides, so
// separate objects for one section can match.
bool mentionSameSection(const std::shared_ptr<TSSection>& a, const std::shared_ptr<TSSection>& b)
{
    return a == b || (a && b && a->isEqual(*b));
}

// Order and length both count: {a, b} differs from {b, a} and from {a}. The four-iterator form of
// std::equal handles unequal lengths without reading past the shorter list.
bool mentionSameSections(
    const std::vector<std::shared_ptr<TSSection>>& a, const std::vector<std::shared_ptr<TSSection>>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), mentionSameSection);
}

} // namespace

std::shared_ptr<TSMentionSectionPickerViewController> TSMentionSectionPickerViewController::create()
{
    // The engine is set up after make_shared because its delegate comes from sharedFrom(this),
    // which has no owner to share while the constructor runs.
    auto picker = std::make_shared<TSMentionSectionPickerViewController>();
    picker->quickSearchController();
    return picker;
}

TSMentionSectionPickerViewController::TSMentionSectionPickerViewController()
{
    handle(kMentionCancelTapped, [this](platform::Control*) { cancelButtonTapped(); });
}

TSMentionSectionPickerViewController::~TSMentionSectionPickerViewController() = default;

// Makes the engine on first use and hands it everything set so far. Setters that ran earlier
// stored their values in fields, so their order relative to this call does not matter.
const std::shared_ptr<TSQuickSearchController>& TSMentionSectionPickerViewController::quickSearchController()
{
    if (!quickSearch_) {
        quickSearch_ = TSQuickSearchController::create();
        quickSearch_->setDelegate(std::static_pointer_cast<TSQuickSearchControllerDelegate>(
            std::static_pointer_cast<TSMentionSectionPickerViewController>(sharedFrom(this))));
        quickSearch_->setSubstringMatchingAllowed(substringMatchingAllowed_);
        quickSearch_->setServerSearchEnabled(serverSearchEnabled_);
        quickSearch_->setFilters({ QStringLiteral("mention") });
        // The delay is read from the user defaults once, when the engine is made; a later change
        // of the default does not reach this engine.
        quickSearch_->setDelayInterval(
            platform::UserDefaults::standard()->doubleForKey(kMentionSearchDelayIntervalKey));
        quickSearch_->setOverrideLocalSections(localCandidates());
    }
    return quickSearch_;
}

void TSMentionSectionPickerViewController::setServerSearchEnabled(bool enabled)
{
    serverSearchEnabled_ = enabled;
    if (quickSearch_)
        quickSearch_->setServerSearchEnabled(enabled);
}

void TSMentionSectionPickerViewController::setSubstringMatchingAllowed(bool allowed)
{
    if (allowed == substringMatchingAllowed_)
        return;
    substringMatchingAllowed_ = allowed;
    if (quickSearch_)
        quickSearch_->setSubstringMatchingAllowed(allowed);
}

void TSMentionSectionPickerViewController::setOverrideLocalSections(const Sections& sections)
{
    // The flag tells an empty override from none. A first call with an empty list still gets
    // through, and from then on localCandidates() returns that empty list instead of the
    // commenters.
    if (hasOverrideLocalSections_ && mentionSameSections(sections, overrideLocalSections_))
        return;
    overrideLocalSections_ = sections;
    hasOverrideLocalSections_ = true;
    candidatesChanged();
}

void TSMentionSectionPickerViewController::setRootCommentaryItem(const std::shared_ptr<TSItem>& item)
{
    // Compared by pointer: setting the same item again does not read its comments anew.
    if (item == rootCommentaryItem_)
        return;
    rootCommentaryItem_ = item;
    candidatesChanged();
}

void TSMentionSectionPickerViewController::candidatesChanged()
{
    // With no engine yet there is nothing to tell, since quickSearchController() reads
    // localCandidates() itself when it makes one.
    if (quickSearch_)
        quickSearch_->setOverrideLocalSections(localCandidates());
}

// An override wins outright over the commenters; the two are not merged. With neither an override
// nor a root item the result is empty.
TSMentionSectionPickerViewController::Sections TSMentionSectionPickerViewController::localCandidates() const
{
    if (hasOverrideLocalSections_)
        return overrideLocalSections_;
    Sections candidates;
    if (!rootCommentaryItem_)
        return candidates;
    // The people who commented; the engine keeps one result per identifier.
    for (const auto& comment : rootCommentaryItem_->comments()) {
        const auto author = comment ? comment->author() : nullptr;
        // A comment without an author, or whose author has no identifier, gives no candidate, as
        // the section is built from that identifier.
        if (!author || author->identifier().isEmpty())
            continue;
        auto section = TSSection::sectionWithIdentifier(author->identifier());
        section->setDisplayName(comment->authorDisplayName());
        // Without a username the summary stays unset, so the row does not show a bare "@".
        if (!author->username().isEmpty())
            section->setSummary(QStringLiteral("@") + author->username());
        section->setSectionImage(comment->authorImage());
        section->setAuthor(author);
        section->setServiceName(QStringLiteral("tessary"));
        section->setFeedType(QStringLiteral("profile"));
        candidates.push_back(std::move(section));
    }
    return candidates;
}

void TSMentionSectionPickerViewController::setSectionsToHide(const Sections& sections)
{
    if (mentionSameSections(sections, sectionsToHide_))
        return;
    sectionsToHide_ = sections;
    // The filtered copy was built with the former hidden sections and has to go before the default
    // list is shown again. Search results already on screen are left as they are; the new list
    // applies to the next ones through passesFilter().
    cachedFilteredEmptyList_.reset();
    if (std::uint32_t(currentText_.size()) < minimumCharacterCount_)
        showDefaultList();
}

void TSMentionSectionPickerViewController::setSectionGroupListToShowWhenEmpty(
    const std::shared_ptr<TSSectionGroupList>& list)
{
    if (list == emptyList_)
        return;
    emptyList_ = list;
    cachedFilteredEmptyList_.reset();
    // Redraws only when the default list is what the current text calls for. With a minimum of 2,
    // "a" has size 1 and redraws, while "an" leaves the search results in place.
    if (std::uint32_t(currentText_.size()) < minimumCharacterCount_)
        showDefaultList();
}

bool TSMentionSectionPickerViewController::isHidden(const SectionPtr& section) const
{
    return std::any_of(sectionsToHide_.begin(), sectionsToHide_.end(),
        [&](const SectionPtr& hidden) { return mentionSameSection(hidden, section); });
}

// Applied to search results. The default list is checked against the hidden sections alone, so
// resultsFilter_ does not narrow it.
bool TSMentionSectionPickerViewController::passesFilter(const SectionPtr& section) const
{
    if (!section || isHidden(section))
        return false;
    switch (resultsFilter_) {
    case ResultsFilterAll:
        return true;
    case ResultsFilterTessaryProfiles:
        return section->isTessaryProfile();
    case ResultsFilterMagazines:
        return section->isMagazine();
    // The filter is stored as a plain integer, so a value outside the enum can arrive here; it
    // lets nothing through.
    default:
        return false;
    }
}

const std::shared_ptr<TSSectionGroupList>&
TSMentionSectionPickerViewController::filteredSectionGroupListToShowWhenEmpty()
{
    // Returns the cached copy, or null when the owner gave no list. Both setters that affect the
    // copy reset it, and the next call builds it again.
    if (cachedFilteredEmptyList_ || !emptyList_)
        return cachedFilteredEmptyList_;
    auto filtered = std::make_shared<TSSectionGroupList>();
    for (const auto& group : emptyList_->groups()) {
        // Sections are left out of a fresh group so that the owner's own groups stay untouched.
        // The section objects themselves are shared, and a group whose sections are all hidden
        // stays in the list, empty.
        auto copy = std::make_shared<TSSectionGroup>();
        copy->setDisplayName(group->displayName());
        for (const auto& section : group->sections())
            if (!isHidden(section))
                copy->addSection(section);
        filtered->addGroup(copy);
    }
    cachedFilteredEmptyList_ = std::move(filtered);
    return cachedFilteredEmptyList_;
}

void TSMentionSectionPickerViewController::showDefaultList()
{
    setSectionList(filteredSectionGroupListToShowWhenEmpty(), true);
}

void TSMentionSectionPickerViewController::didUpdateWithText(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    currentText_ = text;
    // With the default minimum of 2, "" and "a" end the search and bring back the default list,
    // while "an" goes on to the engine. A minimum of 0 makes even empty text search, as 0 is not
    // less than 0.
    if (std::uint32_t(text.size()) < minimumCharacterCount_) {
        quickSearchController()->clearSearchString();
        setAdditionalProgressCellShowsSpinny(false);
        setAdditionalProgressCellText(QString());
        showDefaultList();
        return;
    }
    quickSearchController()->tryFetchResultsWithString(text, kResultLimit, kResultLimit);
    reloadData();
    // New text means a new list, so it starts from the top instead of at the old scroll position.
    if (const auto table = tableView())
        table->setContentOffset(platform::Point(0, 0), false);
    // The progress row belongs to the service search; a purely local one shows none. A row already
    // spinning from the previous letter is left alone.
    if (serverSearchEnabled_ && !additionalProgressCellShowsSpinny()) {
        setAdditionalProgressCellShowsSpinny(true);
        setAdditionalProgressCellText(TSLocString(QStringLiteral("SEARCHING")));
    }
}

void TSMentionSectionPickerViewController::quickSearchControllerDidFetchSections(
    TSQuickSearchController& controller, const Sections& clientSections, const Sections& serverSections)
{
    auto group = std::make_shared<TSSectionGroup>();
    // Local matches go in before those of the service, and pickFirstSectionAndFinish() relies on
    // that order. Local {a, b} with b hidden and service {c} give one group {a, c}.
    for (const auto* list : { &clientSections, &serverSections })
        for (const auto& section : *list)
            if (passesFilter(section))
                group->addSection(section);
    const bool found = !group->sections().empty();
    auto results = std::make_shared<TSSectionGroupList>();
    results->addGroup(group);
    setSectionList(results, true);
    // While the engine is still searching, the partial list is shown and the progress row stays.
    // Once it is done the row stops spinning and goes blank if something was found; otherwise it
    // carries the owner's title, or the standard text when that is empty.
    if (!controller.isSearching()) {
        setAdditionalProgressCellShowsSpinny(false);
        setAdditionalProgressCellText(found          ? QString()
                : !overrideNoResultsTitle_.isEmpty() ? overrideNoResultsTitle_
                                                     : TSLocString(QStringLiteral("NO_RESULTS_FOUND")));
    }
}

bool TSMentionSectionPickerViewController::pickFirstSectionAndFinish()
{
    // Takes from whatever list is showing, so with too little typed it picks from the default
    // list. No list at all counts as an empty one.
    const auto list = sectionList();
    const auto sections = list ? list->allSections() : Sections();
    if (sections.empty())
        return false;
    reportPick(sections.front());
    return true;
}

void TSMentionSectionPickerViewController::didSelectSection(const SectionPtr& section)
{
    if (section)
        reportPick(section);
}

void TSMentionSectionPickerViewController::reportPick(const SectionPtr& section)
{
    // Holds the picker for the length of the call, as the delegate may drop its last reference to
    // it in the callback.
    auto self = sharedFrom(this);
    if (const auto delegate = mentionDelegate_.lock())
        delegate->mentionSectionPickerDidFinishWithSection(*this, section);
}

void TSMentionSectionPickerViewController::uncacheCellsReloadDataAndRedoSearch()
{
    reloadData();
    // Read before the engine is cleared below. Text under the minimum was not passed to the
    // engine, so an empty string there falls back to currentText_, and "a" leads to the default
    // list again.
    const QString text = quickSearch_ ? quickSearch_->searchString() : currentText_;
    quickSearchController()->clearSearchString();
    didUpdateWithText(text.isEmpty() ? currentText_ : text);
}

// Tells the delegate and nothing more; taking the picker off the screen is up to the owner. The
// extra reference serves as in reportPick().
void TSMentionSectionPickerViewController::cancelButtonTapped()
{
    auto self = sharedFrom(this);
    if (const auto delegate = mentionDelegate_.lock())
        delegate->mentionSectionPickerDidCancel(*this);
}

void TSMentionSectionPickerViewController::viewDidLoad()
{
    TSSectionPickerViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("MENTION_VIEW_TITLE")));
    auto cancel = platform::BarButtonItem::withTitle(
        TSLocString(QStringLiteral("CANCEL_BUTTON")), platform::BarButtonItemStyle::Bordered);
    cancel->setAction(kMentionCancelTapped);
    navigationItem()->setLeftBarButtonItem(cancel);
    if (const auto table = tableView())
        table->setBackgroundColor(TSColorPalette::pageColor());
    updateTopGradient();
}

// May be called before the view exists; the flag is kept and viewDidLoad() applies it.
void TSMentionSectionPickerViewController::setShowTopGradient(bool show)
{
    showTopGradient_ = show;
    if (isViewLoaded())
        updateTopGradient();
}

void TSMentionSectionPickerViewController::updateTopGradient()
{
    // The strip is made the first time it is wanted and afterwards just hidden or shown.
    if (showTopGradient_ && !topGradient_) {
        // The shadow picture repeated across the top edge, above the rows.
        auto picture = ts_imageNamed(QStringLiteral("flip-sheet-top-shadow.png"));
        if (picture)
            picture = picture->resizable(platform::EdgeInsets(), platform::Image::ResizingMode::Tile);
        topGradient_ = platform::ImageView::createWithImage(picture);
        topGradient_->setFrame(platform::Rect(0, 0, view()->bounds().width(), kTopGradientHeight));
        topGradient_->setAutoresizingMask(platform::AutoresizingFlexibleWidth);
        // The strip lies over the first row and must let touches through to it.
        topGradient_->setUserInteractionEnabled(false);
        view()->addSubview(topGradient_);
    }
    if (topGradient_)
        topGradient_->setHidden(!showTopGradient_);
}

bool TSMentionSectionPickerViewController::shouldShowSectionTypeForSection(const SectionPtr& section) const
{
    return canShowSectionTypes_ && section && (section->isMagazine() || section->isTessaryProfile());
}

void TSMentionSectionPickerViewController::willDisplayCell(
    platform::TableView& tableView, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    TSSectionPickerViewController::willDisplayCell(tableView, cell, indexPath);
    auto* row = dynamic_cast<TSSectionTableViewCell*>(&cell);
    // Cells of another kind have no badge or service picture to set.
    if (!row)
        return;
    row->setShowServiceImage(true);
    // Set to false as well as true, so a reused row does not keep the badge of the section it
    // showed before.
    row->setShowSectionType(shouldShowSectionTypeForSection(sectionAtIndexPath(indexPath)));
    row->setNeedsLayout();
}
