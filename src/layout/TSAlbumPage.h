/*
 * Builds a grid page that also keeps its album, which may be null and is then described as
 * "(null)".
 */
#pragma once

#include "layout/TSFranchisePage.h"
#include "model/TSAlbum.h"

// A page of an album's items.
class TSAlbumPage : public TSFranchisePage {
public:
    // Hides the franchise page's function of the same name and goes straight to the grid page's,
    // so the franchise stays null and both series marks stay false until a caller sets them.
    static std::shared_ptr<TSAlbumPage> pageWithItems(
        TSItemList items, std::shared_ptr<TSGridLayout> layout, std::shared_ptr<TSAlbum> album)
    {
        auto page = TSGridPage::pageWithItems<TSAlbumPage>(std::move(items), std::move(layout));
        page->setAlbum(std::move(album));
        return page;
    }

    QString className() const override { return QStringLiteral("TSAlbumPage"); }
    QString description() const override
    {
        return TSGridPage::description() + QStringLiteral(" album = ")
            + (album_ ? album_->description() : QStringLiteral("(null)"));
    }
    const std::shared_ptr<TSAlbum>& album() const { return album_; }
    void setAlbum(std::shared_ptr<TSAlbum> album) { album_ = std::move(album); }

private:
    std::shared_ptr<TSAlbum> album_;
};
