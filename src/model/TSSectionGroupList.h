#pragma once

#include "platform/base/Coding.h"
#include "platform/base/Date.h"
#include "platform/base/Object.h"
#include "platform/base/Value.h"

#include <QtCore/QString>

#include <memory>

class TSSection;

// An ordered list of section groups with the page key that fetched it and the date after which it
// is stale: the sub-sections of a folder section among others. Two lists with the same non-empty
// original page key are equal, and they hash by that key.
//
// This holds what a section needs of its sub-section list: the page keys, the expiry, the parent
// link and a folder dictionary kept for reading later.
class TSSectionGroupList : public platform::Object, public platform::Coding {
public:
    TSSectionGroupList() = default;

    // A new list whose page keys are the folder's "pageKey"; the folder's entries are kept to be read
    // into groups on first use.
    static std::shared_ptr<TSSectionGroupList> listFromFolderDict(const platform::Value& folder, bool lazy);

    std::shared_ptr<TSSection> parentSection() const { return parentSection_.lock(); }
    void setParentSection(const std::shared_ptr<TSSection>& section) { parentSection_ = section; }
    QString originalPageKey() const { return originalPageKey_; }
    void setOriginalPageKey(const QString& key) { originalPageKey_ = key; }
    QString currentPageKey() const { return currentPageKey_; }
    void setCurrentPageKey(const QString& key) { currentPageKey_ = key; }
    platform::Date expiresDate() const { return expiresDate_; }
    void setExpiresDate(platform::Date date) { expiresDate_ = date; }
    bool showBricks() const { return showBricks_; }
    void setShowBricks(bool show) { showBricks_ = show; }
    platform::Value pendingFolderDictionary() const { return pendingFolderDictionary_; }

    void encodeWithCoder(platform::KeyedArchiver& coder) const override;
    bool initWithCoder(platform::KeyedUnarchiver& coder) override;

    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;

private:
    std::weak_ptr<TSSection> parentSection_;
    QString originalPageKey_;
    QString currentPageKey_;
    platform::Date expiresDate_ = platform::Date::distantFuture();
    bool showBricks_ = false;
    platform::Value pendingFolderDictionary_;
};
