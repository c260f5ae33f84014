#pragma once

#include "model/TSSection.h"
#include "platform/base/Range.h"
#include "platform/base/URL.h"

#include <cstdint>
#include <memory>

class TSItem;

// What kind of reference a section link is.
enum TSSectionLinkType : std::int32_t {
    kTSSectionLinkTypeNone = 0,
    kTSSectionLinkTypeAuthor = 1,
    kTSSectionLinkTypeFullItem = 2,
    kTSSectionLinkTypeText = 3,
    kTSSectionLinkTypeMagazine = 4,
    kTSSectionLinkTypeContentSource = 5,
    kTSSectionLinkTypeTopic = 6,
};

// What a section link points to.
enum TSSectionLinkTargetType : std::int32_t {
    kTSSectionLinkTargetTypeNone = 0,
    kTSSectionLinkTargetTypeUser = 1,
    kTSSectionLinkTargetTypeList = 2,
    kTSSectionLinkTargetTypeHashtag = 3,
    kTSSectionLinkTargetTypeLocation = 4,
    kTSSectionLinkTargetTypeContributor = 5,
};

// A reference from an item (or a magazine's contributor list) to a section: a complete section
// record plus how and where the link was found. Links compare and hash as sections do, by
// identifier.
class TSSectionLink : public TSSection {
public:
    TSSectionLink() = default;

    static std::int32_t sourceTypeForString(const QString& string);
    static std::int32_t targetTypeForTargetForString(const QString& string);
    // The string of a type; null outside the table.
    static QString stringForSourceType(std::int32_t type);
    static QString stringForTargetType(std::int32_t type);

    void updateWithDictionary(const platform::Value& dictionary) override;
    platform::Value dictionaryValue() const override;
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    bool initWithCoder(platform::KeyedUnarchiver& coder) override;

    // A new link read from this one's written dictionary.
    std::shared_ptr<TSSectionLink> copy() const;

    std::int32_t type() const { return type_; }
    void setType(std::int32_t type) { type_ = type; }
    std::int32_t targetType() const { return targetType_; }
    void setTargetType(std::int32_t type) { targetType_ = type; }
    QString typeString() const { return stringForSourceType(type_); }
    QString targetTypeString() const { return stringForTargetType(targetType_); }
    QString sourceURLString() const { return sourceURLString_; }
    void setSourceURLString(const QString& url) { sourceURLString_ = url; }
    QString referringText() const { return referringText_; }
    void setReferringText(const QString& text) { referringText_ = text; }
    // Not found (no range known) in a new link.
    platform::Range referringTextRange() const { return referringTextRange_; }
    void setReferringTextRange(platform::Range range) { referringTextRange_ = range; }

    // A user link whose author has a user name or an identifier.
    bool canFollow() const;
    // A new item standing for the person behind the link: its one section link is an author-type
    // copy of this link, and its author is made from the link's name, author and image.
    std::shared_ptr<TSItem> authoredItem() const;

    // The program's own link that opens the section, carrying the link's written dictionary.
    QString showSectionURLString() const;
    // The link carried by such a URL; null when it carries none.
    static std::shared_ptr<TSSectionLink> sectionLinkFromURL(const platform::URL& url);

    QString description() const override;

private:
    std::int32_t type_ = kTSSectionLinkTypeText;
    std::int32_t targetType_ = kTSSectionLinkTargetTypeNone;
    QString sourceURLString_;
    QString referringText_;
    platform::Range referringTextRange_ = platform::Range::notFound();
};
