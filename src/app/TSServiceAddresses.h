#pragma once

#include "platform/base/NotificationCenter.h"
#include "platform/base/URL.h"

#include <QtCore/QString>

#include <memory>

// The addresses of the configuration, pointed at a service chosen for one run (the command line's
// --service): every page, template and style sheet the configuration names is asked of that service,
// at the same path, so that a run against a service on this machine reaches no outside host. The
// configuration is pointed again each time it is applied, at launch and with every download.
class TSServiceAddresses {
public:
    // The configuration's settings that hold an address of the deployment's own hosts.
    static const QStringList& addressSettingKeys();

    // origin: "scheme://host[:port]"; empty leaves the configuration alone.
    static void setServiceOrigin(const QString& origin);
    static QString serviceOrigin();

    // Points each address setting that holds an http or https address at the origin, keeping its
    // path and query. Nothing without an origin.
    static void pointConfigurationAtService();

    // Points the configuration again after every later application of it, for as long as the
    // answer lives.
    [[nodiscard]] static platform::ObservationToken followConfigurationUpdates();

    // A request for one of the deployment's own hosts (its API, content and web hosts) sent to the
    // service of this run instead, at the same path; any other address, or any address when no
    // service was chosen, unchanged.
    static platform::URL redirectedToService(const platform::URL& url);

    // The address moved to the origin: its path and query kept, its scheme and authority the
    // origin's; null when the text is no http or https address.
    static QString addressAtOrigin(const QString& address, const QString& origin);
};
