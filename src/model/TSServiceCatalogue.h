#pragma once

#include <QtCore/QString>

#include <memory>

class TSServiceDescription;

// The service catalogue of the user layer, loaded from the service list.
class TSServiceCatalogue {
public:
    virtual ~TSServiceCatalogue();

    // The service with that identifier, or null.
    virtual std::shared_ptr<TSServiceDescription> serviceWithId(const QString& identifier) const = 0;

    // The installed catalogue, or null before start-up installs one (then no service is known).
    static std::shared_ptr<TSServiceCatalogue> shared();
    static void setShared(std::shared_ptr<TSServiceCatalogue> catalogue);
};
