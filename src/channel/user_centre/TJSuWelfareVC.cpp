/*
 * Supplies the pager base with four titled page factories and a width rule.
 */
#include "TJSuWelfareVC.h"

#include "TJActivityVC.h"
#include "TJGiftVC.h"
#include "TJServerVC.h"
#include "TJWelfareVC.h"

namespace {
// Each instantiation is a plain argument-free function, so the list can hold it as a factory; the
// page is made without a parent.
template <class Page>
ViewController *make()
{
    return new Page;
}
} // namespace

TJSuWelfareVC::TJSuWelfareVC(QObject *parent)
    : TJSuPagerVC(QStringLiteral("福利"),
                  {{QStringLiteral("福利"), make<TJWelfareVC>},
                   {QStringLiteral("活动"), make<TJActivityVC>},
                   {QStringLiteral("礼包"), make<TJGiftVC>},
                   {QStringLiteral("开服"), make<TJServerVC>}},
                  [](double viewWidth) { return viewWidth - 64; }, parent)
{
}
