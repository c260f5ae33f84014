/*
 * Passes the section manager to the base picker and settles in the constructor whether the edition
 * button shows.
 */
#include "phone/guide/TSNanoFeaturedPickerViewController.h"

#include "foundation/ApplicationUtility.h"
#include "net/TSSectionManager.h"

TSNanoFeaturedPickerViewController::TSNanoFeaturedPickerViewController(
    std::shared_ptr<TSSectionManager> sectionManager)
    : TSContentGuideSectionPickerViewController(std::move(sectionManager))
{
    // Runs after the base constructor, because the check reads the manager through
    // sectionManager().
    setShowEditionPickerButton(shouldShowEditionPickerButton());
}

bool TSNanoFeaturedPickerViewController::shouldShowEditionPickerButton() const
{
    const auto& manager = sectionManager();
    return manager && !manager->contentGuideEditions().elements().empty() && !appVariantIsChina();
}
