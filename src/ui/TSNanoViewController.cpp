#include "ui/TSNanoViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"

#include <deque>

TSNanoViewController::TSNanoViewController() = default;
TSNanoViewController::~TSNanoViewController() = default;

void TSNanoViewController::tryScrollToTop()
{
    std::deque<platform::View*> queue;
    platform::View* current = view().get();
    while (current) {
        if (auto* scrollView = dynamic_cast<platform::ScrollView*>(current)) {
            scrollView->setContentOffset(platform::Point(0, scrollView->contentInset().top), true);
            return;
        }
        for (const auto& subview : current->subviews())
            queue.push_back(subview.get());
        if (queue.empty())
            return;
        current = queue.front();
        queue.pop_front();
    }
}

const std::shared_ptr<TSNanoTabBarItem>& TSNanoViewController::nanoTabBarItem()
{
    if (!nanoTabBarItem_)
        nanoTabBarItem_ = std::make_shared<TSNanoTabBarItem>();
    return nanoTabBarItem_;
}
