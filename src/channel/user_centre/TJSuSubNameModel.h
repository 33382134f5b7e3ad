#pragma once

#include "Record.h"

#include <QString>

// One sub-account as the user centre lists it.
struct TJSuSubNameModel {
    QString rolename;  // role name in the game
    QString zonename;  // server name
    QString rolelevel; // role level
    QString lasttime;  // true text for the sub-account used last
    QString nickname;  // the sub-account's nickname
    QString username;  // its identifier, sent back when renaming
    H5HOST_RECORD(rolename, zonename, rolelevel, lasttime, nickname, username)
    bool isShow = false; // the row's details are unfolded
};
