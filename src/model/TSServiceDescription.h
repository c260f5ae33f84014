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
    // The service's own style sheets for article pages, on a tablet and on a phone; null (the
    // settings' style sheet serves) unless the service list names one.
    virtual QString feedTemplateCSSURLString() const { return QString(); }
    virtual QString nanoFeedTemplateCSSURLString() const { return QString(); }
};
