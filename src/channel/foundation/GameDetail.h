#pragma once

#include "TJBaseResponse.h"
#include "Value.h"

// A game's icon, description, download page and name, inside the reply's "data".
struct GameDetail : TJBaseResponse {
    QString iconURL;
    QString desc;
    QString downLoadURL;
    QString gameName;

    H5HOST_RECORD(iconURL, desc, downLoadURL, gameName)
    H5HOST_RECORD_KEYS({"iconURL", "z"}, {"desc", "b"}, {"downLoadURL", "e"}, {"gameName", "f"})

    static GameDetail responseWithDic(const QJsonValue &dic)
    {
        return Record::from<GameDetail>(Value::member(dic, QStringLiteral("data")));
    }
};
