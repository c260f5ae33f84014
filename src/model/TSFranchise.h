#pragma once

#include "model/TSGroup.h"

// A run of stories the server presents together under one title ("group"), such as a numbered
// top-ten list, with its own layout and ad rules read from the render hints.
class TSFranchise : public TSGroup {
public:
    // A new franchise read from the dictionary; null when it has no members.
    static std::shared_ptr<TSFranchise> franchiseFromDictionary(const platform::Value& dictionary);

    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;

    // Exactly the same class and equal remote identifiers; members play no part.
    bool isEqual(const platform::Object& other) const override;
    std::size_t hash() const override;

    // Sent with ad requests.
    QString franchiseID() const { return franchiseID_; }
    void setFranchiseID(const QString& identifier) { franchiseID_ = identifier; }

    bool shouldLeadWithFullPageItem() const;
    bool shouldRespectOrder() const;
    bool shouldShowNumbers() const;
    bool isTopTenList() const;
    // Yes unless the hints say otherwise.
    bool shouldShowAds() const;

protected:
    bool comparesByMembers() const override { return false; }

private:
    QString franchiseID_;
};
