#pragma once

#include "guide/TSSectionPickerViewController.h"

#include "platform/base/ObservationToken.h"

#include <memory>
#include <vector>

class TSContentGuideDataSource;

// The phone guide's accounts row opened: the person's service accounts and the services to sign in
// to, made anew from the data source whenever an account signs in or out or the user is reset.
// Main thread.
class TSNanoAccountPickerViewController : public TSSectionPickerViewController {
public:
    TSNanoAccountPickerViewController();
    QString className() const override { return QStringLiteral("TSNanoAccountPickerViewController"); }

    const std::shared_ptr<TSContentGuideDataSource>& dataSource() const { return dataSource_; }
    void setDataSource(std::shared_ptr<TSContentGuideDataSource> dataSource)
    {
        dataSource_ = std::move(dataSource);
    }
    void updateAccountsSectionGroupList();

private:
    std::shared_ptr<TSContentGuideDataSource> dataSource_;
    std::vector<platform::ObservationToken> observations_;
};
