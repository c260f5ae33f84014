#pragma once

namespace platform {

class NavigationController;
class ViewController;

// What a navigation controller tells its delegate around each change of its top controller.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(
        NavigationController& /*navigationController*/, ViewController& /*controller*/, bool /*animated*/)
    {
    }
    virtual void didShowViewController(
        NavigationController& /*navigationController*/, ViewController& /*controller*/, bool /*animated*/)
    {
    }
};

} // namespace platform
