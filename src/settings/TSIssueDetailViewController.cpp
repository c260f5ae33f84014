#include "settings/TSIssueDetailViewController.h"

#include "settings/TSDebugTextViewController.h"
#include "settings/TSInternalToolsHost.h"
#include "settings/TSIssue.h"
#include "settings/TSJIRAService.h"
#include "settings/TSRemoteImageTableViewCell.h"

#include "foundation/DataUtility.h"
#include "foundation/StringFormatting.h"
#include "images/TSImageView.h"
#include "layout/text/FontUtility.h"
#include "model/TSFeed.h"
#include "model/TSItem.h"
#include "model/TSItemFactory.h"
#include "model/TSRemoteImage.h"
#include "model/TSSection.h"
#include "net/TSJSONRequest.h"
#include "platform/base/DeviceInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Logger.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "ui/TSAlertView.h"
#include "ui/TSProgressView.h"
#include "web/TSWebViewController.h"

#include <QtCore/QFileInfo>

#include <cmath>

using platform::Value;

namespace {

constexpr platform::ControlAction kIssueDetailAction { "actionPressed:" };
constexpr std::int32_t kIssueDetailScreenshotTag = 42;

std::shared_ptr<TSIssuePerson> issueDetailPerson(const TSIssue& issue, std::int32_t section)
{
    return section == 3 ? issue.reporter : issue.assignee;
}

} // namespace

TSIssueDetailViewController::TSIssueDetailViewController()
{
    handle(kIssueDetailAction, [this](platform::Control*) { actionPressed(); });
}

TSIssueDetailViewController::~TSIssueDetailViewController()
{
    if (detailRequest_)
        detailRequest_->cancel();
    if (downloadRequest_)
        downloadRequest_->cancel();
}

void TSIssueDetailViewController::viewWillAppear(bool animated)
{
    TSCustomNavTableViewController::viewWillAppear(animated);
    if (!observingImages_) {
        observingImages_ = true;
        std::weak_ptr<TSIssueDetailViewController> weak
            = std::static_pointer_cast<TSIssueDetailViewController>(
                sharedFrom(static_cast<platform::Object*>(this)));
        imageAppearing_ = platform::NotificationCenter::defaultCenter().addObserver(
            TSImageViewImageAppearingNotification, {}, [weak](const platform::Notification& notification) {
                auto self = weak.lock();
                auto* view = dynamic_cast<platform::View*>(notification.sender().get());
                if (self && view && self->tableView() && view->isDescendantOfView(self->tableView().get()))
                    self->tableView()->reloadData();
            });
    }
    if (issue_ && issue_->attachments.empty() && !detailRequest_) {
        auto request = TSJIRAService::jiraRequestWithURL(
            platform::URL(issue_->urlString + QStringLiteral("?expand=transitions")), QStringLiteral("GET"));
        if (request) {
            detailRequest_ = request;
            std::weak_ptr<TSIssueDetailViewController> weak
                = std::static_pointer_cast<TSIssueDetailViewController>(
                    sharedFrom(static_cast<platform::Object*>(this)));
            request->beginWithCompletionBlock([weak](const TSHTTPRequest::Pointer& done) {
                auto self = weak.lock();
                if (!self)
                    return;
                self->detailRequest_.reset();
                if (done->error()) {
                    TS_LOG_ERROR(platform::format(
                        "JIRA detail request failed: %@", done->error()->localizedDescription()));
                    return;
                }
                self->updateIssueFromDictionary(done->result());
            });
        }
    }
    setTitle(issue_ ? issue_->identifier : QString());
    auto action = platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::Action);
    action->setTarget(sharedFrom(static_cast<platform::Object*>(this)));
    action->setAction(kIssueDetailAction);
    navigationItem()->setRightBarButtonItem(action);
}

void TSIssueDetailViewController::viewWillDisappear(bool animated)
{
    TSCustomNavTableViewController::viewWillDisappear(animated);
    if (auto sheet = std::move(actionSheet_))
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
}

void TSIssueDetailViewController::updateIssueFromDictionary(const Value& dictionary)
{
    if (!issue_ || !dictionary.isDictionary())
        return;
    issue_->takePropertiesFromDictionary(dictionary);
    if (tableView())
        tableView()->reloadData();
}

QStringList TSIssueDetailViewController::actionTitles() const
{
    QStringList titles;
    if (issue_ && issue_->feedAttachment())
        titles << QStringLiteral("Show Feed");
    if (issue_ && !issue_->resolveTransitionID.isEmpty())
        titles << QStringLiteral("Resolve Issue");
    return titles;
}

void TSIssueDetailViewController::actionPressed()
{
    if (actionSheet_ && actionSheet_->isVisible()) {
        auto sheet = std::move(actionSheet_);
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), true);
        return;
    }
    actionSheet_ = TSActionSheet::create(QString());
    std::weak_ptr<TSIssueDetailViewController> weak = std::static_pointer_cast<TSIssueDetailViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    actionSheet_->setDidDismissBlock([weak] {
        if (auto self = weak.lock())
            self->actionSheet_.reset();
    });
    for (const QString& title : actionTitles())
        actionSheet_->addButtonWithTitle(title, [weak, title] {
            auto self = weak.lock();
            if (!self)
                return;
            if (title == QLatin1String("Show Feed"))
                self->showFeed();
            else
                self->confirmResolveIssue();
        });
    if (platform::DeviceInfo::current()->isPhone())
        actionSheet_->setCancelButtonIndex(actionSheet_->addButtonWithTitle(QStringLiteral("Cancel")));
    actionSheet_->showInView(view().get());
}

std::shared_ptr<TSFeed> TSIssueDetailViewController::feedFromAttachment(
    const Value& result, const QString& name)
{
    auto section = std::make_shared<TSSection>();
    section->setDisplayName(name);
    auto feed = std::make_shared<TSFeed>(name);
    feed->setSection(section);
    feed->setNeverLoadMore(true);
    feed->setNeverReload(true);
    const Value list = result.isDictionary() ? result.value(QStringLiteral("items"))
        : result.isArray()                   ? result
                                             : Value();
    std::vector<std::shared_ptr<TSItem>> items;
    for (const Value& entry : list.elements())
        if (auto item = TSItemFactory::itemFromFeedDictionary(entry))
            items.push_back(item);
    feed->setItems(items);
    return feed;
}

void TSIssueDetailViewController::showFeed()
{
    const auto attachment = issue_ ? issue_->feedAttachment() : nullptr;
    if (!attachment)
        return;
    auto progress = TSProgressView::create(QStringLiteral("Loading feed\u2026"));
    progress->startShowingInFullscreenOverlayView();
    // The attachment's content is the tracker's: asked of it alone, in the background.
    const platform::URL url(attachment->contentURLString);
    if (!TSJIRAService::isTrackerURL(url)) {
        progress->stopShowingWithResult(2, QStringLiteral("Couldn't load feed."));
        return;
    }
    auto request = TSHTTPRequest::requestWithURL<TSJSONRequest>(url);
    const QString name = issue_->identifier;
    request->beginWithCompletionBlock([progress, name](const TSHTTPRequest::Pointer& done) {
        if (done->error()) {
            progress->stopShowingWithResult(2, QStringLiteral("Couldn't load feed."));
            return;
        }
        progress->stopShowingImmediately(true);
        if (auto host = TSInternalToolsHost::shared())
            host->showFeedFromInternalTools(feedFromAttachment(done->result(), name));
    });
}

void TSIssueDetailViewController::confirmResolveIssue()
{
    auto alert = TSAlertView::create(
        QStringLiteral("Select a resolution\u2026"), QString(), QStringLiteral("Cancel"), kResolutions);
    std::weak_ptr<TSIssueDetailViewController> weak = std::static_pointer_cast<TSIssueDetailViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    alert->showWithCompletionBlock([weak](const QString& title, bool cancelled) {
        if (auto self = weak.lock(); self && !cancelled)
            self->resolveIssueWithResolution(title);
    });
}

Value TSIssueDetailViewController::resolveBody(const QString& transitionID, const QString& resolution)
{
    Value::Dictionary transition;
    transition.set(QStringLiteral("id"), transitionID);
    Value::Dictionary name;
    name.set(QStringLiteral("name"), resolution);
    Value::Dictionary fields;
    fields.set(QStringLiteral("resolution"), name.build());
    Value::Dictionary body;
    body.set(QStringLiteral("transition"), transition.build());
    body.set(QStringLiteral("fields"), fields.build());
    return body.build();
}

void TSIssueDetailViewController::resolveIssueWithResolution(const QString& resolution)
{
    if (!issue_ || issue_->resolveTransitionID.isEmpty())
        return;
    auto request = TSJIRAService::jiraRequestWithURL(
        platform::URL(issue_->urlString + QStringLiteral("/transitions")), QStringLiteral("POST"));
    if (!request)
        return;
    request->setPostBodyData(ts_jsonString(resolveBody(issue_->resolveTransitionID, resolution)).toUtf8());
    request->setContentType(QStringLiteral("application/json"));
    auto progress = TSProgressView::create(QStringLiteral("Resolving\u2026"));
    progress->startShowingInFullscreenOverlayView();
    auto self = std::static_pointer_cast<TSIssueDetailViewController>(
        sharedFrom(static_cast<platform::Object*>(this)));
    request->beginWithCompletionBlock([self, progress](const TSHTTPRequest::Pointer& done) {
        if (done->error()) {
            TSAlertView::showAlertWithTitle(
                QStringLiteral("Couldn't Resolve"), done->error()->localizedDescription());
            progress->stopShowingWithSuccess(false, QStringLiteral("Failed"));
            return;
        }
        progress->stopShowingWithSuccess(true, QStringLiteral("Resolved"));
        self->currentNavStackPopViewControllerAnimated(true);
    });
}

std::int32_t TSIssueDetailViewController::numberOfRowsInSection(platform::TableView&, std::int32_t section)
{
    if (!issue_)
        return 0;
    switch (section) {
    case 0:
        return issue_->shortDescription.isEmpty() ? 2 : 3;
    case 2:
        return static_cast<std::int32_t>(issue_->attachments.size());
    default:
        return 1;
    }
}

QString TSIssueDetailViewController::titleForHeaderInSection(platform::TableView&, std::int32_t section)
{
    static const char* const headers[] = { nullptr, "Screenshot", "Attachments", "Reporter", "Assignee" };
    return section > 0 && section < 5 ? QString::fromLatin1(headers[section]) : QString();
}

std::shared_ptr<platform::TableViewCell> TSIssueDetailViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const std::int32_t section = indexPath.section();
    if (section == 0) {
        auto cell = tableView.dequeueReusableCellWithIdentifier(QStringLiteral("default"));
        if (!cell) {
            cell = std::make_shared<platform::TableViewCell>(
                platform::TableViewCellStyle::Default, QStringLiteral("default"));
            cell->textLabel()->setFont(defaultFontOfSize(18, 1));
        }
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
        cell->textLabel()->setNumberOfLines(indexPath.row() == 1 ? 1 : 0);
        if (indexPath.row() == 0)
            cell->textLabel()->setText(issue_->summary);
        else if (indexPath.row() == 1)
            cell->textLabel()->setText(issue_->appVersion.isEmpty()
                    ? QString()
                    : platform::format(
                        "%@, Linux %@ (%@)", issue_->appVersion, issue_->osVersion, issue_->deviceType));
        else
            cell->textLabel()->setText(issue_->shortDescription);
        return cell;
    }
    if (section == 1) {
        auto cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(QStringLiteral("screenshot")));
        if (!cell) {
            cell = std::make_shared<TSSettingsTableViewCell>(
                platform::TableViewCellStyle::Default, QStringLiteral("screenshot"));
            auto image = TSImageView::create(cell->contentView()->bounds().insetBy(10, 10));
            image->setContentMode(platform::ViewContentMode::ScaleAspectFit);
            image->setAutoresizingMask(
                platform::AutoresizingFlexibleWidth | platform::AutoresizingFlexibleHeight);
            image->setTag(kIssueDetailScreenshotTag);
            cell->contentView()->addSubview(image);
        }
        if (auto* image
            = dynamic_cast<TSImageView*>(cell->contentView()->viewWithTag(kIssueDetailScreenshotTag)))
            image->setRemoteImage(issue_->screenshotImage());
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    if (section == 2) {
        auto cell = std::dynamic_pointer_cast<TSSettingsTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(QStringLiteral("attachment")));
        if (!cell) {
            cell = std::make_shared<TSSettingsTableViewCell>(
                platform::TableViewCellStyle::Default, QStringLiteral("attachment"));
            cell->textLabel()->setFont(defaultFontOfSize(18, 1));
        }
        cell->textLabel()->setText(issue_->attachments.at(std::size_t(indexPath.row()))->filename);
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<TSRemoteImageTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(QStringLiteral("person")));
    if (!cell) {
        cell = std::make_shared<TSRemoteImageTableViewCell>(
            platform::TableViewCellStyle::Default, QStringLiteral("person"));
        cell->setCustomStyle(1);
    }
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const auto person = issueDetailPerson(*issue_, section);
    cell->setRemoteImage(person ? person->image : nullptr);
    cell->textLabel()->setText(
        person ? platform::format("%@ (%@)", person->displayName, person->emailAddress) : QString());
    return cell;
}

float TSIssueDetailViewController::screenshotRowHeight(float tableWidth, float rowHeight) const
{
    float height = rowHeight;
    const auto image = issue_ ? issue_->screenshotImage() : nullptr;
    const platform::Size original = image ? image->originalSize() : platform::Size();
    if (original.width > 0) {
        const float margin = platform::DeviceInfo::current()->isPhone() ? 50 : 102;
        const float scale = std::min(1.0f, (tableWidth - margin) / original.width);
        height = std::floor(original.height * scale) + 20;
    }
    return std::max(height, 100.0f);
}

std::optional<float> TSIssueDetailViewController::heightForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    if (!issue_)
        return std::nullopt;
    if (indexPath.section() == 1)
        return screenshotRowHeight(tableView.bounds().width(), tableView.rowHeight());
    if (indexPath.section() == 0 && indexPath.row() != 1) {
        const QString text = indexPath.row() == 0 ? issue_->summary : issue_->shortDescription;
        if (text.isEmpty())
            return tableView.rowHeight();
        return ts_integralSizeWithFont(
                   text, defaultFontOfSize(18, 1), platform::Size(tableView.bounds().width() - 40, 100000))
                   .height
            + 20;
    }
    return std::nullopt;
}

platform::IndexPath TSIssueDetailViewController::willSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    return indexPath.section() == 1 || indexPath.section() == 2 ? indexPath : platform::IndexPath();
}

void TSIssueDetailViewController::didSelectRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& indexPath)
{
    if (!issue_)
        return;
    if (indexPath.section() == 1) {
        const auto image = issue_->screenshotImage();
        if (image) {
            auto page = TSWebViewController::create(platform::URL(image->largestAvailableURLString()));
            page->setTitle(issue_->identifier);
            currentNavStackPushViewController(page, true);
        }
        return;
    }
    if (indexPath.section() == 2 && std::size_t(indexPath.row()) < issue_->attachments.size())
        openAttachment(std::size_t(indexPath.row()));
}

void TSIssueDetailViewController::openAttachment(std::size_t index)
{
    const auto attachment = issue_->attachments.at(index);
    const platform::URL url(attachment->contentURLString);
    const QString title = platform::format("%@ - %@", issue_->identifier, attachment->filename);
    if (QFileInfo(url.path()).suffix() != QLatin1String("json")) {
        auto page = TSWebViewController::create(url);
        page->setTitle(title);
        currentNavStackPushViewController(page, true);
        return;
    }
    // Downloaded in the background from the tracker only; the screen fills in when it arrives.
    auto text = std::make_shared<TSDebugTextViewController>();
    text->setTitle(title);
    text->setShowCustomNavBar(false);
    currentNavStackPushViewController(text, true);
    if (!TSJIRAService::isTrackerURL(url)) {
        text->setText(platform::format("Couldn't load file %@", attachment->filename));
        return;
    }
    if (downloadRequest_)
        downloadRequest_->cancel();
    downloadRequest_ = TSHTTPRequest::requestWithURL<TSJSONRequest>(url);
    std::weak_ptr<TSDebugTextViewController> weakText = text;
    const QString filename = attachment->filename;
    downloadRequest_->beginWithCompletionBlock([weakText, filename](const TSHTTPRequest::Pointer& done) {
        auto screen = weakText.lock();
        if (!screen)
            return;
        const Value result = done->error() ? Value() : done->result();
        screen->setText(result.isValid() ? ts_jsonStringPrettyPrinted(result)
                                         : platform::format("Couldn't load file %@", filename));
    });
}
