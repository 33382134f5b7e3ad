#pragma once

#include "Record.h"

// A recommended game of "/shop/index".
struct NVJHVoucherListModel {
    QString game_name;
    QString game_bigico; // icon URL
    QString ID;          // key "id"
    H5HOST_RECORD(game_name, game_bigico, ID)
    H5HOST_RECORD_KEYS({"ID", "id"})
};
