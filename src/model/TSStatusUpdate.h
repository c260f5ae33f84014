#pragma once

#include "model/TSAttributedString.h"
#include "model/TSItem.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

// A short social message (a post on a social network): its text, plain or HTML, the updates it
// answers and the user names it mentions. Besides standing on its own in a feed, a status update is
// the attribution source of shared items, so posts fall back to its text.
class TSStatusUpdate : public TSItem {
public:
    TSStatusUpdate() = default;

    QString className() const override { return QStringLiteral("TSStatusUpdate"); }
    static std::shared_ptr<TSStatusUpdate> statusUpdateFromDictionary(const platform::Value& dictionary);

    // Reads "text" (entities decoded unless the dictionary is the written form, "cached"),
    // "plainText", "isTextHTML", "inReplyToID" and, while it holds none, "inReplyToStatusUpdates".
    bool tryUpdateFromDictionary(const platform::Value& dictionary) override;
    platform::Value::Dictionary dictionaryValueIncludingAllReferredByItems(bool includeAll) const override;
    QString itemTypeString() const override { return kTSItemTypeStatus; }
    TSItemKind itemKind() const override { return TSItemKind::StatusUpdate; }

    QString contentTitle() const override { return plainText(); }
    QString contentText() const override { return text_; }

    // The message; HTML when isTextHTML.
    QString text() const { return text_; }
    void setText(const QString& text) { text_ = text; }
    // The stored plain text when non-empty; otherwise derived from the text (markup stripped when it
    // is HTML), kept and answered.
    QString plainText() const;
    void setPlainText(const QString& plainText) { plainText_ = plainText; }
    bool isTextHTML() const { return isTextHTML_; }
    void setTextHTML(bool html) { isTextHTML_ = html; }
    QString inReplyToRemoteID() const { return inReplyToRemoteID_; }
    void setInReplyToRemoteID(const QString& remoteID) { inReplyToRemoteID_ = remoteID; }
    bool isReply() const { return !inReplyToRemoteID_.isNull(); }
    const std::vector<std::shared_ptr<TSItem>>& inReplyToStatusUpdates() const
    {
        return inReplyToStatusUpdates_;
    }
    void setInReplyToStatusUpdates(std::vector<std::shared_ptr<TSItem>> updates)
    {
        inReplyToStatusUpdates_ = std::move(updates);
    }

    // The text's web addresses and text links as tappable ranges.
    URLsForRanges urlsForRanges() const;
    // HTML text as it is; plain text escaped, with each tappable range an anchor around its words.
    // Only http and https addresses (a bare "www." address as http) and the program's own section
    // links become anchors; any other range stays text.
    QString htmlText() const;
    // Every "@name" that does not follow a word character, lower-cased, in order, duplicates kept.
    QStringList mentionedUsernames() const;
    // Whether the text mentions the current user's screen name on the item's service (false without
    // an account there).
    bool doesMentionCurrentUser() const;
    // The text with its links, in the font when one is given; null while no text engine is installed.
    std::shared_ptr<TSAttributedString> textAttributedStringWithFont(
        const std::shared_ptr<const platform::Font>& font, const platform::Color& textColor,
        const platform::Color& linkColor) const;

    QString description() const override;

private:
    QString text_;
    mutable QString plainText_;
    bool isTextHTML_ = false;
    QString inReplyToRemoteID_;
    std::vector<std::shared_ptr<TSItem>> inReplyToStatusUpdates_;
};
