// TSQuickPickViewController: the comment field, its mentions and the mention list.
#include "magazines/TSQuickPickViewController.h"

#include "ui/TSDeviceIdiom.h"
#include "ui/TSTextView.h"

#include "platform/base/ThreadCheck.h"
#include "platform/ui/TableView.h"

namespace {

constexpr float kQuickPickPhoneMentionRowHeight = 32;

} // namespace

platform::Range TSQuickPickViewController::currentMentionRange() const
{
    if (!textView_)
        return platform::Range::notFound();
    return TSCommentMentions::mentionRangeAtCaret(textView_->text(), textView_->selectedRange().location);
}

QString TSQuickPickViewController::currentMentionString() const
{
    const platform::Range range = currentMentionRange();
    if (!textView_ || textView_->text().isEmpty() || range.isNotFound())
        return QString();
    return textView_->text().mid(range.location, range.length);
}

void TSQuickPickViewController::showMentionViewController()
{
    TS_ASSERT_MAIN_THREAD();
    if (mentionViewController_ || !textViewContainer_)
        return;
    mentionViewController_ = TSMentionSectionPickerViewController::create();
    mentionViewController_->setMentionDelegate(
        std::static_pointer_cast<TSMentionSectionPickerViewControllerDelegate>(
            std::static_pointer_cast<TSQuickPickViewController>(sharedFrom(this))));
    mentionViewController_->setResultsFilter(TSMentionSectionPickerViewController::ResultsFilterAll);
    // The list lies under the comment field, whose edge casts a shadow over it.
    mentionViewController_->setShowTopGradient(true);
    if (TSIsPhoneIdiom())
        mentionViewController_->tableView()->setRowHeight(kQuickPickPhoneMentionRowHeight);
    addChildViewController(mentionViewController_);
    textViewContainer_->addSubview(mentionViewController_->view());
    mentionViewController_->didMoveToParentViewController(this);
    // The comment field shrinks to one line with the list below it.
    view()->setNeedsLayout();
    view()->layoutIfNeeded();
    if (textView_)
        textView_->scrollRangeToVisible(textView_->selectedRange());
}

void TSQuickPickViewController::hideMentionViewController()
{
    if (!mentionViewController_)
        return;
    const auto list = std::exchange(mentionViewController_, nullptr);
    list->willMoveToParentViewController(nullptr);
    if (list->isViewLoaded())
        list->view()->removeFromSuperview();
    list->removeFromParentViewController();
    list->setMentionDelegate({});
    if (isViewLoaded()) {
        view()->setNeedsLayout();
        view()->layoutIfNeeded();
    }
}

void TSQuickPickViewController::mentionSectionPickerDidFinishWithSection(
    TSMentionSectionPickerViewController&, const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    auto self = sharedFrom(this);
    // The word is read before the list goes: hiding it lays the sheet out, not the text.
    const platform::Range word = currentMentionRange();
    hideMentionViewController();
    if (!textView_ || !section)
        return;
    const auto insertion = mentions_.insertMention(textView_->text(), word, section);
    textView_->setText(insertion.text);
    textView_->setSelectedRange(platform::Range(insertion.caret, 0));
    didEditComment_ = true;
    textView_->becomeFirstResponder();
}

void TSQuickPickViewController::mentionSectionPickerDidCancel(TSMentionSectionPickerViewController&)
{
    hideMentionViewController();
}

void TSQuickPickViewController::textViewDidBeginEditing(platform::TextView&)
{
    commentViewExpanded_ = true;
    askForRelayout();
}

void TSQuickPickViewController::textViewDidEndEditing(platform::TextView& textView)
{
    commentViewExpanded_ = false;
    textView.setContentOffset(platform::Point(0, 0));
    hideMentionViewController();
    askForRelayout();
}

bool TSQuickPickViewController::shouldChangeTextInRange(
    platform::TextView& textView, platform::Range range, const QString& replacement)
{
    const auto decision = mentions_.shouldChange(range);
    if (!decision.allowed) {
        // The whole mention is selected: the next key replaces it as a whole.
        textView.setSelectedRange(decision.selection);
    }
    if (replacement == QLatin1String("\n") && mentionViewController_) {
        // Return picks the list's first entry, if it has one, and never breaks the line.
        auto self = sharedFrom(this);
        mentionViewController_->pickFirstSectionAndFinish();
        return false;
    }
    if (!decision.allowed)
        return false;
    cachedReplacementRange_ = range;
    cachedReplacementString_ = replacement;
    // The caret moves with the edit: the list stays and narrows instead of starting again.
    editInProgress_ = true;
    return true;
}

void TSQuickPickViewController::textViewDidChange(platform::TextView&)
{
    editInProgress_ = false;
    didEditComment_ = true;
    const QString word = currentMentionString();
    if (!word.isEmpty())
        showMentionViewController();
    else
        hideMentionViewController();
    if (mentionViewController_) {
        // The list matches names, so it hears the word without its at sign.
        mentionViewController_->didUpdateWithText(word.mid(1));
    }
    mentions_.didReplace(cachedReplacementRange_, cachedReplacementString_.size());
}

void TSQuickPickViewController::textViewDidChangeSelection(platform::TextView&)
{
    // The caret an edit moved keeps the list; one moved by itself takes it away.
    if (!std::exchange(editInProgress_, false))
        hideMentionViewController();
}
