#pragma once

#include <QString>
#include <QStringList>

// The channel server's endpoint catalogue: the SDK version, the base address, the game-box
// scheme, the Referer value, the download page, then the endpoint paths relative to the base
// address. The base address, Referer and download page are deployment settings.
namespace TJEndpoints {

QString version();
// [services] channel_base; ends with "/" so paths are appended as they are.
QString baseUrl();
QString gameBoxScheme();
// [channel] referer: the Referer header of the official WeChat payment page.
QString referer();
// [channel] download_page: the game-box download page.
QString downloadPage();
// [channel] usercentre_key: the user centre's app key (12 characters), which signs the task page's address.
QString userCentreKey();
// [channel] service_chat_page: the outside customer-service chat page of the user centre.
QString serviceChatPage();
// baseUrl() followed by path.
QString url(const char *path);

// All 67 entries in catalogue order, settings read now.
QStringList catalogue();

// Paths, as the server spells them (case matters).
inline constexpr char Index_adddllog[] = "Index/adddllog";
inline constexpr char Login_oneRegister[] = "login/oneRegister";
inline constexpr char Login_telregister[] = "Login/telregister";
inline constexpr char Login_auto_login[] = "Login/auto_login";
inline constexpr char Sdkhome_forgetpassword[] = "Sdkhome/forgetpassword";
inline constexpr char Sdkhome_yzm[] = "Sdkhome/yzm";
inline constexpr char Login_dologin[] = "login/dologin";
inline constexpr char Login_register[] = "login/register";
inline constexpr char Login_idcheck[] = "login/idcheck";
inline constexpr char Sdkmsg_getmsg[] = "Sdkmsg/getmsg";
inline constexpr char User_setRole[] = "User/setRole";
inline constexpr char Login_xiaohao[] = "login/xiaohao";
inline constexpr char Sdkhome_myxiaohao[] = "Sdkhome/myxiaohao";
inline constexpr char Login_addxiaohao[] = "login/addxiaohao";
inline constexpr char Login_logout[] = "login/logout";
inline constexpr char Login_setTime[] = "login/setTime";
inline constexpr char Sdkhome_index[] = "sdkhome/index";
inline constexpr char Mynews_news[] = "Mynews/news";
inline constexpr char Wxh5ptb_wxpay[] = "Wxh5ptb/wxpay";
inline constexpr char Alipay_alipay[] = "Alipay/alipay";
inline constexpr char Sdkhome_editxiaohao[] = "Sdkhome/editxiaohao";
inline constexpr char Sdkhome_bdtel[] = "Sdkhome/bdtel";
inline constexpr char Sdkhome_jiebang[] = "Sdkhome/jiebang";
inline constexpr char Userexpand_getptblog[] = "Userexpand/getptblog";
inline constexpr char Userexpand_payptblog[] = "Userexpand/payptblog";
inline constexpr char Sdkhome_getdjqlog[] = "Sdkhome/getdjqlog";
inline constexpr char Sdkhome_paydjqlog[] = "Sdkhome/paydjqlog";
inline constexpr char Sdkhome_getstarcoinlog[] = "Sdkhome/getstarcoinlog";
inline constexpr char Sdkhome_paystarcoinlog[] = "Sdkhome/paystarcoinlog";
inline constexpr char Sdkhome_bookinglist[] = "Sdkhome/bookinglist";
inline constexpr char Sdkhome_mybookinglist[] = "Sdkhome/mybookinglist";
inline constexpr char Sdkdetail_couponlists[] = "Sdkdetail/couponlists";
inline constexpr char Sdkhome_mycoupon[] = "Sdkhome/mycoupon";
inline constexpr char Sdkdetail_getcoupon[] = "Sdkdetail/getcoupon";
inline constexpr char Sdkdetail_getcouponall[] = "Sdkdetail/getcouponall";
inline constexpr char Sdkdetail_fuli[] = "Sdkdetail/fuli";
inline constexpr char Sdkdetail_gameActivity[] = "Sdkdetail/gameActivity";
inline constexpr char Sdkdetail_card[] = "Sdkdetail/card";
inline constexpr char Card_receive[] = "Card/receive";
inline constexpr char Server_lists2[] = "Server/lists2";
inline constexpr char Sdkdetail_gonglue[] = "Sdkdetail/gonglue";
inline constexpr char Sdkcomments_get[] = "Sdkcomments/get";
inline constexpr char Sdkcomments_listscomments[] = "Sdkcomments/listscomments";
inline constexpr char Sdkcomments_commit[] = "Sdkcomments/commit";
inline constexpr char Sdkcomments_good[] = "Sdkcomments/good";
inline constexpr char Mynews_listnews[] = "Mynews/listnews";
inline constexpr char Pay_getcoupons[] = "pay/getcoupons";
inline constexpr char Pay_getPayWayios[] = "pay/getPayWayios";
inline constexpr char Ttbpay_getDJQ[] = "Ttbpay/getDJQ";
inline constexpr char Ttbpaynew_djqpay[] = "Ttbpaynew/djqpay";
inline constexpr char Ttbpaynew_starcoinpay[] = "Ttbpaynew/starcoinpay";
inline constexpr char Ttbpaynew_ttbnew[] = "Ttbpaynew/ttbnew";
inline constexpr char Ttbpay_getTTB[] = "Ttbpay/getTTB";
inline constexpr char Service_getkefu[] = "Service/getkefu";
inline constexpr char Pay_payRecords[] = "pay/payRecords";
inline constexpr char H5pay_pay[] = "H5pay/pay";
inline constexpr char Wxh5_h5pay[] = "wxh5/h5pay";
inline constexpr char Wxh5other_h5pay[] = "Wxh5other/h5pay";
inline constexpr char Alipayapp_apppayios[] = "Alipayapp/apppayios";
inline constexpr char Alipayappother_apppayios[] = "Alipayappother/apppayios";
inline constexpr char Pay_getUserSuccess[] = "Pay/getUserSuccess";
inline constexpr char Agreement_xieyi[] = "Agreement/xieyi";

// Web pages of the user centre, under the base address too.
inline constexpr char Agreement_rw[] = "Agreement/rw";
inline constexpr char Agreement_tx[] = "Agreement/tx";
inline constexpr char Agreement_yz[] = "Agreement/yz";
inline constexpr char Agreement_Information2[] = "Agreement/Information2";
inline constexpr char Sdkservicesdk_kefu_index[] = "sdkservicesdk/sdk_kefu_index";

} // namespace TJEndpoints
