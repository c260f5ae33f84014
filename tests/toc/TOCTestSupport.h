/*
 * Plays the two parties a table-of-contents page talks to, a section manager and a delegate, so
 * that a test can script their answers and read back what the page reported. In the delegate some
 * public fields are answers the test sets beforehand, and the others are counters and lists that
 * the callbacks fill. Feeds are made on demand and kept by identifier, so the page and the test
 * get the same object for the same identifier. sectionList() builds identifiers in the form such a
 * script needs.
 */
#pragma once

#include "model/TSFeed.h"
#include "model/TSSection.h"
#include "model/TSSectionManaging.h"
#include "toc/TSTOCSectionButton.h"
#include "toc/TSTOCView.h"
#include "toc/TSTOCViewDelegate.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace toctest {

// Being inline, the constant is one object shared by the test sources that include this header,
// where plain const would give each source its own copy.
inline const QString kCoverStories = QStringLiteral("auth/coverstories");

// The section manager's one answer the pages ask: which section is the cover stories.
class FakeSectionManager : public TSSectionManaging {
public:
    FakeSectionManager()
    {
        // The member is declared further down but already initialized here, because default member
        // initializers run before the constructor body.
        cover->setIdentifier(kCoverStories);
        cover->setDisplayName(QStringLiteral("Cover Stories"));
    }
    std::shared_ptr<TSSection> socialPlaceholderSection() override { return nullptr; }
    std::shared_ptr<TSSection> coverStoriesSection() override { return cover; }
    std::shared_ptr<TSSection> cover = std::make_shared<TSSection>();
};

// An owner of table-of-contents pages that records what the pages tell it.
class RecordingOwner : public TSTOCViewDelegate {
public:
    QStringList sections;
    bool shown = true;
    bool editing = false;
    std::uint32_t overflow = 0;
    std::int32_t direction = 1;
    std::shared_ptr<TSTOCSectionButton> dragged;
    // Compared by address only and not dereferenced here. The default null means that no
    // particular page has the drag over it.
    TSTOCView* draggedOver = nullptr;
    QStringList notReorderable;
    QStringList notRemovable;
    QHash<QString, std::shared_ptr<TSFeed>> feeds;

    std::vector<std::shared_ptr<TSFeed>> selected;
    int willUpdates = 0;
    int didUpdates = 0;
    int endEditings = 0;
    int showOverflows = 0;
    int addSections = 0;
    int toggles = 0;
    int accountTaps = 0;
    // Plain pointers that keep nothing alive, so they are good for comparing addresses after the
    // page has gone but not for reading the views.
    std::vector<platform::View*> searchViews;
    std::optional<float> focusedSearchBarWidth;
    std::uint32_t pages = 1;

    std::shared_ptr<TSFeed> feed(const QString& identifier)
    {
        // Looking up an unknown identifier inserts a null pointer, and the reference lets the
        // assignment below fill that same slot. Nothing may be added to the hash while the
        // reference is in use.
        auto& f = feeds[identifier];
        if (!f) {
            auto section = std::make_shared<TSSection>();
            section->setIdentifier(identifier);
            // Takes the part after the last slash, so "sid/section3" is displayed as "section3".
            // An identifier without a slash is used whole.
            section->setDisplayName(identifier.section(u'/', -1));
            f = std::make_shared<TSFeed>(identifier);
            f->setSection(section);
        }
        return f;
    }

    void tableOfContentsViewWillUpdate(TSTOCView&) override { ++willUpdates; }
    void tableOfContentsViewDidUpdate(TSTOCView&) override { ++didUpdates; }
    bool isTOCViewShown(TSTOCView&) override { return shown; }
    void didSelectFeed(TSTOCView&, const std::shared_ptr<TSFeed>& f, platform::View*) override
    {
        selected.push_back(f);
    }
    bool isEditingForTableOfContentsView(TSTOCView&) override { return editing; }
    std::uint32_t numberOfPagesForTableOfContentsView(TSTOCView&) override { return pages; }
    void tableOfContentsViewDidEndEditing(TSTOCView&) override
    {
        ++endEditings;
        // Later questions about editing are answered with false from here on. Toggling only
        // counts, so a test that wants editing mode sets the flag itself.
        editing = false;
    }
    void tableOfContentsViewDidToggleEditing(TSTOCView&) override { ++toggles; }
    std::uint32_t overflowCountForTableOfContentsView(TSTOCView&) override { return overflow; }
    void tableOfContentsViewDidTapShowOverflow(TSTOCView&) override { ++showOverflows; }
    void tableOfContentsViewDidTapAddSection(TSTOCView&) override { ++addSections; }
    void tableOfContentsViewDidTapReload(TSTOCView&) override { }
    void tableOfContentsViewDidTapShowSettings(TSTOCView&) override { }
    void tableOfContentsViewDidTapSocialLoginPrompt(TSTOCView&) override { }
    void tableOfContentsViewDidTapTessaryAccountButton(TSTOCView&) override { ++accountTaps; }
    void tableOfContentsViewDidTapContentGuideButton(TSTOCView&) override { }
    void didTapSearchView(TSTOCView&, platform::View* view) override { searchViews.push_back(view); }
    QStringList sectionIdentifiersForTableOfContentsView(TSTOCView&) override { return sections; }
    std::shared_ptr<TSFeed> feedForSectionIdentifier(TSTOCView&, const QString& identifier) override
    {
        return feed(identifier);
    }
    std::shared_ptr<TSTOCSectionButton> draggingSectionButtonForTableOfContentsView(TSTOCView* view) override
    {
        // A null view asks about the drag in general and gets the button wherever it is. A given
        // page gets it only when it is the one in draggedOver.
        if (view && view != draggedOver)
            return nullptr;
        return dragged;
    }
    std::int32_t overflowDirectionForTableOfContentsView(TSTOCView&) override { return direction; }
    std::optional<bool> canReorderSectionIdentifier(TSTOCView&, const QString& identifier) override
    {
        return !notReorderable.contains(identifier);
    }
    bool canRemoveSectionIdentifier(TSTOCView&, const QString& identifier) override
    {
        return !notRemovable.contains(identifier);
    }
    std::optional<float> tableOfContentsViewFocusedSearchBarWidth(TSTOCView&) override
    {
        return focusedSearchBarWidth;
    }
};

inline QStringList sectionList(int count, int first = 0)
{
    QStringList list;
    // sectionList(3, 2) gives section2, section3 and section4, and a count of zero or less gives
    // an empty list.
    for (int i = first; i < first + count; ++i)
        list << QStringLiteral("sid/section%1").arg(i);
    return list;
}

} // namespace toctest
