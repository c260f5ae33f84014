#pragma once

#include "model/TSModelObject.h"
#include "platform/base/Coding.h"
#include "platform/graphics/Image.h"

#include <QtCore/QStringList>

#include <array>
#include <memory>

class TSImageReference;
class TSUserAccount;

// The person or account behind an item or a section. Its keys stand flat in item and section
// dictionaries, beside their own keys. Two authors are equal when both have the same non-empty
// identifier; authors without one equal only themselves.
class TSAuthor : public TSModelObject, public platform::Coding {
public:
    TSAuthor() = default;

    // The keys that say a dictionary holds an author.
    static const QStringList& authorJSONKeys();
    // Whether a key of the list has a value other than JSON null.
    static bool shouldCreateAuthorFromDictionary(const platform::Value& dictionary);
    // A new author read from the dictionary, or null when it holds none.
    static std::shared_ptr<TSAuthor> authorFromDictionary(const platform::Value& dictionary);

    // The values under an author's keys in a dictionary, null where a key is absent: what a reader
    // that walks the dictionary's entries once anyway (the item reader) hands over, so that the
    // author need not look them up again.
    struct FoundValues {
        const platform::Value* userID = nullptr;
        const platform::Value* username = nullptr;
        const platform::Value* displayName = nullptr;
        const platform::Value* url = nullptr;
        const platform::Value* description = nullptr;
        const platform::Value* remoteID = nullptr;
        const platform::Value* image = nullptr;
        const platform::Value* isFollowing = nullptr;
        const platform::Value* imageURL = nullptr;
    };
    // The keys in the order of FoundValues' fields.
    static const std::array<QString, 9>& foundValueKeys();
    // As authorFromDictionary, with the dictionary's values already found.
    static std::shared_ptr<TSAuthor> authorFromFoundValues(
        const platform::Value& dictionary, const FoundValues& found);
    // The author standing for one of the user's accounts; null for a null account.
    static std::shared_ptr<TSAuthor> authorFromAccount(const std::shared_ptr<TSUserAccount>& account);
    static QString fallbackAuthorImageName() { return QStringLiteral("icon-profile.png"); }
    // The placeholder picture shipped with the application for a person without one; null when the
    // resource is missing. Read once.
    static std::shared_ptr<platform::Image> fallbackAuthorImage();

    void updateWithDictionary(const platform::Value& dictionary) override;
    platform::Value dictionaryValue() const override;
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    bool initWithCoder(platform::KeyedUnarchiver& coder) override;

    // A new author read from this one's written dictionary (every written field, the follow flag
    // included).
    std::shared_ptr<TSAuthor> copy() const;

    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;
    QString description() const override;

    QString identifier() const { return identifier_; }
    void setIdentifier(const QString& identifier) { identifier_ = identifier; }
    QString username() const { return username_; }
    void setUsername(const QString& username) { username_ = username; }
    QString displayName() const { return displayName_; }
    void setDisplayName(const QString& displayName) { displayName_ = displayName; }
    QString sourceURLString() const { return sourceURLString_; }
    void setSourceURLString(const QString& url) { sourceURLString_ = url; }
    QString descriptionText() const { return descriptionText_; }
    void setDescriptionText(const QString& text) { descriptionText_ = text; }
    QString feedIdentifier() const { return feedIdentifier_; }
    void setFeedIdentifier(const QString& identifier) { feedIdentifier_ = identifier; }
    std::shared_ptr<TSImageReference> image() const { return image_; }
    const std::shared_ptr<TSImageReference>& imageRef() const { return image_; }
    void setImage(std::shared_ptr<TSImageReference> image) { image_ = std::move(image); }
    bool isFollowedByCurrentUser() const { return followedByCurrentUser_; }
    void setFollowedByCurrentUser(bool followed) { followedByCurrentUser_ = followed; }

private:
    static FoundValues findValues(const platform::Value& dictionary);
    static bool holdsAuthor(const FoundValues& found);
    void updateWithFoundValues(const platform::Value& dictionary, const FoundValues& found);

    QString identifier_;
    QString username_;
    QString displayName_;
    QString sourceURLString_;
    QString descriptionText_;
    QString feedIdentifier_;
    std::shared_ptr<TSImageReference> image_;
    bool followedByCurrentUser_ = false;
};
