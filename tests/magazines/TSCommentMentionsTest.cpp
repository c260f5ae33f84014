/*
 * Checks how mentions are found in a comment's text and kept in step while the text is edited.
 * insertMention() replaces the typed word and records a range with its link; shouldChange() is
 * asked before an edit and may refuse it or forget entries, and didReplace() shifts the ranges
 * after it. Ranges are a location and a length in the text.
 */
#include "magazines/TSCommentMentions.h"

#include "model/TSAuthor.h"
#include "model/TSSection.h"
#include "model/TSSectionLink.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<TSSection> mentionedPerson(const QString& name, const QString& authorIdentifier = QString())
{
    auto section = TSSection::sectionWithIdentifier(QStringLiteral("tessary/user%2F") + name, name);
    // Without an identifier the section gets no author, which lets a test cover a person whose id
    // is unknown.
    if (!authorIdentifier.isEmpty()) {
        auto author = std::make_shared<TSAuthor>();
        author->setIdentifier(authorIdentifier);
        section->setAuthor(author);
    }
    return section;
}

} // namespace

TEST(TSCommentMentions, TheMentionAtTheCaretIsTheAtSignWordAroundIt)
{
    // The at sign is at index 3 and the text is 6 long, so the range 3, 3 is "@bo".
    const QString text = QStringLiteral("hi @bo");
    const struct {
        qsizetype caret;
        platform::Range expected;
    } rows[] = {
        { 6, platform::Range(3, 3) },
        { 5, platform::Range(3, 3) }, // between b and o: the whole word
        { 3, platform::Range::notFound() }, // before the at sign
        { 0, platform::Range::notFound() },
        { platform::NotFound, platform::Range::notFound() },
    };
    for (const auto& row : rows)
        EXPECT_EQ(TSCommentMentions::mentionRangeAtCaret(text, row.caret), row.expected) << row.caret;
    // The caret is after "b" on the second line; the line break ends the word, so "@x" is not
    // found from there.
    EXPECT_EQ(
        TSCommentMentions::mentionRangeAtCaret(QStringLiteral("a @x\nb"), 6), platform::Range::notFound());
    // An at sign inside a word starts a mention as well: the range covers "@home" and leaves
    // "mail" out.
    EXPECT_EQ(TSCommentMentions::mentionRangeAtCaret(QStringLiteral("mail@home"), 9), platform::Range(4, 5));
}

// A picked entry replaces the word with its name and a space, and every mention after it moves.
TEST(TSCommentMentions, InsertingAMentionMovesTheMentionsAfterIt)
{
    TSCommentMentions mentions;
    auto first = mentions.insertMention(QStringLiteral("@an and @bo"), platform::Range(8, 3),
        mentionedPerson(QStringLiteral("Bob"), QStringLiteral("7")));
    EXPECT_EQ(first.text, QStringLiteral("@an and Bob "));
    ASSERT_EQ(mentions.entries().size(), 1u);
    // The range covers "Bob" at 8 to 10 and not the space added after it.
    EXPECT_EQ(mentions.entries()[0].first, platform::Range(8, 3));
    EXPECT_EQ(first.link->author()->identifier(), QStringLiteral("7"));
    EXPECT_EQ(first.link->type(), 3);

    const auto second = mentions.insertMention(
        first.text, platform::Range(0, 3), mentionedPerson(QStringLiteral("Annabel")));
    // Two spaces follow the name: the inserted one and the one that was already behind "@an". The
    // caret, at 8, is between them.
    EXPECT_EQ(second.text, QStringLiteral("Annabel  and Bob "));
    EXPECT_EQ(second.caret, 8);
    ASSERT_EQ(mentions.entries().size(), 2u);
    // Bob moved by the five units Annabel's insertion added.
    EXPECT_EQ(mentions.entries()[0].first, platform::Range(13, 3));
    // The link carries its own copy of the range, and it has to move with the entry.
    EXPECT_EQ(mentions.entries()[0].second->referringTextRange(), platform::Range(13, 3));
    EXPECT_EQ(mentions.entries()[1].first, platform::Range(0, 7));
    const auto author = mentions.entries()[1].second->author();
    EXPECT_TRUE(!author || author->identifier().isEmpty());
}

TEST(TSCommentMentions, AnEditIntoAMentionSelectsItAndAWholeOneIsForgotten)
{
    TSCommentMentions mentions;
    const auto inserted = mentions.insertMention(
        QStringLiteral("see @an"), platform::Range(4, 3), mentionedPerson(QStringLiteral("Ann")));
    // "Ann" takes 4 to 6 and its space is at 7, so the delete of one unit at 6 below hits the last
    // letter.
    ASSERT_EQ(inserted.text, QStringLiteral("see Ann "));
    // A delete right after the name (its space gone) would cut into it: the name is selected.
    auto decision = mentions.shouldChange(platform::Range(6, 1));
    EXPECT_FALSE(decision.allowed);
    EXPECT_EQ(decision.selection, platform::Range(4, 3));
    EXPECT_EQ(mentions.entries().size(), 1u);
    // Typing strictly inside selects the whole mention too.
    decision = mentions.shouldChange(platform::Range(5, 0));
    EXPECT_FALSE(decision.allowed);
    EXPECT_EQ(decision.selection, platform::Range(4, 3));
    // The selected whole goes, with its entry.
    decision = mentions.shouldChange(platform::Range(4, 3));
    EXPECT_TRUE(decision.allowed);
    EXPECT_EQ(decision.forgotten, std::vector<platform::Range> { platform::Range(4, 3) });
    // The entry is dropped by shouldChange() itself, before any didReplace() reports the edit.
    EXPECT_TRUE(mentions.isEmpty());
}

TEST(TSCommentMentions, EditsBeforeAMentionMoveItAndEditsAfterItDoNot)
{
    TSCommentMentions mentions;
    mentions.insertMention(
        QStringLiteral("@an is here"), platform::Range(0, 3), mentionedPerson(QStringLiteral("Ann")));
    // The arguments are the replaced range and the length of the new text; an edit that begins
    // behind the mention leaves it alone.
    mentions.didReplace(platform::Range(10, 0), 4); // typed after it
    EXPECT_EQ(mentions.entries()[0].first, platform::Range(0, 3));
    // An insertion at 0 touches the edge of the mention but is not inside it, so it is allowed;
    // the two units typed there move the range from 0 to 2.
    ASSERT_TRUE(mentions.shouldChange(platform::Range(0, 0)).allowed); // typed right before it
    mentions.didReplace(platform::Range(0, 0), 2);
    EXPECT_EQ(mentions.entries()[0].first, platform::Range(2, 3));
    mentions.didReplace(platform::Range(0, 2), 0); // and deleted again
    EXPECT_EQ(mentions.entries()[0].first, platform::Range(0, 3));
    // The links handed out for sending still hold the one mention after all the shifting.
    const auto links = mentions.sectionLinksForRanges();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].second->displayName(), QStringLiteral("Ann"));
}
