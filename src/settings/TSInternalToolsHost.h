#pragma once

#include <cstdint>
#include <memory>

class TSFeed;

// What the internal tools ask of the reader's root, which installs itself when it is set up.
class TSInternalToolsHost {
public:
    virtual ~TSInternalToolsHost();
    // The issue browser's attached feed: shown in the reader, the tools closed.
    virtual void showFeedFromInternalTools(const std::shared_ptr<TSFeed>& feed) = 0;
    // Sections were added in a batch: every feed reloads.
    virtual void reloadAllSectionsFromInternalTools() = 0;
    // The memory warnings since launch, and the media-clock time of the last one.
    virtual std::uint32_t memoryWarningCount() const = 0;
    virtual double lastMemoryWarningInterval() const = 0;

    static std::shared_ptr<TSInternalToolsHost> shared();
    static void setShared(std::shared_ptr<TSInternalToolsHost> host);
};
