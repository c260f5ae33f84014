#pragma once

#include "platform/base/Coding.h"
#include "platform/base/Object.h"
#include "platform/base/ObservationToken.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TSSection;
class TSSectionGroupList;
class TSSectionLink;

// A titled, ordered group of sections with the server's render hints. Groups compare by their
// sections (element-wise section equality) and hash by them. Each section of the group points back
// at it (its parent group); the operations below keep that link in step.
class TSSectionGroup : public platform::Object, public platform::Coding {
public:
    TSSectionGroup();

    // The server form, without its sections; with them.
    static std::shared_ptr<TSSectionGroup> groupFromDict(const platform::Value& dictionary);
    static std::shared_ptr<TSSectionGroup> groupWithSectionsFromDict(const platform::Value& dictionary);
    // The cache form, which the feed cache stores.
    static std::shared_ptr<TSSectionGroup> createWithCachedDictionary(const platform::Value& dictionary);
    platform::Value dictionaryToCache() const;
    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    bool initWithCoder(platform::KeyedUnarchiver& coder) override;

    const std::vector<std::shared_ptr<TSSection>>& sections() const { return sections_; }
    std::shared_ptr<TSSection> sectionAtIndex(std::size_t index) const;
    void addSection(const std::shared_ptr<TSSection>& section);
    void addSections(const std::vector<std::shared_ptr<TSSection>>& sections);
    void addSectionDict(const platform::Value& dictionary);
    void addSectionDicts(const platform::Value& dictionaries);
    // The index must not exceed the count (a larger one appends).
    void insertSection(const std::shared_ptr<TSSection>& section, std::size_t index);
    // Removes every equal section.
    void removeSection(const std::shared_ptr<TSSection>& section);
    void removeSections(std::vector<std::shared_ptr<TSSection>> sections);
    void removeLastSection();
    // Moves an equal section to the index (counted after taking it out); nothing when absent.
    void moveSection(const std::shared_ptr<TSSection>& section, std::size_t index);
    // The group then holds exactly these sections, in this order.
    void setSections(const std::vector<std::shared_ptr<TSSection>>& sections);
    // The sections shown: hidden magazines left out (cached until the sections or the hidden
    // magazines change). Without folders: the sections without sub-section lists, unfiltered.
    std::vector<std::shared_ptr<TSSection>> sectionsToDisplay();
    std::vector<std::shared_ptr<TSSection>> sectionsToDisplayWithFolders(bool withFolders);
    void clearSectionsToDisplayCache() { displayList_.reset(); }

    // The first render hint whose "type" begins with the word; invalid when none.
    platform::Value renderHintOfType(const QString& typeWord) const;
    platform::Value pageboxRenderHint() const { return renderHintOfType(QStringLiteral("pagebox")); }
    platform::Value sidebarRenderHint() const { return renderHintOfType(QStringLiteral("sidebar")); }
    platform::Value topicsRenderHint() const { return renderHintOfType(QStringLiteral("topics")); }
    platform::Value suggestedFollowsRenderHint() const
    {
        return renderHintOfType(QStringLiteral("pageboxSuggestedFollows"));
    }

    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;
    QString description() const override;
    QString condensedDescription() const;

    std::shared_ptr<TSSectionGroupList> parentList() const { return parentList_.lock(); }
    void setParentList(const std::shared_ptr<TSSectionGroupList>& list) { parentList_ = list; }
    QString identifier() const { return identifier_; }
    void setIdentifier(const QString& v) { identifier_ = v; }
    QString displayName() const { return displayName_; }
    void setDisplayName(const QString& v) { displayName_ = v; }
    QString imageURLString() const { return imageURLString_; }
    void setImageURLString(const QString& v) { imageURLString_ = v; }
    QString summary() const { return summary_; }
    void setSummary(const QString& v) { summary_ = v; }
    bool showInline() const { return showInline_; }
    void setShowInline(bool v) { showInline_ = v; }
    bool isAccountsGroup() const { return isAccountsGroup_; }
    void setAccountsGroup(bool v) { isAccountsGroup_ = v; }
    platform::Value renderHints() const { return renderHints_; }
    void setRenderHints(const platform::Value& v) { renderHints_ = v; }
    std::shared_ptr<TSSectionLink> profileSectionLink() const { return profileSectionLink_; }
    void setProfileSectionLink(std::shared_ptr<TSSectionLink> v) { profileSectionLink_ = std::move(v); }
    QString strategy() const { return strategy_; }
    void setStrategy(const QString& v) { strategy_ = v; }
    QString impressionValue() const { return impressionValue_; }
    void setImpressionValue(const QString& v) { impressionValue_ = v; }

private:
    std::shared_ptr<TSSectionGroup> selfPointer();

    std::weak_ptr<TSSectionGroupList> parentList_;
    QString identifier_;
    QString displayName_;
    QString imageURLString_;
    std::vector<std::shared_ptr<TSSection>> sections_;
    QString summary_;
    bool showInline_ = false;
    bool isAccountsGroup_ = false;
    platform::Value renderHints_;
    std::shared_ptr<TSSectionLink> profileSectionLink_;
    QString strategy_;
    QString impressionValue_;
    std::optional<std::vector<std::shared_ptr<TSSection>>> displayList_;
    std::vector<platform::ObservationToken> observations_;
};
