// Phrases about social activity: how many people a phrase names, which key it reads for the item's
// service, and how the like line fits a width.
#include "support/SocialTestSupport.h"

#include "foundation/StringFormatting.h"
#include "foundation/StringUtility.h"
#include "foundation/TSPreferences.h"
#include "items/TSSocialFormatter.h"
#include "layout/text/TSAttributedText.h"
#include "model/TSAuthor.h"
#include "model/TSFeed.h"
#include "model/TSFranchise.h"
#include "model/TSItem.h"
#include "model/TSSection.h"
#include "model/TSSectionCover.h"
#include "model/TSSectionLink.h"
#include "model/TSStatusUpdate.h"
#include "platform/base/Format.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/Value.h"
#include "platform/graphics/Font.h"
#include "user/TSService.h"

using namespace socialtest;

namespace {

// The user made only the likes that are not "ref-" items of named people.
class FormatterUser : public SignedInUser {
public:
    // Narrows the base answer and never widens it. A like made by by() for Ann has the remote ID
    // ref-Ann, so it reads as hers and not as the user's. Without this the like line could put the
    // word for you where her name belongs.
    bool isAuthorOfItem(const TSItem& item) const override
    {
        return SignedInUser::isAuthorOfItem(item) && !item.remoteID().startsWith(QStringLiteral("ref-"));
    }
};

class TSSocialFormatterTest : public SocialTest {
protected:
    // The user is installed after the base set-up, so nothing the base installs can take its
    // place. The same object is kept in user and made current: the like line test adds a like
    // through user and expects it to read as the current user's own.
    void SetUp() override
    {
        SocialTest::SetUp();
        user = std::make_shared<FormatterUser>();
        TSCurrentUser::setCurrent(user);
    }

    // A referred-by item of the kind given, by a named person.
    template <typename T> static std::shared_ptr<TSItem> by(const QString& name)
    {
        auto item = std::make_shared<T>();
        auto author = std::make_shared<TSAuthor>();
        author->setDisplayName(name);
        item->setAuthor(author);
        // Must keep the ref- prefix, the mark by which FormatterUser tells other people's items
        // from the user's.
        item->setRemoteID(QStringLiteral("ref-") + name);
        return item;
    }
    // The count is set last and apart from the names, so the two can disagree. Two names with a
    // count of 5 leave three people unnamed, and three names with a count of 1 stand for a count
    // that lags behind its list.
    static std::shared_ptr<TSPost> postWithLikes(
        const QString& service, const QStringList& names, std::uint32_t count)
    {
        auto post = sharedPost(service);
        for (const auto& name : names)
            post->addReferredByItem(by<TSLike>(name));
        post->setLikeCount(count);
        return post;
    }
    // Expected phrases are looked up by key instead of being spelled out, so the tests check which
    // key is chosen and a reworded phrase does not break them.
    static QString text(const char* key) { return TSLocalizedStringForKey(QString::fromLatin1(key)); }
};

// The type follows from how many people are named and how many remain. With no names, 20 people
// still get an exact count (type 2), while 25 get the open-ended form (type 3). With one name, the
// types 4, 5 and 6 stand for nobody, one person or several remaining. Two names and three names
// with nobody left over are told apart as 7 and 10.
TEST_F(TSSocialFormatterTest, TheFormatTypeFollowsNamesAndUnnamedPeople)
{
    struct Row {
        const char* name;
        std::int32_t names, remaining, type;
    };
    const Row rows[] = {
        { "nobody", 0, 0, 0 },
        { "one unnamed", 0, 1, 1 },
        { "twenty unnamed", 0, 20, 2 },
        { "more than twenty", 0, 25, 3 },
        { "one name", 1, 0, 4 },
        { "one name and one", 1, 1, 5 },
        { "one name and more", 1, 4, 6 },
        { "two names", 2, 0, 7 },
        { "names and one", 3, 1, 8 },
        { "names and more", 2, 4, 9 },
        { "three names", 3, 0, 10 },
        // A count lagging behind its list never makes a negative count.
        { "count behind the names", 2, -3, 7 },
        { "count behind, no names", 0, -1, 0 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(TSSocialFormatter::stringFormatTypeForNumberOfNames(row.names, row.remaining), row.type)
            << row.name;
}

// What goes into the format depends on the names and on the total less the names. For A and B out
// of 6, four people remain, so the format gets the joined names and 4. For A, B and C out of 3
// nobody remains, and the last name is split off: the first placeholder gets A, B and the second
// gets C.
TEST_F(TSSocialFormatterTest, TheFormatIsFilledWithTheArgumentsOfItsType)
{
    struct Row {
        const char* name;
        const char* format;
        std::int32_t total;
        QStringList names;
        const char* expected;
    };
    // Without names the number shown stops at 20, so a total of 25 is passed to the format as 20
    // and the plus sign comes from the format itself. A total of 1 for two names would leave -1
    // people, which is taken as nobody, and both names are still printed.
    const Row rows[] = {
        { "nobody uses no format", "%d people", 0, {}, "" },
        { "twenty-five shown as twenty", "%d+", 25, {}, "20+" },
        { "twenty exactly", "%d", 20, {}, "20" },
        { "three names", "%@ & %@", 3, { "A", "B", "C" }, "A, B & C" },
        { "two names and four", "%@ +%d", 6, { "A", "B" }, "A, B +4" },
        { "a total below the names counts nobody else", "%@ & %@", 1, { "A", "B" }, "A & B" },
        { "a mismatched format does not read past its arguments", "%@ %@ %@", 1, { "A" }, nullptr },
    };
    for (const Row& row : rows) {
        const QString out = TSSocialFormatter::displayedNameStringWithFormatString(
            QString::fromLatin1(row.format), row.total, row.names);
        // A null expected text marks the row whose format asks for three names and is given one.
        // The full output is left open; the check is that the call returns with the one name in
        // first place.
        if (row.expected)
            EXPECT_EQ(out, QString::fromLatin1(row.expected)) << row.name;
        else
            EXPECT_TRUE(out.startsWith(QStringLiteral("A "))) << row.name << ": " << out.toStdString();
    }
}

// The first argument is the action: 0 liked, 1 retweeted, 2 favorited, 3 plus-oned. The second is
// the format type from the first test, so type 3 asks for the phrase for more than twenty people.
TEST_F(TSSocialFormatterTest, EachSocialActionHasItsOwnKeysAndPlusOnesHaveABound)
{
    EXPECT_EQ(
        TSSocialFormatter::likeFormatStringForSocialAction(0, 3), text("LIKED_THIS_INLINE_N+_PEOPLE_FORMAT"));
    EXPECT_EQ(TSSocialFormatter::likeFormatStringForSocialAction(1, 7),
        text("RETWEETED_THIS_INLINE_BY_X_AND_X_FORTMAT"));
    EXPECT_EQ(TSSocialFormatter::likeFormatStringForSocialAction(2, 10),
        text("FAVORITED_THIS_INLINE_BY_X_AND_X_FORMAT"));
    EXPECT_EQ(TSSocialFormatter::likeFormatStringForSocialAction(3, 1),
        text("PLUS_ONED_THIS_INLINE_N_PEOPLE_FORMAT"));
    EXPECT_EQ(TSSocialFormatter::likeFormatStringForSocialAction(3, 3),
        text("PLUS_ONED_THIS_INLINE_N+_PEOPLE_FORMAT"));
    // The two phrases have to differ as texts too. If both keys read the same, the two checks
    // above would pass whichever key was chosen.
    EXPECT_NE(text("PLUS_ONED_THIS_INLINE_N+_PEOPLE_FORMAT"), text("PLUS_ONED_THIS_INLINE_N_PEOPLE_FORMAT"));
    // Values without a phrase give an empty text: action 4 is one past the last action, type 0 is
    // the case of nobody, and type 11 is one past the last type.
    EXPECT_EQ(TSSocialFormatter::likeFormatStringForSocialAction(4, 1), QStringLiteral(""));
    EXPECT_EQ(TSSocialFormatter::likeFormatStringForSocialAction(0, 0), QStringLiteral(""));
    EXPECT_EQ(TSSocialFormatter::likeFormatStringForSocialAction(0, 11), QStringLiteral(""));
}

TEST_F(TSSocialFormatterTest, TheLikeLineNamesTheUserFirstAndCountsPerService)
{
    const auto font = platform::Font::systemFont(14);
    // No likes: the empty string, not nil.
    const QString none = TSSocialFormatter::displayedLikeStringForItem(sharedPost(), font, 500);
    EXPECT_TRUE(none.isEmpty());
    // Both checks are needed, since isEmpty() is also true for a null QString.
    EXPECT_FALSE(none.isNull());

    // One like, by the user.
    auto mine = sharedPost();
    // A single like by the current user takes the singular format, with the word for you in place
    // of a name.
    mine->addLikeItemWithUser(user);
    EXPECT_EQ(TSSocialFormatter::displayedLikeStringForItem(mine, font, 500),
        platform::format(text("LIKED_THIS_INLINE_BY_X_SINGULAR_FORMAT"), text("YOU")));

    // Names show on a service that names people; the count is the item's.
    auto named = postWithLikes(QStringLiteral("facebook"), { "Ann", "Bo" }, 5);
    EXPECT_EQ(TSSocialFormatter::displayedLikeStringForItem(named, font, 1000),
        platform::format(text("LIKED_THIS_INLINE_BY_X_AND_N_OTHERS_FORMAT"), QStringLiteral("Ann, Bo"), 3));
    // Width 0 names nobody.
    EXPECT_EQ(TSSocialFormatter::displayedLikeStringForItem(named, font, 0),
        platform::format(text("LIKED_THIS_INLINE_N_PEOPLE_FORMAT"), 5));
    // A count behind the list gives no negative count.
    auto lagging = postWithLikes(QStringLiteral("facebook"), { "Ann", "Bo", "Cy" }, 1);
    const QString lag = TSSocialFormatter::displayedLikeStringForItem(lagging, font, 1000);
    EXPECT_FALSE(lag.contains(QLatin1Char('-'))) << lag.toStdString();

    // Retweets stand for likes on "twitter".
    auto tweet = sharedPost(QStringLiteral("twitter"));
    // The two counts differ so that the result shows which one was read: 3 can come only from the
    // shares, 9 only from the likes.
    tweet->setShareCount(3);
    tweet->setLikeCount(9);
    EXPECT_EQ(TSSocialFormatter::displayedLikeCountForItem(tweet), 3u);
    EXPECT_EQ(TSSocialFormatter::displayedLikeStringForItem(tweet, font, 0),
        platform::format(text("RETWEETED_THIS_INLINE_N_PEOPLE_FORMAT"), 3));
}

// Dropping a name also raises the number of others, so the phrase changes in more than one place.
// The width therefore has to hold for the finished phrase in the same font, not for the names
// alone. The widths run from 60 up to 2000, where even the fourth name is shown.
TEST_F(TSSocialFormatterTest, AFittedLikeLineIsThePhraseThatWasMeasured)
{
    const auto font = platform::Font::systemFont(14);
    auto named
        = postWithLikes(QStringLiteral("facebook"), { "Annabelle", "Bartholomew", "Cyrus", "Dorothea" }, 40);
    for (float width : { 60.f, 150.f, 240.f, 330.f, 2000.f }) {
        const QString line = TSSocialFormatter::displayedLikeStringForItem(named, font, width);
        // Forty unnamed people read as "20 or more".
        const bool countOnly = line == platform::format(text("LIKED_THIS_INLINE_N+_PEOPLE_FORMAT"), 20);
        // Either nobody is named, or what is returned fits the width it was fitted to.
        EXPECT_TRUE(countOnly || ts_integralSizeWithFont(line, font).width <= width)
            << width << ": " << line.toStdString();
        // Forty likes less one to four names leave 39 to 36 others, so one of these numbers must
        // appear as soon as anyone is named. Counting just the names that were dropped would give
        // 3 at most.
        EXPECT_TRUE(countOnly || line.contains(QStringLiteral("36")) || line.contains(QStringLiteral("37"))
            || line.contains(QStringLiteral("38")) || line.contains(QStringLiteral("39")))
            << "the count stays the item's: " << line.toStdString();
    }
    EXPECT_TRUE(TSSocialFormatter::displayedLikeStringForItem(named, font, 2000)
                    .contains(QStringLiteral("Dorothea")));
}

TEST_F(TSSocialFormatterTest, TheIconCommentaryPutsEachCountAfterItsPicture)
{
    const auto font = platform::Font::systemFont(14);
    const auto grey = platform::Color::white(0.4f, 1);
    // With no counts there is no object at all, so a caller has to test the result before reading
    // it.
    EXPECT_FALSE(TSSocialFormatter::displayedCommentaryIconStringForItem(sharedPost(), font, grey, false))
        << "nothing to count, nothing to show";
    // 1500 likes are past the bound of 20, so the like part takes the open-ended phrase. Ann goes
    // unnamed, because the expected text is the like line at width 0.
    auto post = postWithLikes(QStringLiteral("facebook"), { "Ann" }, 1500);
    post->setCommentCount(2);
    const auto line = TSSocialFormatter::displayedCommentaryIconStringForItem(post, font, grey, true);
    ASSERT_TRUE(line);
    // The shipped service has no small pictures for them: each count reads as its phrase, one
    // after the other.
    EXPECT_EQ(line->imageCount(), 0);
    // The two phrases follow each other with nothing between them, unlike the commentary string in
    // the next test, which puts the list separator there.
    EXPECT_EQ(line->text(),
        TSSocialFormatter::displayedLikeStringForItem(post, font, 0)
            + TSSocialFormatter::displayedCommentStringForItem(post));
    // Reflips of the product's own service are never counted here.
    auto flipped = sharedPost();
    // A share count by itself still produces an object, but with an empty text. Getting a result
    // back therefore does not mean that there is something to show.
    flipped->setShareCount(3);
    const auto reflipped
        = TSSocialFormatter::displayedCommentaryIconStringForItem(flipped, font, grey, false);
    ASSERT_TRUE(reflipped);
    EXPECT_EQ(reflipped->text(), QString());
}

TEST_F(TSSocialFormatterTest, TheCommentaryLineCountsWithoutNames)
{
    const auto font = platform::Font::systemFont(14);
    // Ann is on the list of likes, yet the line gives the bare count of 5.
    auto post = postWithLikes(QStringLiteral("facebook"), { "Ann" }, 5);
    post->setCommentCount(2);
    EXPECT_EQ(TSSocialFormatter::displayedCommentaryStringForItem(post, font),
        platform::format(text("LIKED_THIS_INLINE_N_PEOPLE_FORMAT"), 5) + text("LIST_TAGS_SEPARATOR")
            + platform::format(text("COMMENTS_MULTIPLE_INLINE_FORMAT"), 2));
    // A part with nothing to count is null and not merely empty. For the joined line below, the
    // comparison does not tell the two apart, because QString treats null and empty as equal under
    // ==.
    EXPECT_TRUE(TSSocialFormatter::displayedCommentStringForItem(sharedPost()).isNull());
    EXPECT_TRUE(TSSocialFormatter::displayedShareStringForItem(sharedPost()).isNull());
    EXPECT_EQ(TSSocialFormatter::displayedCommentaryStringForItem(sharedPost(), font), QStringLiteral(""));
    // Reflips are counted only on the product's own service.
    auto flipped = sharedPost();
    flipped->setShareCount(1);
    EXPECT_EQ(TSSocialFormatter::displayedShareStringForItem(flipped),
        platform::format(text("REFLIP_SINGLE_INLINE_FORMAT"), 1));
    // Four shares are set and the result is still null, so here the service decides and not the
    // count.
    auto elsewhere = sharedPost(QStringLiteral("facebook"));
    elsewhere->setShareCount(4);
    EXPECT_TRUE(TSSocialFormatter::displayedShareStringForItem(elsewhere).isNull());
}

TEST_F(TSSocialFormatterTest, AlertWordsFollowTheServiceVocabulary)
{
    // The service named like keeps its default action types and stands for a service without words
    // of its own, which gets the plain like and follow wording. The other five set one type each
    // and leave the rest at their defaults.
    TSService favorite, star, plusOne, like, subscribe, retweet;
    favorite.setLikeActionType(QStringLiteral("favorite"));
    star.setLikeActionType(QStringLiteral("star"));
    plusOne.setLikeActionType(QStringLiteral("plusOne"));
    subscribe.setFollowActionType(QStringLiteral("subscribe"));
    retweet.setShareActionType(QStringLiteral("retweet"));
    EXPECT_EQ(TSSocialFormatter::likeActionStringForService(&favorite), text("SOCIAL_ACTION_FAVORITE"));
    EXPECT_EQ(TSSocialFormatter::unlikeActionStringForService(&star), text("SOCIAL_ACTION_UNSTAR"));
    EXPECT_EQ(TSSocialFormatter::likeErrorTitleForService(&plusOne), text("PLUSONE_ERROR_TITLE"));
    // A null service is accepted and gets the plain like wording. The second argument selects the
    // offline message.
    EXPECT_EQ(TSSocialFormatter::likeErrorMessageForService(nullptr, true), text("LIKE_ERROR_OFFLINE"));
    EXPECT_EQ(TSSocialFormatter::unlikeErrorMessageForService(&favorite, false, false),
        text("UNFAVORITE_ERROR_GENERIC"));
    // For the plain like service the last argument changes the text: false gives a sentence with
    // unliking in it, true gives the generic message. The favorite service above gets its generic
    // message with false.
    EXPECT_TRUE(TSSocialFormatter::unlikeErrorMessageForService(&like, false, false)
                    .contains(QStringLiteral("unliking")));
    EXPECT_EQ(
        TSSocialFormatter::unlikeErrorMessageForService(&like, false, true), text("UNLIKE_ERROR_GENERIC"));
    EXPECT_EQ(
        TSSocialFormatter::followAlertButtonTitleForService(&subscribe), text("SOCIAL_BUTTON_SUBSCRIBE"));
    EXPECT_EQ(TSSocialFormatter::followErrorMessageForService(&like, true), text("FOLLOW_ERROR_OFFLINE"));
    EXPECT_EQ(TSSocialFormatter::shareErrorMessageForService(&retweet), text("RETWEET_ERROR_TITLE"));
    EXPECT_EQ(TSSocialFormatter::shareErrorMessageForService(nullptr), text("SHARE_ERROR_TITLE"));
    // Every key the vocabulary reads is shipped.
    for (const QString& shown : { TSSocialFormatter::loginAlertLikeFormatStringForService(&star),
             TSSocialFormatter::followAlertFormatForService(&like),
             TSSocialFormatter::unlikeErrorTitleForService(&like) })
        EXPECT_FALSE(shown.contains(QLatin1Char('_'))) << shown.toStdString();
}

} // namespace

// A magazine's byline names its owner and as many contributors as fit, counting the contributors the
// section only numbers.
TEST_F(TSSocialFormatterTest, AMagazinesBylineNamesWhoFitsAndCountsEveryone)
{
    auto section = std::make_shared<TSSection>();
    std::vector<std::shared_ptr<TSSectionLink>> contributors;
    for (const char* name : { "Bartholomew", "Cyrus" }) {
        auto link = std::make_shared<TSSectionLink>();
        link->setDisplayName(QString::fromLatin1(name));
        contributors.push_back(link);
    }
    section->setMagazineContributors(contributors);
    // Five includes the two linked contributors, so three have no name to show. The owner comes
    // from the cover's author and is not among the five, which makes 1 + 5 = 6 people in total.
    section->setMagazineContributorCount(5);
    auto cover = std::make_shared<TSSectionCover>();
    cover->setSection(section);
    auto owner = std::make_shared<TSAuthor>();
    owner->setDisplayName(QStringLiteral("Annabelle"));
    cover->setAuthor(owner);
    const auto font = platform::Font::systemFont(14);
    // Room for all the names: the owner, both contributors and the three the section only counts.
    const QString wide = TSSocialFormatter::sectionCoveryBylineStringForSectionCover(
        *cover, font, platform::Size(2000, font->lineHeight() * 2));
    // Of the six people, three are named and 3 remain.
    EXPECT_TRUE(wide.contains(QStringLiteral("Annabelle")) && wide.contains(QStringLiteral("Cyrus"))
        && wide.contains(QStringLiteral("3")))
        << wide.toStdString();
    // No room: nobody is named, the people are counted.
    const QString narrow = TSSocialFormatter::sectionCoveryBylineStringForSectionCover(
        *cover, font, platform::Size(10, font->lineHeight()));
    // At a width of 10 no name fits, and the count then takes in the owner as well: 6, not the
    // section's 5.
    EXPECT_FALSE(narrow.contains(QStringLiteral("Annabelle"))) << narrow.toStdString();
    EXPECT_TRUE(narrow.contains(QStringLiteral("6"))) << narrow.toStdString();
    // Nobody at all: an empty byline.
    auto empty = std::make_shared<TSSectionCover>();
    empty->setSection(std::make_shared<TSSection>());
    EXPECT_TRUE(
        TSSocialFormatter::sectionCoveryBylineStringForSectionCover(*empty, font, platform::Size(200, 40))
            .isEmpty());
}

// The cover names the people behind the feed's stories: a story shared by a status update under the
// update's author, each member of a franchise, everyone once and in order. One person alone is "with"
// the cover, a few are listed with the last through "and", more are cut at the most asked for.
TEST_F(TSSocialFormatterTest, TheCoverNamesThePeopleBehindTheFeedsStories)
{
    // Replaces the ref- prefix that by() sets, so FormatterUser leaves the base answer for these
    // items as it is.
    const auto status = [](const QString& name) {
        auto update = by<TSStatusUpdate>(name);
        update->setRemoteID(QStringLiteral("status-") + name);
        return update;
    };
    auto shared = sharedPost();
    shared->addReferredByItem(status(QStringLiteral("Sam")));
    auto franchise = std::make_shared<TSFranchise>();
    // Sam appears a second time to show that a repeat adds nothing: the names are met as Sam, Ann,
    // Sam, Bo and kept as Sam, Ann, Bo.
    franchise->setItems({ status(QStringLiteral("Ann")), status(QStringLiteral("Sam")) });
    auto feed = std::make_shared<TSFeed>(QStringLiteral("tessary/cover"));
    feed->setItems({ shared, franchise, status(QStringLiteral("Bo")) });
    EXPECT_EQ(TSSocialFormatter::allNamesForFeed(feed),
        (QStringList { QStringLiteral("Sam"), QStringLiteral("Ann"), QStringLiteral("Bo") }));

    // The two numbers are the fewest names that make a block and the most that are listed. Three
    // names lie between 1 and 4, so all three appear, one to a line, with the last put through the
    // and format.
    const auto listed = TSSocialFormatter::coverProvenanceBlockForFeed(feed, 1, 4);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->headline, text("COVER_STORIES_PROVENANCE_PLUS"));
    EXPECT_EQ(listed->names,
        QStringLiteral("Sam\nAnn\n")
            + platform::format(text("COVER_STORIES_PROVENANCE_AND_FORMAT"), QStringLiteral("Bo")));
    // A limit of 2 cuts off Bo, and the closing line about more people takes the place of the and
    // format.
    const auto cut = TSSocialFormatter::coverProvenanceBlockForFeed(feed, 1, 2);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->names, QStringLiteral("Sam\nAnn\n") + text("COVER_STORIES_PROVENANCE_AND_MORE"));
    // Too few names, or a bound of none: no block.
    EXPECT_FALSE(TSSocialFormatter::coverProvenanceBlockForFeed(feed, 4, 4));
    // The minimum of 0 is met here, so it is the limit of 0 that rules the block out.
    EXPECT_FALSE(TSSocialFormatter::coverProvenanceBlockForFeed(feed, 0, 0));

    auto alone = std::make_shared<TSFeed>(QStringLiteral("tessary/alone"));
    // The spaces around the name show that it is trimmed: the block holds Bo without them.
    alone->setItems({ status(QStringLiteral(" Bo ")) });
    const auto with = TSSocialFormatter::coverProvenanceBlockForFeed(alone, 1, 4);
    ASSERT_TRUE(with);
    EXPECT_EQ(with->headline, text("COVER_STORIES_PROVENANCE_WITH"));
    EXPECT_EQ(with->names, QStringLiteral("Bo"));

    // The phone's simple interface lists the first names and "And More" even for one name.
    platform::UserDefaults::standard()->setInteger(QStringLiteral("DebugInterfaceType"), 1);
    // If the preferences report another type in spite of the value just set, the checks inside are
    // passed over.
    if (TSPreferences::sharedInstance()->interfaceType() == 1) {
        const auto simple = TSSocialFormatter::coverProvenanceBlockForFeed(alone, 1, 4);
        ASSERT_TRUE(simple);
        EXPECT_EQ(simple->headline, text("COVER_STORIES_PROVENANCE_PLUS"));
        EXPECT_EQ(simple->names,
            QStringLiteral("Bo\n") + ts_capitalizedString(text("COVER_STORIES_PROVENANCE_AND_MORE")));
    }
    // The standard defaults are shared by the whole process, so a value left behind would reach
    // later tests that ask for the interface type.
    platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("DebugInterfaceType"));
}
