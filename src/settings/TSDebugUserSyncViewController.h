#pragma once

#include "settings/TSDebugTextViewController.h"

// The user-state sync's status and the state it would send.
class TSDebugUserSyncViewController : public TSDebugTextViewController {
public:
    QString className() const override { return QStringLiteral("TSDebugUserSyncViewController"); }
    void viewDidLoad() override;
};
