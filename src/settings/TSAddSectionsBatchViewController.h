#pragma once

#include "ui/TSViewController.h"

#include <vector>

class TSSection;
class TSSettingsSlider;
namespace platform {
class Button;
}

// A tester's screen that fills the contents with many sections at once, picked at random from the
// registry's non-social sections: fill the first contents page (9), the second (21), or add a chosen
// number beyond the second. Each action asks the reader to reload its feeds. Main thread.
class TSAddSectionsBatchViewController : public TSViewController {
public:
    static constexpr std::uint32_t kFirstPageCount = 9;
    static constexpr std::uint32_t kLaterPageCount = 12;

    TSAddSectionsBatchViewController();
    QString className() const override { return QStringLiteral("TSAddSectionsBatchViewController"); }

    const std::shared_ptr<platform::Button>& fillFirstTOCPageButton() const { return fillFirst_; }
    const std::shared_ptr<platform::Button>& fillSecondTOCPageButton() const { return fillSecond_; }
    const std::shared_ptr<platform::Button>& addMoreFavoritesButton() const { return addMore_; }
    const std::shared_ptr<TSSettingsSlider>& addMoreFavoritesSlider() const { return slider_; }

    void fillFirstTOCPage();
    void fillSecondTOCPage();
    void addMoreFavorites();
    void addMoreFavoritesAmountChanged();
    void updateUI();
    void fillTOCSectionsToCount(std::uint32_t target);
    static bool isTOCPageFull(std::uint32_t page);
    static bool sectionAlreadyAdded(const std::shared_ptr<TSSection>& section);
    static std::uint32_t newSectionsCount();
    // The number the add-more button shows.
    std::int32_t addMoreCount() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void layoutControls();

    std::shared_ptr<platform::Button> fillFirst_;
    std::shared_ptr<platform::Button> fillSecond_;
    std::shared_ptr<platform::Button> addMore_;
    std::shared_ptr<TSSettingsSlider> slider_;
};
