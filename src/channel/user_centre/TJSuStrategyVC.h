#pragma once

#include "TJSuPagerVC.h"

// The strategy tab of the user centre: the game's guides and its comments, side by side
// under a segmented bar 240 points wide.
class TJSuStrategyVC : public TJSuPagerVC
{
    Q_OBJECT
public:
    explicit TJSuStrategyVC(QObject *parent = nullptr);

    // The comment page, the tab's second.
    static ViewController *makeCommentPage();
};
