#pragma once

#include "ui/TSCustomNavViewController.h"

#include <QtCore/QString>

#include <memory>

class TSEmptyStateView;

// A tab whose screen the reader does not have yet: its title in the bar and, in place of the screen,
// a message that says so.
class TSNanoTabPlaceholderViewController : public TSCustomNavViewController {
public:
    TSNanoTabPlaceholderViewController(QString title, QString message);
    ~TSNanoTabPlaceholderViewController() override;
    QString className() const override { return QStringLiteral("TSNanoTabPlaceholderViewController"); }

    const QString& message() const { return message_; }
    const std::shared_ptr<TSEmptyStateView>& messageView() const { return messageView_; }

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QString titleText_;
    QString message_;
    std::shared_ptr<TSEmptyStateView> messageView_;
};
