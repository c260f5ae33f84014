#pragma once

#include "user/TSSocialRequest.h"

#include "platform/base/Range.h"

#include <QtCore/QString>

#include <memory>
#include <utility>
#include <vector>

class TSSection;
class TSSectionLink;

// The people and sections mentioned in a flip's comment, each by the range of its name in the
// comment (UTF-16 units), and the rules that keep the ranges true while the comment is edited: an
// edit moves the mentions after it, an edit that would cut into a mention selects the whole of it
// instead, and a mention deleted or overwritten as a whole is forgotten. Inserting a picked mention
// moves the mentions after it too. Ranges never overlap. Main thread.
class TSCommentMentions {
public:
    using Entry = std::pair<platform::Range, std::shared_ptr<TSSectionLink>>;

    const std::vector<Entry>& entries() const { return entries_; }
    bool isEmpty() const { return entries_.empty(); }
    // The mentions as the flip sends them.
    TSSocialRequest::SectionLinksForRanges sectionLinksForRanges() const;

    // The at-sign word around the caret: from the at sign before it (no white space between) up to
    // the next white space; not found when there is none.
    static platform::Range mentionRangeAtCaret(const QString& text, qsizetype caret);

    // What to do before replacing `edit`: go ahead (the mentions it covers wholly are forgotten at
    // once), or select `selection` (every mention it would cut into, whole) and change nothing.
    struct Decision {
        bool allowed = true;
        platform::Range selection;
        // Mentions forgotten by the edit, whose names go back to the plain colour.
        std::vector<platform::Range> forgotten;
    };
    Decision shouldChange(platform::Range edit);
    // After `replaced` became `insertedLength` units: the mentions at or after its end move by the
    // difference, all together.
    void didReplace(platform::Range replaced, qsizetype insertedLength);

    // Replaces the at-sign word `word` by the section's name (its summary when it has none) and a
    // space, and records the mention. Answers the new text and the caret after the inserted space.
    struct Insertion {
        QString text;
        qsizetype caret = 0;
        std::shared_ptr<TSSectionLink> link;
    };
    Insertion insertMention(
        const QString& text, platform::Range word, const std::shared_ptr<TSSection>& section);

    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};
