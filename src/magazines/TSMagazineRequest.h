#pragma once

#include "net/TSJSONRequest.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSSection;

// The operations of the magazine service that the client tracks by identifier while they run.
enum TSMagazineRequestType : std::int32_t {
    TSMagazineRequestTypeCreate = 0,
    TSMagazineRequestTypeDelete = 1,
    TSMagazineRequestTypeEdit = 2,
    TSMagazineRequestTypeAdded = 3,
    TSMagazineRequestTypeRemoved = 4,
    TSMagazineRequestTypeMoved = 5,
    TSMagazineRequestTypeMoveItem = 6,
    TSMagazineRequestTypeAddContributor = 7,
    TSMagazineRequestTypeRemoveContributor = 8,
    TSMagazineRequestTypeAcceptContributorInvite = 9,
    TSMagazineRequestTypeListContributors = 10,
};

// One typed request of the magazine service: its path is the type's with the person's user id
// appended. Every type but the contributor list changes what the server keeps, so it goes as a POST
// with its parameters in the form body (never in a query that caches and logs keep); the list is a
// plain GET. A list value is sent as its key repeated once per element, in order. Main thread.
class TSMagazineRequest : public TSJSONRequest {
public:
    TSMagazineRequest();
    ~TSMagazineRequest() override;
    QString className() const override { return QStringLiteral("TSMagazineRequest"); }
    // The inherited description, then the identifier, the type's name and the magazine.
    QString description() const override;

    static std::shared_ptr<TSMagazineRequest> requestWithMagazine(
        const std::shared_ptr<TSSection>& magazine, std::int32_t type, const platform::Value& parameters);
    // The name of a type; null for the item move and for values outside the enumeration.
    static QString typeNameForType(std::int32_t type);
    // The path of a type, without the user id; null outside the enumeration.
    static QString pathForType(std::int32_t type);
    static bool typeChangesState(std::int32_t type);

    const QString& identifier() const { return identifier_; }
    std::int32_t type() const { return type_; }
    const std::shared_ptr<TSSection>& magazine() const { return magazine_; }

    // The archive name, so that an edit the retry queue keeps can be sent again.
    static void registerCodingClass();

private:
    QString identifier_;
    std::int32_t type_ = TSMagazineRequestTypeCreate;
    std::shared_ptr<TSSection> magazine_;
};
