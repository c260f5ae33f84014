#include "TSNanoNavigationFlipTransition.h"

#include "flip/TSFlipViewController.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/View.h"
#include "ui/TSContainerViewControllerCallbacks.h"

std::shared_ptr<TSNanoNavigationFlipTransition> TSNanoNavigationFlipTransition::create(std::int32_t direction)
{
    return std::make_shared<TSNanoNavigationFlipTransition>(direction);
}

TSNanoNavigationFlipTransition::TSNanoNavigationFlipTransition(std::int32_t direction)
    : direction_(direction)
{
}

TSNanoNavigationFlipTransition::~TSNanoNavigationFlipTransition() = default;

void TSNanoNavigationFlipTransition::makeFlipViewController()
{
    if (flip_)
        return;
    flip_ = TSFlipViewController::create();
    flip_->setOrientation(0);
    flip_->setDelegate(weak_from_this());
    flip_->setDataSource(weak_from_this());
}

void TSNanoNavigationFlipTransition::placeOver(platform::View& container)
{
    makeFlipViewController();
    auto view = flip_->view();
    view->setFrame(container.bounds());
    container.addSubview(view);
    ts_tryForwardViewWillAppear(flip_.get(), true);
    ts_tryForwardViewDidAppear(flip_.get(), true);
}

void TSNanoNavigationFlipTransition::begin(const std::shared_ptr<platform::View>& from,
    const std::shared_ptr<platform::View>& to, std::function<void()> done)
{
    makeFlipViewController();
    done_ = std::move(done);
    flip_->beginMultiFlipFromView(from, to, direction_);
}

void TSNanoNavigationFlipTransition::tearDown()
{
    if (!flip_)
        return;
    ts_tryForwardViewWillDisappear(flip_.get(), true);
    ts_tryForwardViewDidDisappear(flip_.get(), true);
    flip_->setDelegate({});
    flip_->setDataSource({});
    if (flip_->isViewLoaded())
        flip_->view()->removeFromSuperview();
    done_ = nullptr;
}

void TSNanoNavigationFlipTransition::flipViewControllerDidCompleteMultiFlip(TSFlipViewController&)
{
    // The engine comes to rest on the view it turned to after it reports; the stack takes the view
    // back on the next turn of the loop, once the engine is done with it.
    platform::RunLoop::main().post([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto done = std::exchange(self->done_, nullptr))
            done();
    });
}

std::shared_ptr<platform::View> TSNanoNavigationFlipTransition::viewForIndex(std::int32_t)
{
    return nullptr;
}

TSFlipIndexSet TSNanoNavigationFlipTransition::visibleIndexesForFlipViewController(TSFlipViewController&)
{
    return {};
}
