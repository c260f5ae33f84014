/*
 * Provides small concrete item classes and a fixture under which the item factory builds them from
 * JSON. The factory picks a class by the "type" string; the class lets the base record read its
 * part first, then reads its own fields, and writes itself out in the same order. Setting up a
 * test registers the classes, the makers of draft actions, the image support and a virtual clock,
 * and taking it down undoes this, with the base fixture set up first and taken down last. Tests
 * then build items, sign a user in and move the clock through the fixture's helpers.
 */
#pragma once

#include "ModelTestSupport.h"

#include "foundation/DictionaryUtility.h"
#include "model/TSAuthor.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSRemoteImage.h"
#include "model/TSSocialDrafts.h"
#include "platform/base/Clock.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/VirtualClock.h"

// Small item classes standing for the kinds the base record treats apart (status updates,
// pictures, likes, shares, comments, stories). They live under type strings of their own, so the
// program's item classes, when registered in the same test program, never meet them.
namespace itemtest {

// These strings serve both as registration keys and as the "type" written out, so a written item
// leads the factory back to the class it came from.
inline const QString kStory = QStringLiteral("test.story");
inline const QString kStatus = QStringLiteral("test.status");
inline const QString kPicture = QStringLiteral("test.picture");
inline const QString kLike = QStringLiteral("test.like");
inline const QString kShare = QStringLiteral("test.share");
inline const QString kSharedWith = QStringLiteral("test.sharedwith");
inline const QString kComment = QStringLiteral("test.comment");

// A story with a title.
class Story : public TSItem {
public:
    // There is no itemKind() here: a story keeps the base class's kind.
    QString itemTypeString() const override { return kStory; }
    QString title() const override { return title_; }
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override
    {
        // The base reads first, and when it refuses the dictionary the title is left as it was.
        if (!TSItem::tryUpdateFromDictionary(dictionary))
            return false;
        title_ = stringForKey(dictionary, QStringLiteral("title"));
        return true;
    }
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override
    {
        auto out = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
        // Set after the base has written its part, so the type is this class's own whatever the
        // base put there.
        out.set(QStringLiteral("type"), kStory);
        // A null title is handed on as a null value and not as an empty text, which keeps "no
        // title" apart from "".
        setObjectOrNil(
            out, title_.isNull() ? platform::Value() : platform::Value(title_), QStringLiteral("title"));
        return out;
    }
    QString title_;
};

// Its kind is what makes it a source: the tests expect an item's primary and secondary sources to
// come from status updates among the referring items.
class StatusUpdate : public TSItem {
public:
    QString itemTypeString() const override { return kStatus; }
    TSItemKind itemKind() const override { return TSItemKind::StatusUpdate; }
    QString contentText() const override { return text_; }
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override
    {
        if (!TSItem::tryUpdateFromDictionary(dictionary))
            return false;
        text_ = stringForKey(dictionary, QStringLiteral("text"));
        return true;
    }
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override
    {
        auto out = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
        out.set(QStringLiteral("type"), kStatus);
        // A null text leaves the key out, while an empty text that is not null is still written.
        if (!text_.isNull())
            out.set(QStringLiteral("text"), text_);
        return out;
    }
    QString text_;
};

class Picture : public TSItem {
public:
    QString itemTypeString() const override { return kPicture; }
    TSItemKind itemKind() const override { return TSItemKind::Picture; }
    std::shared_ptr<TSRemoteImage> contentImage() const override { return image_; }
    // The image goes through the base's setter for owned images, under the name "image", and not
    // by plain assignment. Reading a dictionary takes this path too, so there is one place where
    // the image changes.
    void setImage(std::shared_ptr<TSRemoteImage> image) { setOwnedImage(image_, std::move(image), "image"); }
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override
    {
        if (!TSItem::tryUpdateFromDictionary(dictionary))
            return false;
        // What the reader returns replaces the former image, even when it is null.
        setImage(TSRemoteImage::remoteImageFromDictionary(
            imageDictionaryFromItemDictionary(dictionary, QStringLiteral("image"))));
        return true;
    }
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override
    {
        auto out = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
        out.set(QStringLiteral("type"), kPicture);
        if (image_)
            out.set(QStringLiteral("image"), image_->dictionaryValue());
        return out;
    }
    std::shared_ptr<TSRemoteImage> image_;
};

// Has no fields of its own, so reading is left to the base. Only the type has to be written here,
// without which the factory could not find this class again.
class Like : public TSItem {
public:
    QString itemTypeString() const override { return kLike; }
    TSItemKind itemKind() const override { return TSItemKind::Like; }
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override
    {
        auto out = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
        out.set(QStringLiteral("type"), kLike);
        return out;
    }
};

// One class serves two type strings and remembers which one it was read from, so that it is
// written back as the same: "test.sharedwith" sets the flag, and the flag writes
// "test.sharedwith".
class Share : public TSItem {
public:
    QString itemTypeString() const override { return kShare; }
    TSItemKind itemKind() const override { return TSItemKind::Share; }
    bool isOriginalShare() const override { return original_; }
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override
    {
        if (!TSItem::tryUpdateFromDictionary(dictionary))
            return false;
        // Worked out anew at each update, so a dictionary with the other type, or with none, turns
        // the flag off again.
        original_ = dictionary.value(QStringLiteral("type")).toString() == kSharedWith;
        return true;
    }
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override
    {
        auto out = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
        out.set(QStringLiteral("type"), original_ ? kSharedWith : kShare);
        return out;
    }
    // A draft is made without reading a dictionary, so it keeps this value and counts as a plain
    // share.
    bool original_ = false;
};

class Comment : public TSItem {
public:
    QString itemTypeString() const override { return kComment; }
    TSItemKind itemKind() const override { return TSItemKind::Comment; }
    QString contentText() const override { return text_; }
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override
    {
        if (!TSItem::tryUpdateFromDictionary(dictionary))
            return false;
        text_ = stringForKey(dictionary, QStringLiteral("text"));
        return true;
    }
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override
    {
        auto out = TSItem::dictionaryValueIncludingAllReferredByItems(includeAll);
        out.set(QStringLiteral("type"), kComment);
        if (!text_.isNull())
            out.set(QStringLiteral("text"), text_);
        return out;
    }
    // Open to the fixture, whose comment maker sets the text directly because a draft has no
    // dictionary to read it from.
    QString text_;
};

// The user's own actions, made the way the like, share and comment classes make them: the author
// from the user's account on the item's social service, a draft.
template <typename T>
std::shared_ptr<T> makeDraft(const TSItem& item, const std::shared_ptr<TSCurrentUser>& user)
{
    auto draft = std::make_shared<T>();
    // The item is only read, to find the user's account for it. The draft is not tied to the item
    // here; that is left to the code that asked for it.
    TSFillDraftSocialItem(*draft, TSAccountForSocialAction(item, user));
    draft->setIsDraft(true);
    return draft;
}

// Registers the classes and social makers for a test and takes them away after it.
class ItemTest : public modeltest::ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Put in place before a test builds its items, so that the times they take follow the
        // clock the test can move.
        clock_ = std::make_shared<platform::VirtualClock>();
        platform::Clock::setCurrent(clock_);
        TSRemoteImage::install();
        TSItemFactory::registerItemClass<Story>(QStringLiteral("Story"), { kStory });
        TSItemFactory::registerItemClass<StatusUpdate>(QStringLiteral("StatusUpdate"), { kStatus });
        TSItemFactory::registerItemClass<Picture>(QStringLiteral("Picture"), { kPicture });
        TSItemFactory::registerItemClass<Like>(QStringLiteral("Like"), { kLike });
        // Both strings lead to one class, which tells them apart when it reads the dictionary.
        TSItemFactory::registerItemClass<Share>(QStringLiteral("Share"), { kShare, kSharedWith });
        TSItemFactory::registerItemClass<Comment>(QStringLiteral("Comment"), { kComment });
        // Kept before they are replaced, so that TearDown() can put them back.
        savedMakers_ = TSItemFactory::socialActionMakers();
        TSItemFactory::SocialActionMakers makers;
        // The makers capture nothing from the fixture, so they do not depend on its lifetime.
        makers.likeForItem = [](const TSItem& item, const std::shared_ptr<TSCurrentUser>& user) {
            return std::shared_ptr<TSItem>(makeDraft<Like>(item, user));
        };
        // The service name is not used: the draft is the same for every service, and whether it
        // joins the item is decided by the caller.
        makers.shareForItem
            = [](const TSItem& item, const std::shared_ptr<TSCurrentUser>& user, const QString&) {
                  return std::shared_ptr<TSItem>(makeDraft<Share>(item, user));
              };
        makers.commentForItem
            = [](const TSItem& item, const std::shared_ptr<TSCurrentUser>& user, const QString& text,
                  const std::vector<std::shared_ptr<TSSectionLink>>& links) {
                  // The comment gets its author and draft state first, then the text and links,
                  // which the shared helper knows nothing about.
                  auto comment = makeDraft<Comment>(item, user);
                  comment->text_ = text;
                  comment->setSectionLinks(links);
                  return std::shared_ptr<TSItem>(comment);
              };
        TSItemFactory::setSocialActionMakers(std::move(makers));
        platform::UserDefaults::standard()->setBool(QStringLiteral("ShowStatusUpdates"), true);
    }
    void TearDown() override
    {
        // This list has to match the types registered in SetUp(), both strings of the share class
        // included; one left out would stay registered for the tests that follow.
        TSItemFactory::unregisterItemTypes(
            { kStory, kStatus, kPicture, kLike, kShare, kSharedWith, kComment });
        TSItemFactory::setSocialActionMakers(savedMakers_);
        TSImageReference::setFactory({});
        platform::UserDefaults::standard()->removeObjectForKey(QStringLiteral("ShowStatusUpdates"));
        // Ends the use of the virtual clock before the fixture gives up its own hold on it.
        platform::Clock::setCurrent(nullptr);
        ModelTest::TearDown();
    }

    // Usable only once SetUp() has run, since the clock is made there.
    platform::VirtualClock& clock() { return *clock_; }

    // A user signed in with an account on the service whose identifier is "u-1" (screen name "jo").
    std::shared_ptr<modeltest::FakeUser> signInWithAccount(const QString& service)
    {
        // The service is set on the account and is also the key it is filed under, so the two
        // agree. An item on that service can then find the account when the user likes, shares or
        // comments.
        auto user = signIn(7);
        auto account = std::make_shared<modeltest::FakeAccount>();
        account->service_ = service;
        user->accounts[service] = account;
        return user;
    }

    // Builds a nested item unless told otherwise; passing true applies the rules for top-level
    // feed items.
    static std::shared_ptr<TSItem> build(const char* json, bool topLevel = false)
    {
        return TSItemFactory::itemFromFeedDictionary(modeltest::json(json), topLevel);
    }
    template <typename T> static std::shared_ptr<T> buildAs(const char* json)
    {
        // The cast gives null both when nothing was built and when the item is of another class.
        // The check reports the JSON but does not stop the test, so the caller may go on with a
        // null pointer.
        auto item = std::dynamic_pointer_cast<T>(build(json));
        EXPECT_TRUE(item) << json;
        return item;
    }

private:
    std::shared_ptr<platform::VirtualClock> clock_;
    TSItemFactory::SocialActionMakers savedMakers_;
};

} // namespace itemtest
