/*
 * Runs a text search on the server and turns the streamed answer into titled, ordered groups for
 * display. Setting the text clears the old state, and a separate call starts the request. Batches
 * then arrive in didParseObjectsFromStream, which appends them to serverResults_ and refreshes the
 * ordered titles at once, by timer or at the end of the stream. The display methods filter
 * serverResults_ by those titles on demand, and searchList() caches the finished tree, so code
 * that changes what it shows has to drop cachedSearchList_. request_ marks the one current
 * request, and objects from any other are ignored.
 */
#include "guide/TSSectionSearchController.h"

#include "foundation/TSPreferences.h"
#include "foundation/TSStringManager.h"
#include "model/TSSection.h"
#include "model/TSSectionGroup.h"
#include "model/TSSectionGroupList.h"
#include "net/TSHTTPRequest.h"

#include "platform/base/Clock.h"
#include "platform/base/Format.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"

#include <algorithm>

namespace {

// Ids and titles may come as strings or as numbers, so 42 and "42" compare equal once read through
// here. A value that is neither gives a null string, which expandSectionDictionary tests for.
QString sectionSearchString(const platform::Value& value)
{
    if (value.isString())
        return value.toString();
    const QString number = value.numberString();
    return number.isNull() ? QString() : number;
}

// Higher weight first; equal weights keep their order.
void sectionSearchSortByWeight(std::vector<platform::Value>& results, const QString& weightKey)
{
    std::stable_sort(results.begin(), results.end(), [&](const platform::Value& a, const platform::Value& b) {
        return a[weightKey].toDouble() > b[weightKey].toDouble();
    });
}

} // namespace

// tryBeginSearchOnServer takes shared and weak pointers to this object, so it has to be owned by a
// shared_ptr.
std::shared_ptr<TSSectionSearchController> TSSectionSearchController::create()
{
    return std::make_shared<TSSectionSearchController>(Key());
}

TSSectionSearchController::TSSectionSearchController(Key)
{
}

TSSectionSearchController::~TSSectionSearchController()
{
    // The blocks and the delegate are taken off before cancel(), so that cancelling cannot call
    // back into an object being destroyed.
    if (request_) {
        request_->setDelegate({});
        request_->setDidFinishBlock({});
        request_->setDidFailBlock({});
        request_->cancel();
    }
}

// Starts no request itself: tryBeginSearchOnServer has to follow. Text of blanks alone becomes
// empty, and no search begins for it.
void TSSectionSearchController::setSearchString(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    searchString_ = text.trimmed();
    clearServerSearchResults();
}

void TSSectionSearchController::setShouldCollapseSearchResults(bool collapse)
{
    if (shouldCollapse_ == collapse)
        return;
    shouldCollapse_ = collapse;
    // The cached groups contain the shortened rows, so they are rebuilt. The ordered titles don't
    // depend on collapsing and stay.
    cachedSearchList_.reset();
}

// Replaces the earlier set. The identifiers are checked as results arrive, so results already
// stored are not filtered again.
void TSSectionSearchController::setHiddenSections(std::vector<std::shared_ptr<TSSection>> sections)
{
    hiddenIdentifiers_.clear();
    for (const auto& section : sections)
        if (section)
            hiddenIdentifiers_ << section->identifier();
}

void TSSectionSearchController::setSelectedCategoryListTitle(const QString& title)
{
    if (title == selectedCategoryListTitle_)
        return;
    // While a list is selected its categories are only appended to, so rows don't move under the
    // reader. Once it is left, its order can be rebuilt by weight, low-priority titles included.
    // An empty old title does nothing.
    const QString old = std::exchange(selectedCategoryListTitle_, title);
    // The list no longer looked at is sorted again in full.
    updateCategoryGroupTitlesForListTitle(old, true, true);
}

// --- Requests ------------------------------------------------------------------------------------------

void TSSectionSearchController::tryBeginSearchOnServer()
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldShowSearchResults())
        return;
    // At most one request is current; a search still running is dropped before the new one is
    // built.
    cancelSearchOnServer();
    QString categoryContext;
    // The parent's category id narrows the search, with its service name as the fallback. If both
    // are empty the parameter is left out.
    if (parentSection_) {
        categoryContext
            = sectionSearchString(parentSection_->sectionInfo().value(QStringLiteral("categoryid")));
        if (categoryContext.isEmpty())
            categoryContext = parentSection_->serviceName();
    }
    platform::Value::Dictionary parameters { { "q", searchString_ } };
    if (!categoryContext.isEmpty())
        parameters.set(QStringLiteral("categoryContext"), categoryContext);
    // Filters "a" and "b" are sent as "a,b".
    if (!filters_.isEmpty())
        parameters.set(QStringLiteral("categories"), filters_.join(QLatin1Char(',')));
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(kMethodName), std::move(parameters).build());
    request->setUsingObjectStream(true);
    // The controller owns the request and the request holds the blocks, so a strong pointer in
    // them would keep both alive in a cycle.
    const auto weak = weakFrom(this);
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer&) {
        if (auto self = weak.lock()) {
            // State is settled before the delegate hears of it: by then isSearching() is false and
            // the titles include the low-priority ones.
            self->updateResultsAndResetSearchRequest();
            if (auto delegate = self->delegate())
                delegate->searchControllerDidUpdateSearchResults(*self, true);
        }
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& failed) {
        if (auto self = weak.lock()) {
            self->updateResultsAndResetSearchRequest();
            if (auto delegate = self->delegate())
                delegate->searchControllerDidFailWithError(*self, failed->error());
        }
    });
    request->setDelegate(std::static_pointer_cast<TSJSONRequestDelegate>(sharedFrom(this)));
    // Stored before begin(), because didParseObjectsFromStream ignores objects from a request that
    // is not request_.
    request_ = request;
    request->begin();
    if (auto delegate = this->delegate())
        delegate->searchControllerDidBeginSearchForText(*this, searchString_);
}

void TSSectionSearchController::cancelSearchOnServer()
{
    if (!request_)
        return;
    // A cancelled request reports nothing: it no longer reaches us.
    const auto request = std::exchange(request_, nullptr);
    request->setDelegate({});
    request->setDidFinishBlock({});
    request->setDidFailBlock({});
    request->cancel();
}

// Returns to the state before a search, so serverResults() is invalid again and expanded
// categories are forgotten. The text, the filters, the hidden sections and the selected list title
// are kept.
void TSSectionSearchController::clearServerSearchResults()
{
    hasResults_ = false;
    serverResults_.clear();
    expandedCategoryTitlesForListTitles_.clear();
    expandedCategoryTitles_.clear();
    orderedListTitles_.clear();
    orderedCategoryTitles_.clear();
    cachedSearchList_.reset();
    cancelSearchOnServer();
    batchUpdate_.reset();
}

void TSSectionSearchController::didParseObjectsFromStream(
    const std::shared_ptr<TSJSONRequest>& request, const platform::Value& objects, bool endOfStream)
{
    TS_ASSERT_MAIN_THREAD();
    // A batch from a request that was cancelled or replaced must not mix with the current results.
    if (request != request_)
        return;
    const double now = platform::Clock::current()->mediaTime();
    hasResults_ = true;
    // The batch window opens with the first arrival, not when the request was sent, so a slow
    // server doesn't use it up.
    if (serverResults_.empty())
        batchStart_ = now;
    std::vector<platform::Value> working;
    for (const auto& object : objects.elements()) {
        if (!object.isDictionary())
            continue;
        // An entry with a list title but no category stands for the list itself. It is kept when
        // category lists are in use, where it supplies a title and weight to orderedTitlesToAdd.
        if (object.contains(QStringLiteral("categoryList")) && !object.contains(QStringLiteral("category"))) {
            if (useCategoryList_)
                serverResults_.push_back(object);
            continue;
        }
        if (isHidden(object))
            continue;
        working.push_back(object);
    }
    // Sorting covers this batch alone, and earlier results keep their places. Weights 5 and 9
    // followed by a batch with 7 are stored as 9, 5, 7.
    sectionSearchSortByWeight(working, QStringLiteral("weight"));
    serverResults_.insert(serverResults_.end(), working.begin(), working.end());
    // The new results may belong to categories already listed, so searchList() must show them even
    // before the titles are refreshed.
    if (!working.empty())
        cachedSearchList_.reset();

    // The delegate is not called here; the request's finish block reports the end of the search.
    if (endOfStream) {
        updateCategoryListTitlesIncludingLowPriority(true);
        batchStart_ = now;
        return;
    }
    const double elapsed = now - batchStart_;
    // With a window of 0.5 s, objects 0.2 s after batchStart_ set a timer for the remaining 0.3 s,
    // and further ones before it fires add no second timer. Objects arriving 0.9 s after
    // batchStart_ are reported at once and open a new window.
    if (elapsed > initialBatchDuration_) {
        updateCategoryListTitlesIncludingLowPriority(false);
        batchStart_ = now;
        if (auto delegate = this->delegate())
            delegate->searchControllerDidUpdateSearchResults(*this, false);
    } else if (!batchUpdate_ || !batchUpdate_->isValid()) {
        // One update when the window closes gathers everything that came in it.
        batchUpdate_ = platform::RunLoop::main().scheduleTimer(
            initialBatchDuration_ - elapsed, false, [weak = weakFrom(this)] {
                if (auto self = weak.lock())
                    self->updateOrderedGroupTitlesForIncrementalResults();
            });
    }
}

bool TSSectionSearchController::isHidden(const platform::Value& result) const
{
    if (hiddenIdentifiers_.isEmpty())
        return false;
    // A result without an id cannot be matched and so is not hidden here; shouldShowResult leaves
    // it out of the display.
    const QString identifier = sectionSearchString(result[QStringLiteral("remoteid")]);
    return !identifier.isEmpty() && hiddenIdentifiers_.contains(identifier);
}

void TSSectionSearchController::updateOrderedGroupTitlesForIncrementalResults()
{
    updateCategoryListTitlesIncludingLowPriority(false);
    if (auto delegate = this->delegate())
        delegate->searchControllerDidUpdateSearchResults(*this, false);
}

// Shared by success and failure. Setting hasResults_ makes serverResults() an empty array rather
// than invalid when nothing came. Cancelling the ended request clears request_ and detaches its
// blocks.
void TSSectionSearchController::updateResultsAndResetSearchRequest()
{
    hasResults_ = true;
    cancelSearchOnServer();
    updateCategoryListTitlesIncludingLowPriority(true);
}

// --- Titles --------------------------------------------------------------------------------------------

QStringList TSSectionSearchController::orderedTitlesToAdd(const std::vector<platform::Value>& results,
    const QStringList& known, const QString& titleKey, const QString& weightKey, bool includingLowPriority)
{
    // The first result with a new title represents it, and its weight alone places the title. For
    // A with weight 1, B with 3 and a later A with 9, the order is B, A.
    std::vector<platform::Value> representatives;
    QStringList seen;
    for (const auto& result : results) {
        // A title found only on low-priority results stays out until a call that includes them, as
        // at the end of the stream.
        if (!includingLowPriority && result[QStringLiteral("lowPriority")].toBool())
            continue;
        const QString title = sectionSearchString(result[titleKey]);
        if (title.isEmpty() || known.contains(title) || seen.contains(title))
            continue;
        seen << title;
        representatives.push_back(result);
    }
    sectionSearchSortByWeight(representatives, weightKey);
    QStringList titles;
    for (const auto& result : representatives)
        titles << sectionSearchString(result[titleKey]);
    return titles;
}

void TSSectionSearchController::updateCategoryListTitlesIncludingLowPriority(bool includingLowPriority)
{
    // This refresh covers everything a pending timer would have gathered.
    batchUpdate_.reset();
    // List titles are only appended: a new one goes after those known, even if it weighs more.
    // Weight orders just the titles added together.
    orderedListTitles_ << orderedTitlesToAdd(serverResults_, orderedListTitles_,
        QStringLiteral("categoryList"), QStringLiteral("categoryListWeight"), includingLowPriority);
    for (const auto& listTitle : orderedListTitles_)
        updateCategoryGroupTitlesForListTitle(
            listTitle, includingLowPriority, listTitle != selectedCategoryListTitle_);
    cachedSearchList_.reset();
}

void TSSectionSearchController::updateCategoryGroupTitlesForListTitle(
    const QString& listTitle, bool includingLowPriority, bool reorderAll)
{
    if (listTitle.isEmpty())
        return;
    auto& titles = orderedCategoryTitles_[listTitle];
    const auto results = objectsToDisplayForListTitle(listTitle);
    // A full rebuild passes no known titles, so every category is placed again by weight.
    // Otherwise the known ones keep their positions and new ones follow.
    if (reorderAll)
        titles = orderedTitlesToAdd(results, {}, QStringLiteral("categoryTitle"),
            QStringLiteral("categoryWeight"), includingLowPriority);
    else
        titles << orderedTitlesToAdd(results, titles, QStringLiteral("categoryTitle"),
            QStringLiteral("categoryWeight"), includingLowPriority);
}

// --- Results -------------------------------------------------------------------------------------------

platform::Value TSSectionSearchController::serverResults() const
{
    // Lets callers tell "nothing has arrived yet" from "the answer was empty".
    if (!hasResults_)
        return {};
    return platform::Value::Array(serverResults_).build();
}

bool TSSectionSearchController::shouldShowResult(const platform::Value& result)
{
    return !sectionSearchString(result[QStringLiteral("remoteid")]).isEmpty();
}

std::vector<platform::Value> TSSectionSearchController::objectsToDisplayForListTitle(
    const QString& listTitle) const
{
    const bool showWeights = TSPreferences::sharedInstance()->shouldShowSearchWeights();
    std::vector<platform::Value> objects;
    for (const auto& result : serverResults_) {
        if (!shouldShowResult(result)
            || sectionSearchString(result[QStringLiteral("categoryList")]) != listTitle)
            continue;
        if (showWeights) {
            // The weight goes into the title of a copy, so the stored result keeps its own title
            // and repeated calls don't add the weight twice.
            platform::Value::Dictionary copy(result);
            copy.set(QStringLiteral("title"),
                result[QStringLiteral("title")].toString()
                    + QStringLiteral(" (%1)").arg(result[QStringLiteral("weight")].toInt64()));
            objects.push_back(std::move(copy).build());
        } else {
            objects.push_back(result);
        }
    }
    return objects;
}

QStringList TSSectionSearchController::expandedTitlesForList(const QString& listTitle) const
{
    // With category lists, expansion is remembered per list, so a category title found in two
    // lists can be open in one and collapsed in the other.
    return useCategoryList_ ? expandedCategoryTitlesForListTitles_.value(listTitle) : expandedCategoryTitles_;
}

std::vector<platform::Value> TSSectionSearchController::objectsToDisplayForListTitle(
    const QString& listTitle, const QString& categoryTitle) const
{
    std::vector<platform::Value> objects;
    for (auto& result : objectsToDisplayForListTitle(listTitle))
        if (sectionSearchString(result[QStringLiteral("categoryTitle")]) == categoryTitle)
            objects.push_back(std::move(result));
    // Five results become three and a row announcing 2 more; four are shown in full. The threshold
    // exceeds the collapsed count, so the subtraction cannot go below zero.
    if (shouldCollapse_ && objects.size() >= kCollapseThreshold
        && !expandedTitlesForList(listTitle).contains(categoryTitle)) {
        // Counted before the resize, which discards the results concerned.
        const auto hidden = static_cast<std::int64_t>(objects.size() - kCollapsedResultCount);
        objects.resize(kCollapsedResultCount);
        objects.push_back(platform::Value::Dictionary {
            { "title",
                platform::format(TSLocString(QStringLiteral("SHOW_N_MORE_RESULTS_FORMAT")), { hidden }) },
            { "expandTitle", categoryTitle },
            { "type", kExpandType },
            { "drawerIconFilename", "icon-search-quickmore.png" },
        }
                              .build());
    }
    return objects;
}

QString TSSectionSearchController::titleForCategory(
    const QString& categoryTitle, const platform::Value& firstResult) const
{
    if (!TSPreferences::sharedInstance()->shouldShowSearchWeights())
        return categoryTitle;
    return categoryTitle
        + QStringLiteral(" (%1)").arg(firstResult[QStringLiteral("categoryWeight")].toInt64());
}

void TSSectionSearchController::expandSection(const std::shared_ptr<TSSection>& section)
{
    if (section)
        expandSectionDictionary(section->dictionaryValue());
}

void TSSectionSearchController::expandSectionDictionary(const platform::Value& dictionary)
{
    // The title is at the top level in the row's own dictionary, or under "sectionInfo". With
    // neither present the call does nothing.
    QString title = sectionSearchString(dictionary[QStringLiteral("expandTitle")]);
    if (title.isNull())
        title = sectionSearchString(dictionary[QStringLiteral("sectionInfo")][QStringLiteral("expandTitle")]);
    if (title.isNull())
        return;
    // Filed under the selected list, so the row has to come from that list for
    // expandedTitlesForList to find it. A title added twice does no harm, as it is only looked up.
    if (useCategoryList_)
        expandedCategoryTitlesForListTitles_[selectedCategoryListTitle_] << title;
    else
        expandedCategoryTitles_ << title;
    cachedSearchList_.reset();
}

// Without category lists, the categories of all lists become groups directly in the result. With
// them, the result has one group holding a section per list, whose sub-list carries that list's
// categories. Lists X with a, b and Y with c give three groups in the first case, and entries X
// and Y in the second. Callers share the cached object until it is dropped.
std::shared_ptr<TSSectionGroupList> TSSectionSearchController::searchList()
{
    TS_ASSERT_MAIN_THREAD();
    if (cachedSearchList_)
        return cachedSearchList_;
    auto result = std::make_shared<TSSectionGroupList>();
    std::shared_ptr<TSSectionGroup> listEntries;
    if (useCategoryList_)
        listEntries = std::make_shared<TSSectionGroup>();
    for (const auto& listTitle : orderedListTitles_) {
        auto target = useCategoryList_ ? std::make_shared<TSSectionGroupList>() : result;
        for (const auto& categoryTitle : orderedCategoryTitles_.value(listTitle)) {
            const auto objects = objectsToDisplayForListTitle(listTitle, categoryTitle);
            // A known title may have no results to show; skipping it avoids an empty group and
            // keeps front() below valid.
            if (objects.empty())
                continue;
            auto group = std::make_shared<TSSectionGroup>();
            group->setDisplayName(titleForCategory(categoryTitle, objects.front()));
            group->setShowInline(true);
            group->addSectionDicts(platform::Value::Array(objects).build());
            target->addGroup(group);
        }
        // The entry is added even when its sub-list is empty, so a list announced without results
        // still appears.
        if (useCategoryList_) {
            auto entry = std::make_shared<TSSection>();
            entry->setDisplayName(listTitle);
            entry->setSubSectionList(target);
            listEntries->addSection(entry);
        }
    }
    if (listEntries)
        result->addGroup(listEntries);
    cachedSearchList_ = result;
    return result;
}
