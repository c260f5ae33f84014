/*
 * Holds the shared content and stores in one object, which the endpoints' install functions take
 * by reference.
 */
#pragma once

#include "DemoContent.h"
#include "DemoFeedWriter.h"
#include "DemoImageStore.h"
#include "DemoItemWriter.h"
#include "DemoSocialStore.h"
#include "DemoUsageRecorder.h"
#include "DemoUserStore.h"

#include <memory>

// Everything the endpoints share for the life of the service.
struct DemoContext {
    // Declared first and so destroyed last, after the stores and writers below have gone.
    std::shared_ptr<const DemoContent> content;
    QString resourcesFolder;
    std::unique_ptr<DemoSocialStore> social;
    std::unique_ptr<DemoItemWriter> items;
    std::unique_ptr<DemoFeedWriter> feeds;
    std::unique_ptr<DemoImageStore> images;
    std::unique_ptr<DemoUserStore> users;
    std::unique_ptr<DemoUsageRecorder> usage;
};
