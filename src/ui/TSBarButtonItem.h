#pragma once

#include "platform/ui/BarButtonItem.h"

// A bar button item that carries an object to the button the custom bar makes for it, so that the
// button's action can tell which object it acts for.
class TSBarButtonItem : public platform::BarButtonItem {
public:
    const std::shared_ptr<platform::Object>& context() const { return context_; }
    void setContext(std::shared_ptr<platform::Object> context) { context_ = std::move(context); }
    QString description() const override;

private:
    std::shared_ptr<platform::Object> context_;
};
