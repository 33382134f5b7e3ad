#pragma once

#include "Record.h"

#include <QJsonValue>
#include <QString>
#include <memory>

// A game comment or a reply to one. The comment list and the reply screen share one record
// of a comment, so a like given on either shows on both.
struct TJPingModel {
    QString full_name;
    QString content;
    QString createtime; // shown as it comes
    QString plpic;
    QString avatar;
    qint64 number_reply = 0;
    qint64 good = 0;   // likes
    qint64 isgood = 0; // 1 once the player liked it
    qint64 level = 0;  // reward level; 1 or more shows the ribbon
    qint64 goldcoin = 0;
    qint64 Id = 0; // "id" on the wire
    QString vippic;
    QJsonValue paypic; // an object whose "pic" is the pay badge; anything else: no badge
    H5HOST_RECORD(full_name, content, createtime, plpic, avatar, number_reply, good, isgood, level, goldcoin, Id, vippic,
                  paypic)
    H5HOST_RECORD_KEYS({"Id", "id"})

    // The pay badge's picture; empty when the record has no badge.
    QString payPicture() const;
    bool hasPayBadge() const;

    // The comment's height as the reply screen's header at a screen width: its text wrapped
    // at width - 32 in the 13-point system font, plus the header's fixed parts. Measured the
    // first time it is asked for, then kept.
    double headH(double screenWidth);

    // A like of this record is on its way; a second tap meanwhile sends nothing.
    bool liking = false;

private:
    double m_headH = 0;
};

using TJPingModelRef = std::shared_ptr<TJPingModel>;

namespace TJPingModels {
// A record from one reply row; null for a row that is not an object.
TJPingModelRef fromRow(const QVariant &row);
} // namespace TJPingModels
