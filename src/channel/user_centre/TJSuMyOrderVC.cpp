/*
 * Only chooses the title and path; TJSuOrderListVC does the rest.
 */
#include "TJSuMyOrderVC.h"

#include "TJEndpoints.h"

TJSuMyOrderVC::TJSuMyOrderVC(QObject *parent)
    : TJSuOrderListVC(QStringLiteral("我的预约"), TJEndpoints::Sdkhome_mybookinglist, parent)
{
}
