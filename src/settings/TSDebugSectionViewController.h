#pragma once

#include "settings/TSDebugTextViewController.h"

class TSSection;
namespace platform {
class SegmentedControl;
}

// A section's dictionary, or (the title's second segment) the dictionary the section was made from.
class TSDebugSectionViewController : public TSDebugTextViewController {
public:
    TSDebugSectionViewController();
    QString className() const override { return QStringLiteral("TSDebugSectionViewController"); }
    const std::shared_ptr<TSSection>& section() const { return section_; }
    void setSection(std::shared_ptr<TSSection> section) { section_ = std::move(section); }
    const std::shared_ptr<platform::SegmentedControl>& segmentedControl() const { return segments_; }

    void viewDidLoad() override;
    void segmentedControlValueChanged();

private:
    std::shared_ptr<TSSection> section_;
    std::shared_ptr<platform::SegmentedControl> segments_;
};
