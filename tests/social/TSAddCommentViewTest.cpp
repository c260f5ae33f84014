// The reply field's @-mentions as a person types: the word under the cursor, a picked person's name
// bound by its range, and every later edit keeping the ranges right (or taking a mention whole).
#include "support/SocialTestSupport.h"

#include "model/TSSectionLink.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "social/TSAddCommentView.h"
#include "ui/TSPaperButton.h"
#include "ui/TSTextView.h"
#include "user/TSAccount.h"

using namespace socialtest;

namespace {

// Signed in to the own service, so that mentions and the Send button are there.
class ReplyingUser : public SignedInUser {
public:
    // A single account is on offer: asking for its own service name finds it, and any other name
    // gets null, so mentions work here only for the own service.
    std::shared_ptr<TSUserAccount> accountWithName(const QString& service) const override
    {
        return service == account->serviceName() ? account : nullptr;
    }
    // A member initialiser, so each user object carries a fresh account; its "service" value is
    // what accountWithName compares names against.
    std::shared_ptr<TSAccount> account
        = TSModelObject::createWithDictionary<TSAccount>(platform::Value::Dictionary {
            { "service", "tessary" }, { "userid", "7" },
            { "screenname", "me" } }.build());
};

class TSAddCommentViewTest : public SocialTest {
protected:
    // The order counts: the signed-in user has to be current before the field is asked to become
    // first responder, since without an account the field refuses editing, as the last test shows.
    void SetUp() override
    {
        SocialTest::SetUp();
        replying = std::make_shared<ReplyingUser>();
        TSCurrentUser::setCurrent(replying);
        window->addSubview(field);
        field->setFrame(platform::Rect(0, 0, 320, 60));
        field->setItem(sharedPost());
        field->layoutIfNeeded();
        // Being fatal, a failure here keeps the test body from running, so no test types into a
        // field that never began editing.
        ASSERT_TRUE(field->textView()->becomeFirstResponder());
    }
    void TearDown() override
    {
        field->textView()->resignFirstResponder();
        field->removeFromSuperview();
        SocialTest::TearDown();
    }
    platform::TextView& text() { return *field->textView(); }
    // Sends one insertText per QChar, so each goes through the field's typing path like a key
    // press. A character outside the basic plane would arrive as two halves.
    void type(const QString& characters)
    {
        for (const QChar c : characters)
            text().insertText(QString(c));
    }
    void cursorAt(qsizetype at) { text().setSelectedRange(platform::Range(at, 0)); }
    static std::shared_ptr<TSSection> person(const QString& id, const QString& name)
    {
        auto section = TSSection::sectionWithIdentifier(id);
        section->setDisplayName(name);
        return section;
    }
    // Calls the field's delegate method directly with a newly made picker, not the one the field
    // opened, so no test has to load or scroll a list of people.
    void pick(const QString& id, const QString& name)
    {
        auto picker = TSMentionSectionPickerViewController::create();
        field->mentionSectionPickerDidFinishWithSection(*picker, person(id, name));
    }
    // Ranges come in the order the field keeps its mentions, which is the order of picking and not
    // of the text: a later pick at the start of the text comes last.
    QList<platform::Range> ranges() const
    {
        QList<platform::Range> list;
        for (const auto& [range, link] : field->mentions())
            list << range;
        return list;
    }

    std::shared_ptr<ReplyingUser> replying;
    std::shared_ptr<platform::Window> window = platform::Window::create(platform::Rect(0, 0, 320, 480));
    std::shared_ptr<TSAddCommentView> field = std::make_shared<TSAddCommentView>();
};

TEST_F(TSAddCommentViewTest, TheMentionIsTheWholeAtWordAroundTheCursor)
{
    type(QStringLiteral("hi @annlee there"));
    // "hi " fills 0 to 2, so "@annlee" starts at 3 and is 7 long; the cursor at 6 stands inside
    // it, and the range still begins at the at sign.
    cursorAt(6);
    EXPECT_EQ(field->currentMentionRange(), platform::Range(3, 7));
    EXPECT_EQ(field->currentMentionString(), "@annlee");
    // The cursor is now in "hi", a word without an at sign, and the not-found range stands for no
    // mention.
    cursorAt(1);
    EXPECT_TRUE(field->currentMentionRange().isNotFound());
    // Typing an at sign opens the picker; a blank right after closes it.
    field->reset();
    type(QStringLiteral("@an"));
    EXPECT_TRUE(field->mentionViewController());
    type(QStringLiteral(" "));
    EXPECT_FALSE(field->mentionViewController());
}

TEST_F(TSAddCommentViewTest, APickedPersonReplacesTheAtWordWithTheNameAndItsLink)
{
    type(QStringLiteral("hey @ann"));
    pick(QStringLiteral("tessary/user/1"), QStringLiteral("Ann Lee-Ox"));
    // The at-word is gone, not added to, and a blank follows the name so that typing can go on.
    EXPECT_EQ(field->text(), "hey Ann Lee-Ox ");
    // "hey " is 4 long, the name 10 and the added blank 1, so the cursor lands at 15.
    EXPECT_EQ(text().selectedRange(), platform::Range(15, 0));
    ASSERT_EQ(field->mentions().size(), 1u);
    const auto& [range, link] = field->mentions().front();
    // The range covers the name alone, blanks and hyphen included, and leaves out the blank added
    // after it.
    EXPECT_EQ(range, platform::Range(4, 10));
    EXPECT_EQ(link->referringTextRange(), range);
    EXPECT_EQ(link->type(), kTSSectionLinkTypeText);
    EXPECT_EQ(link->targetType(), kTSSectionLinkTargetTypeUser);
    EXPECT_EQ(link->identifier(), "tessary/user/1");
    EXPECT_EQ(field->sectionLinksForRanges().size(), 1u);
}

TEST_F(TSAddCommentViewTest, EditsBeforeInsideAndAfterAMentionKeepTheRangesRight)
{
    type(QStringLiteral("@a"));
    pick(QStringLiteral("u1"), QStringLiteral("Ann"));
    type(QStringLiteral("and @b"));
    pick(QStringLiteral("u2"), QStringLiteral("Bo"));
    EXPECT_EQ(field->text(), "Ann and Bo ");
    // "Ann " and "and " are 4 each, which puts "Bo" at 8.
    EXPECT_EQ(ranges(), (QList<platform::Range> { { 0, 3 }, { 8, 2 } }));

    // Three characters before both mentions move both by three.
    cursorAt(0);
    type(QStringLiteral("Hi "));
    EXPECT_EQ(field->text(), "Hi Ann and Bo ");
    EXPECT_EQ(ranges(), (QList<platform::Range> { { 3, 3 }, { 11, 2 } }));

    // Typing inside a mention selects it instead.
    cursorAt(4);
    // The mention lies at 3 to 5, so position 4 is inside it; the letter is swallowed and the text
    // stays as it was.
    text().insertText(QStringLiteral("x"));
    EXPECT_EQ(field->text(), "Hi Ann and Bo ");
    EXPECT_EQ(text().selectedRange(), platform::Range(3, 3));

    // Backspace at a mention's end selects it; the next one takes it and its link.
    cursorAt(13);
    text().deleteBackward();
    // The first backspace changes only the selection, which gives the person a chance to see that
    // the whole name will go.
    EXPECT_EQ(text().selectedRange(), platform::Range(11, 2));
    text().deleteBackward();
    // Only the two letters of "Bo" leave; the blank before it and the one after it both stay,
    // hence two at the end.
    EXPECT_EQ(field->text(), "Hi Ann and  ");
    EXPECT_EQ(ranges(), (QList<platform::Range> { { 3, 3 } }));

    // After the last mention nothing moves.
    cursorAt(field->text().size());
    type(QStringLiteral("ok"));
    EXPECT_EQ(ranges(), (QList<platform::Range> { { 3, 3 } }));
}

TEST_F(TSAddCommentViewTest, APickBeforeAnotherMentionMovesTheLaterOne)
{
    type(QStringLiteral("@b"));
    pick(QStringLiteral("u2"), QStringLiteral("Bo"));
    cursorAt(0);
    type(QStringLiteral("@a "));
    // "@a " put in at 0 is three characters, so "Bo" moves from 0 to 3.
    EXPECT_EQ(ranges(), (QList<platform::Range> { { 3, 2 } }));
    // The at-word "@a" (2) becomes "Annabel " (8): the later mention moves by six.
    cursorAt(2);
    pick(QStringLiteral("u1"), QStringLiteral("Annabel"));
    // Two blanks stand before "Bo": one added by the pick and the one typed after "@a".
    EXPECT_EQ(field->text(), "Annabel  Bo ");
    EXPECT_EQ(ranges(), (QList<platform::Range> { { 9, 2 }, { 0, 7 } }));
    // The rule behind all the range arithmetic: the text under a mention's range is the very text
    // its link refers to.
    for (const auto& [range, link] : field->mentions())
        EXPECT_EQ(field->text().mid(range.location, range.length), link->referringText());
}

TEST_F(TSAddCommentViewTest, NoRangeOutlivesTheTextThatHeldIt)
{
    type(QStringLiteral("@a"));
    pick(QStringLiteral("u1"), QStringLiteral("Ann"));
    // The text replaced from outside the typing path: the mention goes with it.
    field->setText(QStringLiteral("A"));
    // "A" is shorter than the old range of 0 to 3, so a mention left behind would point past the
    // end of the text.
    EXPECT_TRUE(field->mentions().empty());
}

TEST_F(TSAddCommentViewTest, ReturnWhileThePickerShowsPicksInsteadOfABreak)
{
    type(QStringLiteral("@zz"));
    ASSERT_TRUE(field->mentionViewController());
    // The break is handed over in one call, as the Return key does, while the picker is known to
    // be up.
    text().insertText(QStringLiteral("\n"));
    EXPECT_FALSE(field->text().contains(QLatin1Char('\n')));
}

TEST_F(TSAddCommentViewTest, SendPostsOnlyATextWithinTheLimit)
{
    EXPECT_FALSE(field->shouldPostComment());
    type(QStringLiteral("Good"));
    EXPECT_TRUE(field->shouldPostComment());
    field->layoutIfNeeded();
    EXPECT_TRUE(field->sendButton()->isEnabled());
}

TEST_F(TSAddCommentViewTest, UnderFiveLinesTheTextNeitherScrollsNorIsCutAtTheTextViewsEdges)
{
    // As the field first shows (its placeholder), and with a short reply typed.
    for (const QString& typed : { QString(), QStringLiteral("Good") }) {
        // The first round types nothing, as the loop in type() has no characters to send, and so
        // leaves the placeholder showing.
        type(typed);
        field->layoutIfNeeded();
        // The view is pushed 12 points down on purpose; reading back 0 shows that the field does
        // not let a short text scroll.
        text().setContentOffset(platform::Point(0, 12), false);
        EXPECT_FALSE(text().clipsToBounds()) << typed.toStdString();
        EXPECT_EQ(text().contentOffset().y, 0) << typed.toStdString();
    }
    type(QStringLiteral("\n\n\n\nfifth line"));
    field->layoutIfNeeded();
    // "Good" from the loop's last round is line one, and the four breaks add four more.
    EXPECT_EQ(field->numberOfLines(), 5u);
    EXPECT_TRUE(text().clipsToBounds());
}

TEST_F(TSAddCommentViewTest, WithoutAnAccountEditingWaitsForSignIn)
{
    // SetUp left the field editing, so it has to give that up before a new attempt can be refused.
    text().resignFirstResponder();
    TSCurrentUser::setCurrent(user);
    field->layoutIfNeeded();
    EXPECT_FALSE(text().becomeFirstResponder());
    ASSERT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
    // The alert is closed here so that it does not stay on show after the test.
    platform::AlertView::visibleAlerts().front()->dismissWithClickedButtonIndex(0, false);
}

} // namespace
