#include "social/TSAccountChooserViewController.h"

#include "foundation/GeometryUtility.h"
#include "foundation/TSColorPalette.h"
#include "foundation/TSStringManager.h"
#include "model/TSImageReference.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "social/TSAccountChooserButton.h"
#include "social/TSAccountTargetChooserViewController.h"
#include "social/TSSocialFonts.h"
#include "ui/TSAvatarView.h"
#include "ui/TSDeviceIdiom.h"
#include "user/TSAccount.h"
#include "user/TSService.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr platform::ControlAction kAccountChooserDoneTapped { "doneButtonTapped:" };

bool chooserListSame(const std::shared_ptr<TSAccount>& a, const std::shared_ptr<TSAccount>& b)
{
    return a == b || (a && b && a->isEqual(*b));
}

// The drilled-in target list hands its end back to the account list.
class TSAccountChooserTargetsEnd : public TSAccountTargetChooserViewControllerDelegate {
public:
    explicit TSAccountChooserTargetsEnd(std::weak_ptr<TSAccountChooserViewController> chooser)
        : chooser_(std::move(chooser))
    {
    }
    void accountTargetChooserViewControllerDidFinish(TSAccountTargetChooserViewController&) override
    {
        if (const auto chooser = chooser_.lock())
            chooser->finish();
    }

private:
    std::weak_ptr<TSAccountChooserViewController> chooser_;
};

} // namespace

TSAccountChooserViewController::TSAccountChooserViewController(platform::TableViewStyle style)
    : TSTableViewController(style)
{
    handle(kAccountChooserDoneTapped, [this](platform::Control*) { doneButtonTapped(); });
    targetsToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        kTSAccountShareTargetsDidChangeNotification, {}, [this](const platform::Notification& notification) {
            if (auto account = std::dynamic_pointer_cast<TSAccount>(notification.sender()))
                updateCellForAccount(account);
        });
}

TSAccountChooserViewController::~TSAccountChooserViewController() = default;

platform::Size TSAccountChooserViewController::popoverContentSize() const
{
    return platform::Size(320, std::min(kRowHeight * float(accounts_.size()), 480.0f) + kBarAllowance);
}

void TSAccountChooserViewController::viewDidLoad()
{
    TSTableViewController::viewDidLoad();
    setTitle(TSLocString(QStringLiteral("ACCOUNT_CHOOSER_VC_TITLE")));
    auto done = platform::BarButtonItem::withSystemItem(platform::BarButtonSystemItem::Done);
    done->setAction(kAccountChooserDoneTapped);
    navigationItem()->setRightBarButtonItem(done);
    tableView()->setRowHeight(kRowHeight);
}

void TSAccountChooserViewController::viewWillAppear(bool animated)
{
    TSTableViewController::viewWillAppear(animated);
    setContentSizeForViewInPopover(popoverContentSize());
}

bool TSAccountChooserViewController::canDrillIntoAccount(const AccountPtr& account) const
{
    const auto service = account ? std::dynamic_pointer_cast<TSService>(account->service()) : nullptr;
    return service && service->supportsShareTargets();
}

bool TSAccountChooserViewController::isAccountSelected(const AccountPtr& account) const
{
    return std::any_of(currentAccounts_.begin(), currentAccounts_.end(),
        [&](const AccountPtr& current) { return chooserListSame(current, account); });
}

TSAccountChooserViewController::AccountPtr TSAccountChooserViewController::accountAtIndexPath(
    const platform::IndexPath& indexPath) const
{
    return indexPath.row() >= 0 && std::size_t(indexPath.row()) < accounts_.size()
        ? accounts_[std::size_t(indexPath.row())]
        : nullptr;
}

platform::IndexPath TSAccountChooserViewController::indexPathForAccount(const AccountPtr& account) const
{
    for (std::size_t row = 0; row < accounts_.size(); ++row)
        if (chooserListSame(accounts_[row], account))
            return platform::IndexPath::forRow(std::int32_t(row), 0);
    return platform::IndexPath();
}

QString TSAccountChooserViewController::titleTextForAccount(const AccountPtr& account) const
{
    const auto service = account ? account->service() : nullptr;
    const QString name = service ? service->displayName() : QString();
    return name.isEmpty() ? QStringLiteral(" ") : name;
}

QString TSAccountChooserViewController::detailTextForAccount(const AccountPtr& account) const
{
    const QString name = account ? account->displayName() : QString();
    return name.isEmpty() ? QStringLiteral(" ") : name;
}

bool TSAccountChooserViewController::shouldShowShareTargetTextForAccount(const AccountPtr& account) const
{
    return canDrillIntoAccount(account) && isAccountSelected(account);
}

QString TSAccountChooserViewController::shareTargetTextForAccount(const AccountPtr& account) const
{
    return shouldShowShareTargetTextForAccount(account)
        ? TSAccountChooserButton::shareTargetTextForAccount(account)
        : QString(QLatin1String(""));
}

void TSAccountChooserViewController::updateCellForAccount(const AccountPtr& account)
{
    const auto path = indexPathForAccount(account);
    if (path.isNull() || !isViewLoaded())
        return;
    if (const auto cell = tableView()->cellForRowAtIndexPath(path))
        updateCell(*cell, path);
}

std::int32_t TSAccountChooserViewController::numberOfRowsInSection(platform::TableView&, std::int32_t)
{
    return std::int32_t(accounts_.size());
}

std::shared_ptr<platform::TableViewCell> TSAccountChooserViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath&)
{
    if (auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier))
        return cell;
    auto cell
        = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, kCellIdentifier);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    auto avatar = std::make_shared<TSAvatarView>();
    avatar->setTag(AvatarTag);
    avatar->setAutoresizingMask(
        platform::AutoresizingFlexibleRightMargin | platform::AutoresizingFlexibleBottomMargin);
    cell->contentView()->addSubview(avatar);
    const auto label
        = [&cell](std::int32_t tag, std::shared_ptr<const platform::Font> font, platform::Color color) {
              auto made = std::make_shared<platform::Label>();
              made->setTag(tag);
              made->setFont(std::move(font));
              made->setTextColor(color);
              made->setBackgroundColor(platform::Color::clear());
              cell->contentView()->addSubview(made);
              return made;
          };
    label(TitleTag, socialFont(TSIsPhoneIdiom() ? 16 : 17, 2), TSColorPalette::textColor());
    label(DetailTag, socialFont(TSIsPhoneIdiom() ? 13 : 14, 1), platform::Color::white(2.0f / 3.0f))
        ->setHighlightedTextColor(platform::Color::white(0.9f));
    label(ShareTargetTag, socialFont(TSIsPhoneIdiom() ? 13 : 14, 1),
        platform::Color::rgb(0.22f, 0.329f, 0.529f));
    return cell;
}

void TSAccountChooserViewController::willDisplayCell(
    platform::TableView&, platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    updateCell(cell, indexPath);
}

void TSAccountChooserViewController::updateCell(
    platform::TableViewCell& cell, const platform::IndexPath& indexPath)
{
    const auto account = accountAtIndexPath(indexPath);
    const bool drill = canDrillIntoAccount(account);
    cell.setAccessoryType(drill          ? platform::TableViewCellAccessoryType::DisclosureIndicator
            : isAccountSelected(account) ? platform::TableViewCellAccessoryType::Checkmark
                                         : platform::TableViewCellAccessoryType::None);
    const Rect bounds = cell.bounds();
    const Rect reference(
        bounds.origin.x + 20, bounds.origin.y, bounds.size.width - (drill ? 60 : 40), bounds.size.height);
    const float rowHeight = kRowHeight;
    auto* avatar = dynamic_cast<TSAvatarView*>(cell.contentView()->viewWithTag(AvatarTag));
    auto* title = dynamic_cast<platform::Label*>(cell.contentView()->viewWithTag(TitleTag));
    auto* detail = dynamic_cast<platform::Label*>(cell.contentView()->viewWithTag(DetailTag));
    auto* targets = dynamic_cast<platform::Label*>(cell.contentView()->viewWithTag(ShareTargetTag));
    if (!avatar || !title || !detail || !targets)
        return;
    avatar->setImage(account ? account->profileImage() : nullptr);
    avatar->setService(account ? std::dynamic_pointer_cast<TSService>(account->service()) : nullptr);
    avatar->setFrame(Rect(10, 10, rowHeight - 20, rowHeight - 20));
    title->setText(titleTextForAccount(account));
    detail->setText(detailTextForAccount(account));
    title->sizeToFit();
    detail->sizeToFit();
    const float offset = TSRoundToPixelGrid(
        (avatar->frame().size.height - (title->frame().size.height + detail->frame().size.height)) / 2);
    const float x = avatar->frame().maxX() + 14;
    const float limit = std::max(0.0f, reference.maxX() - 56 - x);
    title->setFrame(Rect(x, avatar->frame().origin.y + offset, std::min(title->frame().size.width, limit),
        title->frame().size.height));
    detail->setFrame(Rect(
        x, title->frame().maxY(), std::min(detail->frame().size.width, limit), detail->frame().size.height));
    if (drill) {
        targets->setText(shareTargetTextForAccount(account));
        targets->sizeToFit();
        const float widest = std::max(title->frame().maxX(), detail->frame().maxX()) + 8;
        const float width
            = std::max(0.0f, std::min(targets->frame().size.width, reference.maxX() - 8 - widest));
        targets->setFrame(Rect(reference.maxX() - 8 - width,
            TSRoundToPixelGrid((bounds.size.height - targets->frame().size.height) / 2), width,
            targets->frame().size.height));
        targets->setHidden(false);
    } else {
        targets->setHidden(true);
    }
}

void TSAccountChooserViewController::didSelectRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath)
{
    const auto account = accountAtIndexPath(indexPath);
    if (!account)
        return;
    auto self = sharedFrom(this);
    if (allowsMultipleSelection_) {
        const auto at = std::find_if(currentAccounts_.begin(), currentAccounts_.end(),
            [&](const AccountPtr& current) { return chooserListSame(current, account); });
        if (at != currentAccounts_.end())
            currentAccounts_.erase(at);
        else
            currentAccounts_.push_back(account);
    } else {
        const AccountPtr previous = currentAccounts_.empty() ? nullptr : currentAccounts_.front();
        currentAccounts_ = { account };
        if (previous)
            updateCellForAccount(previous);
    }
    updateCellForAccount(account);
    if (const auto delegate = delegate_.lock())
        delegate->accountChooserViewControllerDidChangeCurrentAccounts(*this);
    if (canDrillIntoAccount(account)) {
        auto targets = std::make_shared<TSAccountTargetChooserViewController>(tableViewStyle());
        targets->setAccount(account);
        targets->setContentSizeForViewInPopover(contentSizeForViewInPopover());
        auto end = std::make_shared<TSAccountChooserTargetsEnd>(
            std::static_pointer_cast<TSAccountChooserViewController>(sharedFrom(this)));
        targets->setDelegate(end);
        // The end lives as long as the target list.
        targets->setEndKeeper(end);
        if (auto* navigation = navigationController())
            navigation->pushViewController(targets, true);
    } else {
        finish();
    }
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void TSAccountChooserViewController::doneButtonTapped()
{
    finish();
}

void TSAccountChooserViewController::finish()
{
    auto self = sharedFrom(this);
    if (const auto delegate = delegate_.lock())
        delegate->accountChooserViewControllerDidFinish(*this);
}
