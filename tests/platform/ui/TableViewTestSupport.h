/*
 * Answers a table's questions from plain lists and maps that a test fills in, and turns the
 * table's messages into strings that the test compares in order. Most log entries name a row by
 * the title its index path leads to, so the lists must still hold that row when the entry is
 * written. Committing an edit or moving a row changes the same lists, and a commit then tells the
 * table about the change. Cells come from the table's reuse queue when it has one, and static
 * counters show how many were made and reused.
 */
#pragma once

// A table's data source and delegate in one object over a list of sections of rows, recording the
// questions and messages it gets in order.
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <QtCore/QStringList>

#include <map>
#include <optional>
#include <vector>

#include <ostream>

namespace platform {
// googletest finds this by argument-dependent lookup, so it has to stand in the namespace of
// IndexPath; a failed expectation then prints the path's description.
inline void PrintTo(const IndexPath& p, std::ostream* os)
{
    *os << p.description().toStdString();
}
} // namespace platform

namespace tablesupport {

using namespace platform;

inline const QString kCellIdentifier = QStringLiteral("cell");

// Counts the cells it makes and the times they are reused.
class CountingCell : public TableViewCell {
public:
    CountingCell(TableViewCellStyle style, const QString& identifier)
        : TableViewCell(style, identifier)
    {
        // Nothing here sets the counters back, and being static they run on between tests in one
        // process; zero them or compare with an earlier value.
        ++made;
    }
    void prepareForReuse() override { ++reused; }
    static inline int made = 0;
    static inline int reused = 0;
};

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Row titles per section; heights by title when given, else the table's.
    std::vector<QStringList> sections;
    // Keyed by title and not by path, so a row keeps its height when it moves or when rows come in
    // above it. Rows with equal titles share one height.
    std::map<QString, float> heights;
    std::map<std::int32_t, float> headerHeights;
    std::map<std::int32_t, QString> headerTitles;
    std::map<std::int32_t, QString> footerTitles;
    QStringList log;
    // Covers just the questions for the counts of sections and rows. Requests for cells are logged
    // either way.
    bool logQuestions = false;
    bool commits = false;
    bool moves = false;
    bool answerNoCell = false;
    // An optional, so that even a default-constructed path can be given as the answer; unset lets
    // the asked row through.
    std::optional<IndexPath> redirectSelection;
    QString deleteTitle;

    // The first match wins, section by section, so titles should be unique. With sections {a0, a1}
    // and {b0}, "b0" gives row 0 of section 1; an unknown title gives a default-constructed path.
    IndexPath pathOf(const QString& title) const
    {
        for (std::size_t s = 0; s < sections.size(); ++s)
            if (auto r = sections[s].indexOf(title); r >= 0)
                return IndexPath::forRow(std::int32_t(r), std::int32_t(s));
        return {};
    }
    QString titleAt(const IndexPath& p) const { return sections[std::size_t(p.section())][p.row()]; }
    void note(const QString& what, const IndexPath& p)
    {
        // The two-argument form of arg fills both places at once, so a title that itself contains
        // "%1" is not filled in again.
        log << QStringLiteral("%1 %2").arg(what, titleAt(p));
    }

    std::int32_t numberOfSectionsInTableView(TableView&) override
    {
        if (logQuestions)
            log << "sections";
        return std::int32_t(sections.size());
    }
    std::int32_t numberOfRowsInSection(TableView&, std::int32_t section) override
    {
        if (logQuestions)
            log << QStringLiteral("rows %1").arg(section);
        return std::int32_t(sections[std::size_t(section)].size());
    }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& p) override
    {
        log << QStringLiteral("cell %1").arg(titleAt(p));
        if (answerNoCell)
            return nullptr;
        auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
        if (!cell)
            cell = std::make_shared<CountingCell>(TableViewCellStyle::Default, kCellIdentifier);
        // Set on new and reused cells alike, since a reused one may still show another row's
        // title.
        cell->textLabel()->setText(titleAt(p));
        return cell;
    }
    QString titleForHeaderInSection(TableView&, std::int32_t s) override
    {
        auto it = headerTitles.find(s);
        return it == headerTitles.end() ? QString() : it->second;
    }
    QString titleForFooterInSection(TableView&, std::int32_t s) override
    {
        auto it = footerTitles.find(s);
        return it == footerTitles.end() ? QString() : it->second;
    }
    bool implementsCommitEditingStyle() const override { return commits; }
    // The lists change before the table is told, so a count it asks for during the update is
    // already the new one.
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle style, const IndexPath& p) override
    {
        if (style == TableViewCellEditingStyle::Insert) {
            note("commit insert after", p);
            // The new row goes below the committed one: a commit on row 2 inserts at 3, and the
            // table is told of row 3.
            sections[std::size_t(p.section())].insert(p.row() + 1, "new");
            table.insertRowsAtIndexPaths(
                { IndexPath::forRow(p.row() + 1, p.section()) }, TableViewRowAnimation::Fade);
            return;
        }
        // Logged before the removal; afterwards the path would lead to the next row or past the
        // end.
        note("commit", p);
        sections[std::size_t(p.section())].removeAt(p.row());
        table.deleteRowsAtIndexPaths({ p }, TableViewRowAnimation::Fade);
    }
    TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView&, const IndexPath& p) override
    {
        return insertRows.contains(titleAt(p)) ? TableViewCellEditingStyle::Insert
                                               : TableViewCellEditingStyle::Delete;
    }
    // Titles of the rows that offer insertion; a row not listed here offers deletion.
    QStringList insertRows;
    QStringList indexTitles;
    QStringList sectionIndexTitlesForTableView(TableView&) override { return indexTitles; }
    std::int32_t sectionForSectionIndexTitle(TableView&, const QString& title, std::int32_t) override
    {
        log << "index " + title;
        // Each title leads to the first section whose first row starts with it.
        for (std::size_t s = 0; s < sections.size(); ++s)
            if (!sections[s].isEmpty() && sections[s].front().startsWith(title))
                return std::int32_t(s);
        // Reached when no section matches, for instance because the one meant is empty; the index
        // then leads to the top.
        return 0;
    }
    bool implementsMoveRow() const override { return moves; }
    void moveRowAtIndexPath(TableView&, const IndexPath& from, const IndexPath& to) override
    {
        // The target is logged as a path, since its row still has another title or lies past the
        // end.
        log << QStringLiteral("move %1 to %2").arg(titleAt(from), to.description());
        const QString t = sections[std::size_t(from.section())].takeAt(from.row());
        // The target row counts in the list after the removal: moving row 0 of {a, b, c} to 2
        // leaves {b, c}, then gives {b, c, a}.
        sections[std::size_t(to.section())].insert(to.row(), t);
    }

    std::optional<float> heightForRowAtIndexPath(TableView&, const IndexPath& p) override
    {
        auto it = heights.find(titleAt(p));
        return it == heights.end() ? std::nullopt : std::optional<float>(it->second);
    }
    std::optional<float> heightForHeaderInSection(TableView&, std::int32_t s) override
    {
        auto it = headerHeights.find(s);
        return it == headerHeights.end() ? std::nullopt : std::optional<float>(it->second);
    }
    void willDisplayCell(TableView&, TableViewCell&, const IndexPath& p) override { note("willDisplay", p); }
    void didEndDisplayingCell(TableView&, TableViewCell& cell, const IndexPath&) override
    {
        // Takes the title from the cell, because the path may no longer lead to its row once rows
        // were deleted or moved.
        log << QStringLiteral("didEndDisplaying %1").arg(cell.textLabel()->text());
    }
    bool shouldHighlightRowAtIndexPath(TableView&, const IndexPath& p) override
    {
        note("shouldHighlight", p);
        return true;
    }
    void didHighlightRowAtIndexPath(TableView&, const IndexPath& p) override { note("didHighlight", p); }
    void didUnhighlightRowAtIndexPath(TableView&, const IndexPath& p) override { note("didUnhighlight", p); }
    IndexPath willSelectRowAtIndexPath(TableView&, const IndexPath& p) override
    {
        note("willSelect", p);
        return redirectSelection ? *redirectSelection : p;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& p) override { note("didSelect", p); }
    IndexPath willDeselectRowAtIndexPath(TableView&, const IndexPath& p) override
    {
        note("willDeselect", p);
        return p;
    }
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& p) override { note("didDeselect", p); }
    QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, const IndexPath&) override
    {
        return deleteTitle;
    }
    void willBeginEditingRowAtIndexPath(TableView&, const IndexPath& p) override
    {
        note("willBeginEditing", p);
    }
    void didEndEditingRowAtIndexPath(TableView&, const IndexPath& p) override
    {
        // Logs the path and not the title, as a commit may have removed the row by now.
        log << QStringLiteral("didEndEditing %1").arg(p.description());
    }
};

// n rows titled prefix0, prefix1, ….
inline QStringList titles(const QString& prefix, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << prefix + QString::number(i);
    return list;
}

} // namespace tablesupport
