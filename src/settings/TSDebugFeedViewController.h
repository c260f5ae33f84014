/*
 * Declares a table screen that works on a copy of a feed's parts rather than asking the feed for
 * each row. setFeed fills the copy and the list of section identifiers together, and the table
 * methods read both, so the two must change together. Pages come through a setter of their own and
 * are looked up whenever an item row is built.
 */
#pragma once

#include "ui/TSCustomNavTableViewController.h"

#include <QtCore/QStringList>

#include <vector>

class TSFeed;
class TSItem;
class TSPage;
class TSSectionCover;
class TSSectionGroup;

// One feed as it was when it was given: its identity, its section, its context groups, its section
// cover and its items (with the page each is laid out on, when the pages are given), each row
// opening a deeper viewer. Main thread.
class TSDebugFeedViewController : public TSCustomNavTableViewController {
public:
    // These name the table sections; code should compare them and not section numbers, which shift
    // when an empty part is left out.
    static inline const QString kFeedInfoIdentifier = QStringLiteral("kTSFeedInfoIdentifier");
    static inline const QString kSectionInfoIdentifier = QStringLiteral("kTSSectionInfoIdentifier");
    static inline const QString kContextItemsIdentifier = QStringLiteral("kTSContextItemsIdentifier");
    static inline const QString kSectionCoverIdentifier = QStringLiteral("kTSSectionCoverIdentifier");
    static inline const QString kContentItemsIdentifier = QStringLiteral("kTSContentItemsIdentifier");
    // Returned by pageIndexForItem in place of a page index; 0 could not serve, being the first
    // page.
    static constexpr std::uint32_t kNotFound = 0x7FFFFFFF;

    QString className() const override { return QStringLiteral("TSDebugFeedViewController"); }

    const std::shared_ptr<TSFeed>& feed() const { return feed_; }
    // Takes the snapshot; the same feed again keeps the first one.
    void setFeed(std::shared_ptr<TSFeed> feed);
    const std::vector<std::shared_ptr<TSPage>>& pages() const { return pages_; }
    // Does not reload the table, so rows already on screen keep their old page text until they are
    // built again.
    void setPages(std::vector<std::shared_ptr<TSPage>> pages) { pages_ = std::move(pages); }
    const QStringList& sectionIdentifiers() const { return sectionIdentifiers_; }
    const std::vector<std::shared_ptr<TSSectionGroup>>& cachedContextItems() const { return contextItems_; }
    const std::shared_ptr<TSSectionCover>& cachedSectionCover() const { return sectionCover_; }
    const std::vector<std::shared_ptr<TSItem>>& cachedContentItems() const { return contentItems_; }

    // Counts from 0, while titleTextForItem shows the page counted from 1.
    std::uint32_t pageIndexForItem(const std::shared_ptr<TSItem>& item) const;
    QString titleTextForItem(const std::shared_ptr<TSItem>& item) const;
    static QString subtitleTextForItem(const std::shared_ptr<TSItem>& item);

    void viewDidLoad() override;
    std::int32_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    std::int32_t numberOfRowsInSection(platform::TableView& tableView, std::int32_t section) override;
    QString titleForHeaderInSection(platform::TableView& tableView, std::int32_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    QString identifierOfSection(std::int32_t section) const;

    std::shared_ptr<TSFeed> feed_;
    std::vector<std::shared_ptr<TSPage>> pages_;
    // One entry for each table section, in screen order; empty until a feed is set.
    QStringList sectionIdentifiers_;
    std::vector<std::shared_ptr<TSSectionGroup>> contextItems_;
    // Null exactly when the cover identifier is missing from sectionIdentifiers_.
    std::shared_ptr<TSSectionCover> sectionCover_;
    std::vector<std::shared_ptr<TSItem>> contentItems_;
};
