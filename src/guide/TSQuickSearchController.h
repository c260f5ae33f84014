#pragma once

#include "guide/TSSectionSearchController.h"

#include "platform/base/ConstructionKey.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Timer;
}
class TSQuickSearchController;
class TSSection;

class TSQuickSearchControllerDelegate {
public:
    virtual ~TSQuickSearchControllerDelegate() = default;
    // The user's own matching sections and the server's, either possibly empty. Main thread.
    virtual void quickSearchControllerDidFetchSections(TSQuickSearchController& controller,
        const std::vector<std::shared_ptr<TSSection>>& clientSections,
        const std::vector<std::shared_ptr<TSSection>>& serverSections)
        = 0;
};

// The engine of quick search: for a query it ranks the user's own sections (accounts, services to
// sign in to, magazines, the table of contents) off the main thread, asks the server's "medium"
// section search a moment later, and merges both into two capped lists without duplicates. Each
// query is one search: a job or an answer for a query that is no longer current is dropped, so only
// the newest reaches the delegate.
//
// The candidates are read from the model on the main thread into plain text (identifier, name,
// keywords, folded for matching); the background job sees only that text, and the sections handed
// to the delegate are copies made on the main thread, so marking a sign-in row never touches the
// user's own stored sections. Main thread, except the ranking.
class TSQuickSearchController : public platform::Object, public TSSectionSearchControllerDelegate {
public:
    using Key = platform::ConstructionKey<TSQuickSearchController>;
    using Sections = std::vector<std::shared_ptr<TSSection>>;
    static std::shared_ptr<TSQuickSearchController> create();
    explicit TSQuickSearchController(Key);
    ~TSQuickSearchController() override;
    QString className() const override { return QStringLiteral("TSQuickSearchController"); }

    inline static const QString kDelayIntervalDefaultsKey = QStringLiteral("MediumSearchDelayInterval");

    // Match scores of one text against the query.
    enum Match : std::int32_t { NoMatch = 0, Inside = 1, Prefix = 2, Whole = 3 };

    // What a candidate is made of for matching: the texts are case-folded once.
    struct Candidate {
        QString identifier;
        QString foldedName;
        QStringList foldedKeywords;
        // Where the candidate stands among the local sections.
        std::size_t index = 0;
    };

    std::shared_ptr<TSQuickSearchControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TSQuickSearchControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    bool isClientSearchEnabled() const { return clientSearchEnabled_; }
    void setClientSearchEnabled(bool enabled) { clientSearchEnabled_ = enabled; }
    bool isServerSearchEnabled() const { return serverSearchEnabled_; }
    void setServerSearchEnabled(bool enabled) { serverSearchEnabled_ = enabled; }
    const QStringList& filters() const { return filters_; }
    void setFilters(const QStringList& filters) { filters_ = filters; }
    double delayInterval() const { return delayInterval_; }
    void setDelayInterval(double seconds) { delayInterval_ = seconds; }
    bool isSubstringMatchingAllowed() const { return substringMatchingAllowed_; }
    void setSubstringMatchingAllowed(bool allowed) { substringMatchingAllowed_ = allowed; }
    // When set, the only candidates of the local search.
    const Sections& overrideLocalSections() const { return overrideLocalSections_; }
    void setOverrideLocalSections(Sections sections);

    const QString& searchString() const { return searchString_; }
    bool shouldFetchResultsWithString(const QString& text) const;
    // The one entry point of a search, on each change of the query text.
    void tryFetchResultsWithString(
        const QString& text, int clientSearchResultLimit, int mediumSearchResultLimit);
    // Ends the current search: the running request and a scheduled start are cancelled.
    void clearSearchString();
    bool isSearching() const;
    const std::shared_ptr<TSSectionSearchController>& mediumSearchController() const { return medium_; }

    // The candidates, built from the model on first need and kept until they change.
    const Sections& localSections();
    void localSectionsChanged();

    // Scoring, ignoring case.
    Match searchMatchForString(const QString& text, const QString& searchString) const;
    static Match matchForFoldedText(
        const QString& folded, const QString& foldedQuery, bool substringMatchingAllowed);
    static Match matchForCandidate(
        const Candidate& candidate, const QString& foldedQuery, bool substringMatchingAllowed);
    // The candidates that take part: the first of each identifier (it decides, even against a
    // better later one), none without an identifier. Done once per candidate list, not per query.
    static std::vector<Candidate> uniqueCandidates(std::vector<Candidate> candidates);
    // The positions of the unique candidates that match, best first (equal scores keep their order).
    // Any thread: it reads nothing but its arguments.
    static std::vector<std::size_t> rankCandidates(
        const std::vector<Candidate>& candidates, const QString& searchString, bool substringMatchingAllowed);
    static Candidate candidateForSection(const TSSection& section);

    // TSSectionSearchControllerDelegate.
    void searchControllerDidUpdateSearchResults(
        TSSectionSearchController& controller, bool endOfStream) override;
    void searchControllerDidFailWithError(
        TSSectionSearchController& controller, const platform::ErrorPtr&) override;

private:
    struct Job;
    struct Merged;
    void setSearchString(const QString& text);
    void beginSearch();
    void beginMediumSearch();
    platform::Value sortedMediumSections() const;
    std::shared_ptr<const std::vector<Candidate>> candidates();
    void didFetch(const Merged& merged);
    void markLoggedOutServices(Sections& sections) const;

    std::weak_ptr<TSQuickSearchControllerDelegate> delegate_;
    bool clientSearchEnabled_ = true;
    bool serverSearchEnabled_ = true;
    QStringList filters_ { QStringLiteral("medium") };
    double delayInterval_ = 0;
    bool substringMatchingAllowed_ = false;
    Sections overrideLocalSections_;
    bool hasOverride_ = false;
    QString searchString_;
    // Bumped with every new query; a job or an answer of an older one is stale.
    std::shared_ptr<std::atomic<std::uint64_t>> generation_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    int clientLimit_ = 0;
    int mediumLimit_ = 0;
    std::shared_ptr<TSSectionSearchController> medium_;
    platform::Value mediumSections_;
    std::unique_ptr<platform::Timer> mediumStart_;
    bool localSectionsBuilt_ = false;
    Sections localSections_;
    std::shared_ptr<const std::vector<Candidate>> candidates_;
    // The local sections as the newest merge saw them: its indexes point into this list, which the
    // model may rebuild before the merge comes back. Only the main thread holds it.
    std::uint64_t jobSerial_ = 0;
    std::shared_ptr<const Sections> jobSections_;
    std::vector<platform::ObservationToken> observations_;
};
