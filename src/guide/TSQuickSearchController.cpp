/*
 * Turns each change of the query text into a merge of two sources: the user's local sections,
 * ranked on a background queue, and the sections a server search brings back. The first merge
 * starts at once; when the server search ends or fails, another runs for the same query. The main
 * thread packs plain text into a Job, the background queue answers with a Merged of indexes and
 * dictionaries, and didFetch turns these into sections for the delegate. Two counters decide
 * whether an answer still counts: generation_ moves with the query, jobSerial_ with each merge.
 */
#include "guide/TSQuickSearchController.h"

#include "guide/TSContentGuideDataSource.h"

#include "foundation/TSStringManager.h"
#include "model/TSCurrentUser.h"
#include "model/TSSection.h"
#include "net/TSConfigUpdater.h"
#include "net/TSNetworkRetryQueue.h"
#include "net/TSSectionManager.h"
#include "user/TSAccount.h"
#include "user/TSService.h"
#include "user/TSServiceManager.h"
#include "user/TSUser.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/ThreadCheck.h"
#include "platform/base/Timer.h"
#include "platform/base/UserDefaults.h"

#include <QtCore/QSet>

#include <algorithm>
#include <unordered_map>

namespace {

// The space belongs to the separator: "news, sports" splits into two keywords, while "news,sports"
// stays one.
const QString kQuickSearchKeywordSeparator = QStringLiteral(", ");
const QString kQuickSearchAccountLoginIdentifier = QStringLiteral("tessaryAccountLogin");

// An identifier without a service gives false, so a table of contents section that is no service
// passes the filters in localSections.
bool quickSearchIsSubscriptionService(const QString& identifier)
{
    const auto service = TSServiceManager::defaultManager()->service(identifier);
    return service && service->isSubscriptionService();
}

} // namespace

// One merge: what the background job reads, all of it its own.
struct TSQuickSearchController::Job {
    QString searchString;
    // The shared counter as it stood when the job was made; the job compares the two between its
    // steps and gives up once they differ.
    std::uint64_t generation = 0;
    // Tells apart the merges of one query: when server results arrive the generation stays the
    // same, but the serial moves on.
    std::uint64_t serial = 0;
    int clientLimit = 0;
    int mediumLimit = 0;
    bool clientSearchEnabled = true;
    // Shared with the controller's cache. The list is const and the controller replaces it rather
    // than changing it, so the background queue reads it without a lock.
    std::shared_ptr<const std::vector<Candidate>> candidates;
    platform::Value mediumSections;
};

// What the job found: indexes of local candidates and server dictionaries, without duplicates.
struct TSQuickSearchController::Merged {
    std::uint64_t generation = 0;
    std::uint64_t serial = 0;
    // Values of Candidate::index, that is places in jobSections_, not places in the candidate
    // list, which has gaps where duplicates were left out.
    std::vector<std::size_t> client;
    std::vector<platform::Value> server;
};

// The delegate link and the observers need a shared_ptr to the finished controller, which does not
// exist yet inside the constructor, so they are connected here.
std::shared_ptr<TSQuickSearchController> TSQuickSearchController::create()
{
    auto controller = std::make_shared<TSQuickSearchController>(Key());
    controller->medium_->setDelegate(std::static_pointer_cast<TSSectionSearchControllerDelegate>(controller));
    const auto weak = controller->weakFrom(controller.get());
    for (const auto& name : { kTSSectionsJSONDidUpdateNotification, kTSUserDidResetNotification,
             kTSUserDidSignInAccountNotification, kTSUserDidSignOutAccountNotification,
             kTSUserDidAddTOCSectionsNotification, kTSUserDidRemoveTOCSectionNotification,
             kTSUserDidUpdateMagazinesNotification, kTSContentGuideLanguageAndLocaleDidChangeNotification }) {
        // The block holds the controller weakly; a strong reference would let the controller's own
        // observations keep it alive.
        controller->observations_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, {}, [weak](const platform::Notification&) {
                if (auto self = weak.lock())
                    self->localSectionsChanged();
            }));
    }
    return controller;
}

TSQuickSearchController::TSQuickSearchController(Key)
    : delayInterval_(platform::UserDefaults::standard()->doubleForKey(kDelayIntervalDefaultsKey))
    , medium_(TSSectionSearchController::create())
{
}

TSQuickSearchController::~TSQuickSearchController()
{
    // The jobs share the counter and it outlives the controller, so this makes a job that is still
    // running stop at its next check.
    generation_->fetch_add(1);
    medium_->cancelSearchOnServer();
}

// An empty list is an override too: the flag and not the size of the list decides, and the local
// search then finds nothing. The change takes effect with the next merge; none is started here.
void TSQuickSearchController::setOverrideLocalSections(Sections sections)
{
    TS_ASSERT_MAIN_THREAD();
    hasOverride_ = true;
    overrideLocalSections_ = std::move(sections);
    localSectionsBuilt_ = false;
    candidates_.reset();
}

// The current query is refused as well as an empty one, so a change of the limits or filters alone
// starts no search.
bool TSQuickSearchController::shouldFetchResultsWithString(const QString& text) const
{
    return !text.isEmpty() && text != searchString_;
}

void TSQuickSearchController::setSearchString(const QString& text)
{
    // QString compares null and empty as equal, so isNull is asked too: a step from an empty to a
    // null string still ends the running search.
    if (text == searchString_ && text.isNull() == searchString_.isNull())
        return;
    searchString_ = text;
    // From here on the jobs of the old query are stale, whether they wait to start, are ranking or
    // are on their way back to the main thread.
    generation_->fetch_add(1);
    medium_->cancelSearchOnServer();
}

void TSQuickSearchController::tryFetchResultsWithString(
    const QString& text, int clientSearchResultLimit, int mediumSearchResultLimit)
{
    TS_ASSERT_MAIN_THREAD();
    if (!shouldFetchResultsWithString(text))
        return;
    setSearchString(text);
    clientLimit_ = clientSearchResultLimit;
    mediumLimit_ = mediumSearchResultLimit;
    if (serverSearchEnabled_) {
        // The old query's server sections must go before beginSearch copies them into the job, or
        // they would appear under the new query.
        mediumSections_ = {};
        mediumStart_.reset();
        medium_->setSearchString(searchString_);
        medium_->setFilters(filters_);
        if (medium_->shouldShowSearchResults()) {
            // Each new text replaces the timer. With a delay of 0.5 s and keys 0.2 s apart, the
            // server is asked once, half a second after the last key.
            mediumStart_
                = platform::RunLoop::main().scheduleTimer(delayInterval_, false, [weak = weakFrom(this)] {
                      if (auto self = weak.lock())
                          self->beginMediumSearch();
                  });
        }
    }
    // The local matches wait neither for the timer nor for the server; the server's sections come
    // with a later merge.
    beginSearch();
}

void TSQuickSearchController::clearSearchString()
{
    TS_ASSERT_MAIN_THREAD();
    // The null string makes running jobs stale and cancels the request. No merge follows, so the
    // delegate gets no call for a cleared query.
    setSearchString(QString());
    // A start scheduled for the old text would send a request nobody waits for.
    mediumStart_.reset();
}

// Covers the server half: the wait before the request and the request itself. A ranking still
// running in the background does not count.
bool TSQuickSearchController::isSearching() const
{
    return (mediumStart_ && mediumStart_->isValid()) || medium_->isSearching();
}

void TSQuickSearchController::beginMediumSearch()
{
    // The timer has done its work and is dropped first, so isSearching now depends on the request
    // alone.
    mediumStart_.reset();
    medium_->cancelSearchOnServer();
    medium_->tryBeginSearchOnServer();
}

void TSQuickSearchController::searchControllerDidUpdateSearchResults(
    TSSectionSearchController& controller, bool endOfStream)
{
    // Partial results are passed over until the stream ends, so the list does not grow and reorder
    // under the user with each batch.
    if (&controller != medium_.get() || !endOfStream)
        return;
    mediumSections_ = sortedMediumSections();
    beginSearch();
}

void TSQuickSearchController::searchControllerDidFailWithError(
    TSSectionSearchController& controller, const platform::ErrorPtr&)
{
    if (&controller != medium_.get())
        return;
    // mediumSections_ was emptied when the query began, so this merge brings the local matches
    // again and the delegate still hears that the search has ended.
    beginSearch();
}

// Flattens lists, categories and their objects into one array in display order. The merge keeps
// that order, so its limit cuts off the sections displayed last.
platform::Value TSQuickSearchController::sortedMediumSections() const
{
    platform::Value::Array sections;
    for (const auto& listTitle : medium_->orderedListTitles())
        for (const auto& categoryTitle : medium_->orderedCategoryTitlesForListTitle(listTitle))
            for (auto& object : medium_->objectsToDisplayForListTitle(listTitle, categoryTitle))
                sections.append(std::move(object));
    return std::move(sections).build();
}

// --- Candidates ----------------------------------------------------------------------------------------

const TSQuickSearchController::Sections& TSQuickSearchController::localSections()
{
    TS_ASSERT_MAIN_THREAD();
    if (localSectionsBuilt_)
        return localSections_;
    localSectionsBuilt_ = true;
    // Candidate indexes point into localSections_, so candidates made from the previous list must
    // not survive a rebuild.
    candidates_.reset();
    if (hasOverride_) {
        localSections_ = overrideLocalSections_;
        return localSections_;
    }
    Sections built;
    const auto user = TSUser::currentUser();
    const auto services = TSServiceManager::defaultManager();
    // The order of the sources matters twice: it is the order of equally good matches in the
    // results, and it decides which of two equal sections stays. The user's own profile comes
    // first and the table of contents last.
    if (const auto own = user->tessaryAccount())
        if (auto profile = own->profileSection())
            built.push_back(profile);
    for (const auto& account : user->orderedAccounts())
        if (account && !quickSearchIsSubscriptionService(account->serviceName()))
            built.push_back(TSSection::sectionForAccount(account));
    for (const auto& service : services->allServices()) {
        // What remains are services the user could still sign in to: sign-in is offered, it is no
        // subscription, and the user has no account there yet.
        if (!service->showSignIn() || service->isSubscriptionService()
            || user->accountWithName(service->identifier())
            || service->identifier() == QLatin1String("tessary"))
            continue;
        built.push_back(TSSection::sectionForService(service));
    }
    for (const auto& magazine : user->magazines())
        built.push_back(magazine);
    for (const auto& magazine : user->contributorMagazines())
        built.push_back(magazine);
    for (const auto& section : user->tocSections())
        if (section && !quickSearchIsSubscriptionService(section->identifier()))
            built.push_back(section);
    // The first of equal sections stays.
    localSections_.clear();
    for (auto& section : built) {
        if (!section)
            continue;
        // Each section is compared with those already kept, so the work grows with the square of
        // the list: 200 different sections take 19,900 comparisons. The result is therefore kept
        // until localSectionsChanged. Equal identifiers are a separate rule, applied by
        // uniqueCandidates.
        const bool seen = std::any_of(localSections_.begin(), localSections_.end(),
            [&](const auto& kept) { return kept->isEqual(*section); });
        if (!seen)
            localSections_.push_back(std::move(section));
    }
    return localSections_;
}

void TSQuickSearchController::localSectionsChanged()
{
    TS_ASSERT_MAIN_THREAD();
    // An override does not come from the model, so a change of the model leaves it as it is.
    if (hasOverride_)
        return;
    localSectionsBuilt_ = false;
    localSections_.clear();
    // A running merge is not disturbed: its job holds the old candidates and jobSections_ the old
    // sections. The change shows with the next merge.
    candidates_.reset();
}

TSQuickSearchController::Candidate TSQuickSearchController::candidateForSection(const TSSection& section)
{
    Candidate candidate { section.identifier(), section.displayName().toCaseFolded(), {} };
    // The keywords come as one string: "News, Daily News" becomes "news" and "daily news". An
    // empty string is not split, since that would give one empty keyword.
    const QString keywords = section.sectionInfo().value(QStringLiteral("keywords")).toString();
    if (!keywords.isEmpty())
        candidate.foldedKeywords = keywords.toCaseFolded().split(kQuickSearchKeywordSeparator);
    return candidate;
}

std::shared_ptr<const std::vector<TSQuickSearchController::Candidate>> TSQuickSearchController::candidates()
{
    // Must come before the test below: a rebuild inside localSections drops candidates_, and the
    // old list would otherwise be returned for new sections.
    const auto& sections = localSections();
    if (!candidates_) {
        std::vector<Candidate> made;
        made.reserve(sections.size());
        for (std::size_t i = 0; i < sections.size(); ++i) {
            made.push_back(candidateForSection(*sections[i]));
            // Set before duplicates go. If the first two of three sections share an identifier,
            // the third becomes candidate 1 but keeps index 2, its place in localSections_.
            made.back().index = i;
        }
        candidates_ = std::make_shared<const std::vector<Candidate>>(uniqueCandidates(std::move(made)));
    }
    return candidates_;
}

// --- Scoring -------------------------------------------------------------------------------------------

TSQuickSearchController::Match TSQuickSearchController::searchMatchForString(
    const QString& text, const QString& searchString) const
{
    return matchForFoldedText(text.toCaseFolded(), searchString.toCaseFolded(), substringMatchingAllowed_);
}

TSQuickSearchController::Match TSQuickSearchController::matchForFoldedText(
    const QString& folded, const QString& foldedQuery, bool substringMatchingAllowed)
{
    if (folded.isEmpty() || foldedQuery.isEmpty())
        return NoMatch;
    // Without matches inside words only the start counts, and there is no need to look further.
    if (!substringMatchingAllowed) {
        if (!folded.startsWith(foldedQuery))
            return NoMatch;
        // The text starts with the query, so equal lengths mean equal texts: "news" is Whole in
        // "news" and Prefix in "newsroom".
        return foldedQuery.size() == folded.size() ? Whole : Prefix;
    }
    // indexOf gives the first place, so a query found at the start and again further on counts as
    // Prefix, not Inside.
    const auto at = folded.indexOf(foldedQuery);
    if (at < 0)
        return NoMatch;
    if (at == 0)
        return foldedQuery.size() == folded.size() ? Whole : Prefix;
    return substringMatchingAllowed ? Inside : NoMatch;
}

TSQuickSearchController::Match TSQuickSearchController::matchForCandidate(
    const Candidate& candidate, const QString& foldedQuery, bool substringMatchingAllowed)
{
    if (candidate.identifier.isEmpty())
        return NoMatch;
    // With matches inside words allowed, "art" finds "Smart Living" as Inside and the candidate
    // scores 1, even if one of its keywords is exactly "art" and would score 3.
    const Match byName = matchForFoldedText(candidate.foldedName, foldedQuery, substringMatchingAllowed);
    // A name that matches at all decides; the keywords are not asked.
    if (byName > NoMatch)
        return byName;
    Match best = NoMatch;
    for (const auto& keyword : candidate.foldedKeywords)
        best = std::max(best, matchForFoldedText(keyword, foldedQuery, substringMatchingAllowed));
    return best;
}

std::vector<TSQuickSearchController::Candidate> TSQuickSearchController::uniqueCandidates(
    std::vector<Candidate> candidates)
{
    QSet<QString> seen;
    seen.reserve(static_cast<qsizetype>(candidates.size()));
    std::vector<Candidate> unique;
    unique.reserve(candidates.size());
    for (auto& candidate : candidates) {
        if (candidate.identifier.isEmpty() || seen.contains(candidate.identifier))
            continue;
        // The identifier must be stored before the candidate is moved, as the move may leave its
        // strings empty.
        seen.insert(candidate.identifier);
        unique.push_back(std::move(candidate));
    }
    return unique;
}

std::vector<std::size_t> TSQuickSearchController::rankCandidates(
    const std::vector<Candidate>& candidates, const QString& searchString, bool substringMatchingAllowed)
{
    // Holds positions in the given list; the caller gets from there to a section through
    // Candidate::index.
    std::vector<std::size_t> ranked;
    if (searchString.isEmpty())
        return ranked;
    const QString query = searchString.toCaseFolded();
    // Three buckets keep the order of equal scores without sorting.
    std::vector<std::size_t> byScore[3];
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Match match = matchForCandidate(candidates[i], query, substringMatchingAllowed);
        // The score gives the bucket: Whole (3) goes to 0, Prefix (2) to 1, Inside (1) to 2.
        // NoMatch would give 3, past the end of the array, so it must be kept out here.
        if (match > NoMatch)
            byScore[Whole - match].push_back(i);
    }
    for (const auto& bucket : byScore)
        ranked.insert(ranked.end(), bucket.begin(), bucket.end());
    return ranked;
}

// --- The merge -----------------------------------------------------------------------------------------

void TSQuickSearchController::beginSearch()
{
    TS_ASSERT_MAIN_THREAD();
    // A braced list is evaluated from left to right, and candidates() brings localSections_ up to
    // date, so the copy taken below is the very list the indexes point into.
    Job job { searchString_, generation_->load(), ++jobSerial_, clientLimit_, mediumLimit_,
        clientSearchEnabled_, clientSearchEnabled_ ? candidates() : nullptr, mediumSections_ };
    // Copies the pointers, not the sections. An older merge's indexes no longer fit this list,
    // which is why didFetch compares the serial too.
    jobSections_ = std::make_shared<const Sections>(clientSearchEnabled_ ? localSections() : Sections());
    if (!job.candidates)
        job.candidates = std::make_shared<const std::vector<Candidate>>();
    const auto generation = generation_;
    const auto weak = weakFrom(this);
    // The ranking reads only the job and the settings read here, never the controller.
    const bool substring = substringMatchingAllowed_;
    // The job owns its share of the counter, so its checks work even after the controller is gone;
    // the weak pointer is used on the main thread alone.
    platform::DispatchQueue::global()->async([job = std::move(job), generation, weak, substring] {
        if (generation->load() != job.generation)
            return;
        Merged merged;
        merged.generation = job.generation;
        merged.serial = job.serial;
        {
            const auto ranked = job.clientSearchEnabled
                ? rankCandidates(*job.candidates, job.searchString, substring)
                : std::vector<std::size_t>();
            if (generation->load() != job.generation)
                return;
            QSet<QString> identifiers;
            for (const auto position : ranked) {
                // Tested before adding, so a limit of zero or less takes nothing. Matches cut off
                // here do not enter identifiers, and the server may still supply the same section.
                if (static_cast<int>(merged.client.size()) >= job.clientLimit)
                    break;
                const auto& candidate = (*job.candidates)[position];
                identifiers.insert(candidate.identifier);
                merged.client.push_back(candidate.index);
            }
            if (generation->load() != job.generation)
                return;
            for (const auto& object : job.mediumSections.elements()) {
                if (static_cast<int>(merged.server.size()) >= job.mediumLimit)
                    break;
                if (!object.isDictionary())
                    continue;
                // The identifier may arrive as text or as a number; both become text, so 42 and
                // "42" count as the same section.
                const QString identifier = object[QStringLiteral("remoteid")].isString()
                    ? object[QStringLiteral("remoteid")].toString()
                    : object[QStringLiteral("remoteid")].numberString();
                // A local match wins over a server section with its identifier, and the first of
                // two such server sections stays.
                if (identifier.isEmpty() || identifiers.contains(identifier))
                    continue;
                identifiers.insert(identifier);
                merged.server.push_back(object);
            }
        }
        platform::DispatchQueue::main()->async([weak, merged = std::move(merged)] {
            if (auto self = weak.lock())
                self->didFetch(merged);
        });
    });
}

void TSQuickSearchController::didFetch(const Merged& merged)
{
    TS_ASSERT_MAIN_THREAD();
    // A newer merge of the same query is on its way and will deliver.
    if (merged.generation != generation_->load() || merged.serial != jobSerial_ || !jobSections_)
        return;
    const auto sections = jobSections_;
    Sections client;
    for (const auto index : merged.client)
        if (index < sections->size())
            client.push_back(TSContentGuideDataSource::copyOfSection((*sections)[index]));
    Sections server;
    for (const auto& object : merged.server) {
        auto section = std::make_shared<TSSection>();
        section->initWithDictionary(object);
        server.push_back(std::move(section));
    }
    markLoggedOutServices(client);
    markLoggedOutServices(server);
    // Keeps the controller alive to the end of the call if the delegate lets go of it.
    auto self = sharedFrom(this);
    if (auto delegate = this->delegate())
        delegate->quickSearchControllerDidFetchSections(*this, client, server);
}

void TSQuickSearchController::markLoggedOutServices(Sections& sections) const
{
    const auto user = TSUser::currentUser();
    const auto services = TSServiceManager::defaultManager();
    for (const auto& section : sections) {
        const QString identifier = section->identifier();
        // A known service without a login gets the sign-in text as its summary. An identifier
        // without a service is left alone, except the account login row, which is recognised by
        // its constant.
        if ((services->service(identifier) && !user->isLoggedIntoServiceNamed(identifier))
            || identifier == kQuickSearchAccountLoginIdentifier)
            section->setSummary(TSLocString(QStringLiteral("TOC_SIGN_IN_BUTTON_DESCRIPTION")));
    }
}
