#pragma once

#include "TSAppRootHooks.h"

#include "platform/ui/ViewController.h"

// The root the application shows until a device root takes its place: the product's name on a
// plain page, answering the shell's hooks with nothing.
class TSPlainRootViewController : public platform::ViewController, public TSAppRootHooks {
public:
    QString className() const override { return QStringLiteral("TSPlainRootViewController"); }
    void loadView() override;
};
