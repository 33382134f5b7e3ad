#include "TJSuStrategyVC.h"

#include "TJStrategyVC.h"
#include "TJSuTitledPage.h"

TJSuStrategyVC::TJSuStrategyVC(QObject *parent)
    : TJSuPagerVC(QStringLiteral("攻略"),
                  {{QStringLiteral("攻略"), [] { return static_cast<ViewController *>(new TJStrategyVC); }},
                   {QStringLiteral("评论"), &TJSuStrategyVC::makeCommentPage}},
                  [](double) { return 240.0; }, parent)
{
}

ViewController *TJSuStrategyVC::makeCommentPage()
{
    // Stands in until the comment page is built.
    return new TJSuTitledPage(QStringLiteral("评论"));
}
