#pragma once

#include "Record.h"

#include <QString>
#include <QStringList>

// One game of the reservation lists.
struct TJSuOrderModel {
    qint64 gid = 0;       // the game's id, "id" on the wire
    QString pic1;         // icon address
    QString welfare;      // welfare summary
    QString booking;      // the row's reservation value; kept, not shown
    QString box_discount; // the game box's discount note; may be empty
    qint64 downloadnum = 0;
    QString gamesize;
    QString gamename;
    QStringList fuli; // welfare tags
    H5HOST_RECORD(gid, pic1, welfare, booking, box_discount, downloadnum, gamesize, gamename, fuli)
    H5HOST_RECORD_KEYS({"gid", "id"})
};
