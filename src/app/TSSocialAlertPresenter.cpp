#include "TSSocialAlertPresenter.h"

#include "ui/TSAlertView.h"

#include <QtCore/QStringList>

void TSSocialAlertPresenter::showAlert(const QString& title, const QString& message,
    const QString& cancelButtonTitle, const QString& otherButtonTitle, Completion completion)
{
    const QStringList others = otherButtonTitle.isEmpty() ? QStringList() : QStringList { otherButtonTitle };
    auto alert = TSAlertView::create(title, message, cancelButtonTitle, others);
    alert->showWithCompletionBlock(
        [completion = std::move(completion)](const QString& tapped, bool cancelled) {
            if (completion)
                completion(tapped, cancelled);
        });
}
