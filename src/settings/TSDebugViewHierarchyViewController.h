#pragma once

#include "settings/TSDebugTextViewController.h"

// The views of the application's first window, indented by depth.
class TSDebugViewHierarchyViewController : public TSDebugTextViewController {
public:
    QString className() const override { return QStringLiteral("TSDebugViewHierarchyViewController"); }
    void viewDidLoad() override;
};
