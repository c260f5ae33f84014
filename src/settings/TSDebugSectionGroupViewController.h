#pragma once

#include "settings/TSDebugTextViewController.h"

class TSSectionGroup;

// A section group's description.
class TSDebugSectionGroupViewController : public TSDebugTextViewController {
public:
    QString className() const override { return QStringLiteral("TSDebugSectionGroupViewController"); }
    const std::shared_ptr<TSSectionGroup>& sectionGroup() const { return sectionGroup_; }
    void setSectionGroup(std::shared_ptr<TSSectionGroup> group) { sectionGroup_ = std::move(group); }
    void viewDidLoad() override;

private:
    std::shared_ptr<TSSectionGroup> sectionGroup_;
};
