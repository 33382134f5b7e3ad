/*
 * Supplies the pager with two titled page factories and a fixed bar width; each factory makes a
 * new page controller when the pager calls it.
 */
#include "TJSuStrategyVC.h"

#include "TJStrategyVC.h"
#include "TJPingVC.h"

TJSuStrategyVC::TJSuStrategyVC(QObject *parent)
    : TJSuPagerVC(QStringLiteral("攻略"),
                  {{QStringLiteral("攻略"), [] { return static_cast<ViewController *>(new TJStrategyVC); }},
                   {QStringLiteral("评论"), &TJSuStrategyVC::makeCommentPage}},
                  [](double) { return 240.0; }, parent)
{
}

ViewController *TJSuStrategyVC::makeCommentPage()
{
    return new TJPingVC;
}
