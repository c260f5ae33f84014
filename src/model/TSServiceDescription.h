#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TSImageReference;

// A service of the service list, as records read it.
class TSServiceDescription {
public:
    virtual ~TSServiceDescription();

    virtual QString identifier() const = 0;
    virtual QString displayName() const = 0;
    // The service's icon at a pixel size (section factories ask for 48).
    virtual std::shared_ptr<TSImageReference> serviceIconForSize(std::int32_t size) const = 0;
};
