#pragma once

#include "net/TSHTTPRequest.h"
#include "net/TSHTTPRequestClassDelegate.h"

#include "support/HostileServer.h"
#include "support/Pump.h"

#include "platform/base/Reachability.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <memory>

// A class delegate that writes down what it was told, in order, into a shared event list.
class RecordingClassDelegate : public TSHTTPRequestClassDelegate {
public:
    explicit RecordingClassDelegate(std::shared_ptr<QStringList> events)
        : events_(std::move(events))
    {
    }
    platform::URL rewrittenURLForRequestURL(const platform::URL& url) override
    {
        *events_ << QStringLiteral("rewrite");
        return rewrite ? rewrite(url) : url;
    }
    void requestDidReceiveResponse(const std::shared_ptr<TSHTTPRequest>&) override
    {
        *events_ << QStringLiteral("delegate-response");
    }
    void requestDidFail(const std::shared_ptr<TSHTTPRequest>& request) override
    {
        *events_ << QStringLiteral("delegate-fail");
        request->setQueuedForRetry(markQueuedForRetry);
    }

    std::function<platform::URL(const platform::URL&)> rewrite;
    bool markQueuedForRetry = false;

private:
    std::shared_ptr<QStringList> events_;
};

// Each test gets a server, an event list and a recording class delegate, and leaves no request live.
class RequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        events = std::make_shared<QStringList>();
        classDelegate = std::make_shared<RecordingClassDelegate>(events);
        TSHTTPRequest::setClassDelegate(classDelegate);
        platform::Reachability::setTestFlags(std::nullopt);
    }
    void TearDown() override
    {
        for (const auto& request : TSHTTPRequest::activeRequests())
            request->cancel();
        TSHTTPRequest::setClassDelegate(nullptr);
        platform::Reachability::setTestFlags(std::nullopt);
    }

    // Begins the request and pumps until it has ended.
    void run(const std::shared_ptr<TSHTTPRequest>& request, double bound = 5.0)
    {
        request->begin();
        ASSERT_TRUE(testsupport::pumpUntil([&] { return request->isDone(); }, bound));
        testsupport::pumpEvents();
    }

    testsupport::HostileServer server;
    std::shared_ptr<QStringList> events;
    std::shared_ptr<RecordingClassDelegate> classDelegate;
};
