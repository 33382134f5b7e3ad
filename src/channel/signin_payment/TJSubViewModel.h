#pragma once

#include "Record.h"

#include <QString>

// One sub-account of the signed-in account, as the channel server lists it.
struct TJSubViewModel {
    QString nickname;   // the name shown in the list
    QString username;   // the sub-account's user name
    QString sign;       // its sign for the game
    QString login_time; // its login time
    QString lasttime;   // true text for the sub-account used last
    H5HOST_RECORD(nickname, username, sign, login_time, lasttime)
};
