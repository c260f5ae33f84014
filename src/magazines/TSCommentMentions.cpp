/*
 * Keeps a list of name ranges and their links in step with a comment's text while it is edited. An
 * edit passes through shouldChange before the text changes and didReplace after it; insertMention
 * makes its own replacement and calls didReplace itself. A range is held twice, as the key in
 * entries_ and inside the link, so a move has to update both.
 */
#include "magazines/TSCommentMentions.h"

#include "model/TSAuthor.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"

#include "platform/base/Format.h"

#include <algorithm>

namespace {

constexpr std::int32_t kMentionLinkTypeText = 3;
constexpr std::int32_t kMentionTargetTypeUser = 1;

bool mentionBreaks(QChar unit)
{
    return unit.isSpace() || unit == QChar(0x2028) || unit == QChar(0x2029);
}

} // namespace

TSSocialRequest::SectionLinksForRanges TSCommentMentions::sectionLinksForRanges() const
{
    TSSocialRequest::SectionLinksForRanges links;
    for (const auto& [range, link] : entries_)
        links.emplace_back(range, link);
    return links;
}

platform::Range TSCommentMentions::mentionRangeAtCaret(const QString& text, qsizetype caret)
{
    if (caret == platform::NotFound || caret <= 0 || caret > text.size())
        return platform::Range::notFound();
    qsizetype start = -1;
    // In "hi @bo" with the caret at 6, the scan goes back from index 5 to the at sign at 3, and
    // the answer is location 3, length 3.
    for (qsizetype i = caret - 1; i >= 0; --i) {
        const QChar unit = text.at(i);
        if (mentionBreaks(unit))
            return platform::Range::notFound();
        if (unit == QLatin1Char('@')) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return platform::Range::notFound();
    qsizetype end = start;
    // The end may lie past the caret, so a caret in the middle of the word still takes all of it.
    while (end < text.size() && !mentionBreaks(text.at(end)))
        ++end;
    return platform::Range(start, end - start);
}

TSCommentMentions::Decision TSCommentMentions::shouldChange(platform::Range edit)
{
    Decision decision;
    platform::Range extended = edit;
    std::vector<platform::Range> forget;
    for (const auto& [mention, link] : entries_) {
        const platform::Range overlap = platform::intersection(mention, edit);
        // Typing has a zero-length range, which an overlap cannot show. The strict comparisons
        // leave both edges free: with a mention from 5 to 9, typing at 5 or 9 goes ahead and
        // typing at 7 is refused.
        const bool inside = mention.location < edit.location && edit.location < mention.max();
        if (overlap.isEmpty() && !inside)
            continue;
        if (overlap == mention)
            forget.push_back(mention);
        else
            extended = platform::unionRange(extended, mention);
    }
    // Returns before anything is forgotten, even mentions the edit covers wholly. An edit from 0
    // to 7 against a mention from 5 to 9 answers the selection 0 to 9; repeated over that
    // selection, it covers the mention and is allowed.
    if (extended != edit) {
        decision.allowed = false;
        decision.selection = extended;
        return decision;
    }
    std::erase_if(entries_, [&](const Entry& entry) {
        return std::find(forget.begin(), forget.end(), entry.first) != forget.end();
    });
    decision.forgotten = std::move(forget);
    return decision;
}

void TSCommentMentions::didReplace(platform::Range replaced, qsizetype insertedLength)
{
    const qsizetype delta = insertedLength - replaced.length;
    if (delta == 0)
        return;
    // Every moved mention takes its new range at once, so that none lands on another's key.
    for (auto& [range, link] : entries_) {
        // A mention that starts exactly at the end of the replaced text moves too, so typing right
        // before a name pushes it along.
        if (range.location < replaced.max())
            continue;
        range.location += delta;
        if (link)
            link->setReferringTextRange(range);
    }
}

TSCommentMentions::Insertion TSCommentMentions::insertMention(
    const QString& text, platform::Range word, const std::shared_ptr<TSSection>& section)
{
    Insertion insertion;
    if (!section || !word.isFound() || !word.isWithin(text.size())) {
        insertion.text = text;
        insertion.caret = text.size();
        return insertion;
    }
    const QString name = section->displayName().isEmpty() ? section->summary() : section->displayName();
    const QString inserted = platform::format(QStringLiteral("%@ "), name);
    insertion.text = text;
    insertion.text.replace(word.location, word.length, inserted);
    insertion.caret = word.location + inserted.size();
    // The mentions after the word move with the text.
    didReplace(word, inserted.size());

    auto link = std::make_shared<TSSectionLink>();
    link->setType(kMentionLinkTypeText);
    link->setTargetType(kMentionTargetTypeUser);
    link->setIdentifier(section->identifier());
    link->setDisplayName(section->displayName());
    link->setSectionImage(section->sectionImage());
    link->setReferringText(name);
    // The range leaves out the space after the name. Replacing "@bo" at 3 by "Bob " gives location
    // 3, length 3, and a caret at 7.
    const platform::Range range(word.location, name.size());
    link->setReferringTextRange(range);
    if (const auto author = section->author(); author && !author->identifier().isEmpty()) {
        auto person = std::make_shared<TSAuthor>();
        person->setIdentifier(author->identifier());
        person->setUsername(section->displayName());
        link->setAuthor(person);
    }
    std::erase_if(entries_, [&](const Entry& entry) { return entry.first == range; });
    entries_.emplace_back(range, link);
    insertion.link = link;
    return insertion;
}
