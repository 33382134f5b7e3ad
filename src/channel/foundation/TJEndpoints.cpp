/*
 * Answers where the channel server and its related pages are. The version and the game-box scheme
 * are fixed here, while the addresses, Referer and key are asked of Settings at each call and not
 * kept. url() joins the base address with a path constant from the header, and catalogue() lists
 * both kinds of value in a fixed order.
 */
#include "TJEndpoints.h"
#include "Settings.h"

namespace TJEndpoints {

QString version()
{
    return QStringLiteral("V2.71");
}

QString baseUrl()
{
    return Settings::value(QStringLiteral("services"), QStringLiteral("channel_base"));
}

QString gameBoxScheme()
{
    return QStringLiteral("Qorvan://");
}

QString referer()
{
    return Settings::value(QStringLiteral("channel"), QStringLiteral("referer"));
}

QString downloadPage()
{
    return Settings::value(QStringLiteral("channel"), QStringLiteral("download_page"));
}

QString userCentreKey()
{
    return Settings::value(QStringLiteral("channel"), QStringLiteral("usercentre_key"));
}

QString serviceChatPage()
{
    return Settings::value(QStringLiteral("channel"), QStringLiteral("service_chat_page"));
}

QString url(const char *path)
{
    // A plain join that neither adds nor checks a slash: a base ending in "/" and "login/dologin"
    // meet correctly, while a base without it would run into the path.
    return baseUrl() + QString::fromUtf8(path);
}

// Position matters: five general values come first, at 0 to 4, then 62 relative paths from
// "Index/adddllog" at 5 to "Agreement/xieyi" at 66. The user centre's key, chat page and web page
// paths are not included.
QStringList catalogue()
{
    return {version(), baseUrl(), gameBoxScheme(), referer(), downloadPage(),
            Index_adddllog, Login_oneRegister, Login_telregister, Login_auto_login,
            Sdkhome_forgetpassword, Sdkhome_yzm, Login_dologin, Login_register,
            Login_idcheck, Sdkmsg_getmsg, User_setRole, Login_xiaohao,
            Sdkhome_myxiaohao, Login_addxiaohao, Login_logout, Login_setTime,
            Sdkhome_index, Mynews_news, Wxh5ptb_wxpay, Alipay_alipay,
            Sdkhome_editxiaohao, Sdkhome_bdtel, Sdkhome_jiebang, Userexpand_getptblog,
            Userexpand_payptblog, Sdkhome_getdjqlog, Sdkhome_paydjqlog, Sdkhome_getstarcoinlog,
            Sdkhome_paystarcoinlog, Sdkhome_bookinglist, Sdkhome_mybookinglist, Sdkdetail_couponlists,
            Sdkhome_mycoupon, Sdkdetail_getcoupon, Sdkdetail_getcouponall, Sdkdetail_fuli,
            Sdkdetail_gameActivity, Sdkdetail_card, Card_receive, Server_lists2,
            Sdkdetail_gonglue, Sdkcomments_get, Sdkcomments_listscomments, Sdkcomments_commit,
            Sdkcomments_good, Mynews_listnews, Pay_getcoupons, Pay_getPayWayios,
            Ttbpay_getDJQ, Ttbpaynew_djqpay, Ttbpaynew_starcoinpay, Ttbpaynew_ttbnew,
            Ttbpay_getTTB, Service_getkefu, Pay_payRecords, H5pay_pay,
            Wxh5_h5pay, Wxh5other_h5pay, Alipayapp_apppayios, Alipayappother_apppayios,
            Pay_getUserSuccess, Agreement_xieyi};
}

} // namespace TJEndpoints
