#pragma once

#include <cstdint>

class TSNanoTabBar;

// Told which tab of a phone tab bar was tapped.
class TSNanoTabBarDelegate {
public:
    virtual ~TSNanoTabBarDelegate() = default;
    virtual void tabBarDidSelectItemAtIndex(TSNanoTabBar& tabBar, std::uint32_t index) = 0;
};
