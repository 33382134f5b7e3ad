#pragma once

#include <QString>

// One emoji of the keyboard.
struct TJEmoji {
    // The emoji as characters: shown on its key and inserted into the text.
    QString image;
    // The escaped form it was made from ("\uD83D\uDE20").
    QString text;

    bool operator==(const TJEmoji &) const = default;
};
