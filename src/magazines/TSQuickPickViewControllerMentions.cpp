// TSQuickPickViewController: the comment field, its mentions and the mention list.
#include "magazines/TSQuickPickViewController.h"

#include "ui/TSTextView.h"

#include "platform/base/Logger.h"
#include "platform/base/ThreadCheck.h"

namespace {

// The list of people and sections to mention comes with the mention picker of the content guide,
// which is not here yet: the comment field keeps its mentions true without it.
void declineMentionList()
{
    static bool said = false;
    if (std::exchange(said, true))
        return;
    TS_LOG_INFO(
        QStringLiteral("The flip comment's mention list is not shown yet: the content guide's mention "
                       "picker brings it"));
}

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
    if (mentionListShown_)
        return;
    mentionListShown_ = true;
    declineMentionList();
    if (textView_)
        textView_->scrollRangeToVisible(textView_->selectedRange());
}

void TSQuickPickViewController::hideMentionViewController()
{
    if (!mentionListShown_)
        return;
    mentionListShown_ = false;
    if (mentionListView_) {
        mentionListView_->removeFromSuperview();
        mentionListView_.reset();
    }
    if (isViewLoaded())
        view()->layoutIfNeeded();
}

void TSQuickPickViewController::mentionSectionPickerDidFinishWithSection(
    const std::shared_ptr<TSSection>& section)
{
    TS_ASSERT_MAIN_THREAD();
    hideMentionViewController();
    if (!textView_ || !section)
        return;
    const auto insertion = mentions_.insertMention(textView_->text(), currentMentionRange(), section);
    textView_->setText(insertion.text);
    textView_->setSelectedRange(platform::Range(insertion.caret, 0));
    didEditComment_ = true;
    textView_->becomeFirstResponder();
}

void TSQuickPickViewController::mentionSectionPickerDidCancel()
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
    if (replacement == QLatin1String("\n") && mentionListShown_) {
        // Return picks the list's first entry and never breaks the line; with no list here there is
        // nothing to pick.
        return false;
    }
    if (!decision.allowed)
        return false;
    cachedReplacementRange_ = range;
    cachedReplacementString_ = replacement;
    return true;
}

void TSQuickPickViewController::textViewDidChange(platform::TextView&)
{
    didEditComment_ = true;
    const QString word = currentMentionString();
    if (!word.isEmpty())
        showMentionViewController();
    else
        hideMentionViewController();
    mentions_.didReplace(cachedReplacementRange_, cachedReplacementString_.size());
}

void TSQuickPickViewController::textViewDidChangeSelection(platform::TextView&)
{
    hideMentionViewController();
}
