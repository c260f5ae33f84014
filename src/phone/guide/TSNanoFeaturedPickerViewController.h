#pragma once

#include "guide/TSContentGuideSectionPickerViewController.h"

// The phone guide's featured row opened: the featured sections as bricks, with the edition button
// under them when the guide offers editions (none in the China variant). Main thread.
class TSNanoFeaturedPickerViewController : public TSContentGuideSectionPickerViewController {
public:
    explicit TSNanoFeaturedPickerViewController(std::shared_ptr<TSSectionManager> sectionManager = nullptr);
    QString className() const override { return QStringLiteral("TSNanoFeaturedPickerViewController"); }

    bool shouldShowEditionPickerButton() const;
};
