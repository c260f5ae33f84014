/*
 * Runs at most one search request at a time and files its answer by what was asked. An empty
 * pending category title means a new search, whose answer replaces the categories; otherwise the
 * answer adds items to one category and is stored apart from them. The request pointer is both the
 * busy flag and the identity that the callbacks check before they touch anything. Reading a
 * category joins the two stores by title.
 */
#include "guide/TSSimpleSearchController.h"

#include "guide/TSSectionSearchController.h"

#include "net/TSHTTPRequest.h"
#include "net/TSJSONRequest.h"

#include "platform/base/ThreadCheck.h"

std::shared_ptr<TSSimpleSearchController> TSSimpleSearchController::create()
{
    return std::make_shared<TSSimpleSearchController>(Key());
}

TSSimpleSearchController::TSSimpleSearchController(Key)
{
}

TSSimpleSearchController::~TSSimpleSearchController()
{
    cancelSearch();
}

void TSSimpleSearchController::setSearchString(const QString& text)
{
    TS_ASSERT_MAIN_THREAD();
    searchString_ = text.trimmed();
    clearResults();
    // The answer in flight is for the text before.
    cancelSearch();
}

void TSSimpleSearchController::clearResults()
{
    // The further items fetched per category stay: they are reached only through a category in
    // results_, and search() empties them before it sends its request.
    hasResults_ = false;
    results_.clear();
    categoryTitles_.clear();
}

void TSSimpleSearchController::cancelSearch()
{
    // The member is emptied and both blocks are cleared before the cancel, so nothing that happens
    // inside cancel() can report back or find a search still running.
    if (const auto request = std::exchange(request_, nullptr)) {
        request->setDidFinishBlock({});
        request->setDidFailBlock({});
        request->cancel();
    }
    pendingLink_.clear();
    pendingCategoryTitle_.clear();
}

void TSSimpleSearchController::search()
{
    // An entry here marks a category as expanded, so one left from the last search would keep a
    // category of the same title from being expanded in the new one.
    additionalResultsByCategory_.clear();
    searchWithPendingLink(QString(), QString());
}

void TSSimpleSearchController::searchWithPendingLink(const QString& link, const QString& categoryTitle)
{
    TS_ASSERT_MAIN_THREAD();
    // Must come before the pending fields are set below, because it clears them.
    cancelSearch();
    platform::Value::Dictionary parameters {
        { "q", searchString_ },
        { "nostream", "true" },
        { "categories", "medium2" },
    };
    pendingLink_ = link;
    pendingCategoryTitle_ = categoryTitle;
    // A request for more repeats the same query and adds the link; search() passes two empty
    // strings and so sends the plain query.
    if (!link.isEmpty() && !categoryTitle.isEmpty())
        parameters.set(QStringLiteral("see_more"), link);
    auto request = TSHTTPRequest::requestWithMethodName<TSJSONRequest>(
        TSHTTPRequest::methodNameWithUserIdAppended(TSSectionSearchController::kMethodName),
        std::move(parameters).build());
    const auto weak = weakFrom(this);
    // The request is held by the controller and holds this block, so a strong pointer here would
    // keep both alive in a cycle.
    request->setDidFinishBlock([weak](const TSHTTPRequest::Pointer& finished) {
        auto self = weak.lock();
        if (!self || finished != self->request_)
            return;
        self->takeInAnswer(finished->result()[QStringLiteral("stream")]);
        self->request_.reset();
    });
    request->setDidFailBlock([weak](const TSHTTPRequest::Pointer& failed) {
        auto self = weak.lock();
        if (!self || failed != self->request_)
            return;
        // A failed search shows nothing; a failed request for more leaves the categories shown.
        if (self->pendingCategoryTitle_.isEmpty())
            self->clearResults();
        // Emptied before the delegate hears of the failure, so isSearching() is false in its
        // handler and a new search can be started from there.
        self->request_.reset();
        if (auto delegate = self->delegate())
            delegate->simpleSearchControllerDidFailWithError(*self, failed->error());
    });
    // Stored before begin(), since the blocks compare against it and would drop an answer that
    // came while it was still unset.
    request_ = request;
    request->begin();
    if (auto delegate = this->delegate())
        delegate->simpleSearchControllerDidBeginSearchForText(*this, searchString_);
}

bool TSSimpleSearchController::isCategory(const platform::Value& object)
{
    // A category without items does not count as one, so no title is listed with nothing under it.
    return object.isDictionary() && object[QStringLiteral("categoryTitle")].isString()
        && object[QStringLiteral("searchResultItems")].isArray()
        && !object[QStringLiteral("searchResultItems")].isEmpty();
}

void TSSimpleSearchController::takeInAnswer(const platform::Value& objects)
{
    if (!pendingCategoryTitle_.isEmpty()) {
        const auto first = objects.at(0);
        if (isCategory(first))
            additionalResultsByCategory_.insert(first[QStringLiteral("categoryTitle")].toString(),
                first[QStringLiteral("searchResultItems")]);
    } else {
        clearResults();
        // Set even when the answer holds no category, which tells a search that found nothing from
        // one not yet answered.
        hasResults_ = true;
        for (const auto& object : objects.elements()) {
            if (!isCategory(object))
                continue;
            results_.push_back(object);
            categoryTitles_ << object[QStringLiteral("categoryTitle")].toString();
        }
    }
    // Keeps the controller alive through the call, in which the delegate may let go of it.
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->simpleSearchControllerDidFinishSearch(*this);
}

platform::Value TSSimpleSearchController::objectForCategoryTitle(const QString& title) const
{
    for (const auto& result : results_) {
        if (result[QStringLiteral("categoryTitle")].toString() != title)
            continue;
        // Three items in the first answer and five fetched later give eight, the fetched ones
        // last.
        platform::Value::Array items(result[QStringLiteral("searchResultItems")]);
        for (const auto& more : additionalResultsByCategory_.value(title).elements())
            items.append(more);
        return std::move(items).build();
    }
    return {};
}

bool TSSimpleSearchController::canExpandCategoryWithTitle(const QString& title) const
{
    // The link stays in the category after it was expanded, so the stored items are what shows
    // that it is done.
    if (additionalResultsByCategory_.contains(title))
        return false;
    for (const auto& result : results_)
        if (result[QStringLiteral("categoryTitle")].toString() == title
            && !result[QStringLiteral("moreResult")].toString().isEmpty())
            return true;
    return false;
}

// Does not ask whether the category was expanded already: a second call sends the request again.
// Like any new request, it cancels the one in flight.
void TSSimpleSearchController::expandCategoryWithTitle(const QString& title)
{
    for (const auto& result : results_) {
        const QString link = result[QStringLiteral("moreResult")].toString();
        if (result[QStringLiteral("categoryTitle")].toString() == title && !link.isEmpty()) {
            searchWithPendingLink(link, title);
            return;
        }
    }
}
