#pragma once

#include "platform/base/Error.h"
#include "platform/base/URL.h"

#include <QtCore/QByteArray>

#include <memory>

// Where "assets-library" pictures (photos of the device's own library) come from. The device layer
// installs its stand-in at start-up; with none installed such loads fail. Called on the loader's
// device queue.
class TSDeviceImageProvider {
public:
    virtual ~TSDeviceImageProvider();
    // The encoded picture the URL names, or empty data with an error.
    virtual QByteArray imageDataForURL(const platform::URL& url, platform::ErrorPtr& error) = 0;

    static std::shared_ptr<TSDeviceImageProvider> shared();
    static void setShared(std::shared_ptr<TSDeviceImageProvider> provider);
};
