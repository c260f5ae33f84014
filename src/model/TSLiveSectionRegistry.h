#pragma once

#include <QtCore/QString>

#include <memory>
#include <vector>

class TSSection;

// The live-section registry, kept by the request layer: it files every live section, weakly held,
// under its canonical identifier and passes the section notifications on to the sections filed
// under the identifier each one names (so that each live copy sees each change once). Sections
// register themselves when their identifier is set or changed. Its table takes a lock of its own:
// sections register from the feed-parsing queue as well as from the main thread.
//
// When no registry is installed, every section observes the section notifications itself.
class TSLiveSectionRegistry {
public:
    virtual ~TSLiveSectionRegistry();

    // Files the section under its canonical identifier when that is non-empty.
    virtual void tryAddSection(const std::shared_ptr<TSSection>& section) = 0;
    // Takes the section out of the set filed under its (still unchanged) canonical identifier.
    virtual void tryRemoveSection(const std::shared_ptr<TSSection>& section) = 0;
    // The live sections filed under the identifier's canonical form.
    virtual std::vector<std::shared_ptr<TSSection>> sectionsForSectionIdentifier(const QString& identifier)
        = 0;

    // The installed registry, or null. Installed at start-up before any section exists. Any thread.
    static std::shared_ptr<TSLiveSectionRegistry> shared();
    static void setShared(std::shared_ptr<TSLiveSectionRegistry> registry);
};
