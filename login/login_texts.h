// The texts the login window shows: captions, state lines and the titles and bodies of its
// notices. UTF-8; converted where Windows takes them.
#pragma once

namespace corvane::form1 {

// --- start-up ---
inline constexpr const char* kDpiText = "请调整屏幕DPI为正常尺寸 96DPI！";
inline constexpr const char* kIisTitle = "无法在IIS服务器上运行";
inline constexpr const char* kIisText = "请在开始-运行里输入services.msc打开服务，将World Wide Web和FTP服务停止。";
inline constexpr const char* kExpiredTitle = "Corvo客户端过期";
inline constexpr const char* kExpiredText = "您目前使用的Corvo软件已过期，请点“确定”到网站下载最新版。";
inline constexpr const char* kRunningTitle = "Corvo客户端已经运行";
inline constexpr const char* kRunningText = "无需再开启客户端，登陆多客户端的连接无效";
inline constexpr const char* kRedialingState = "您的Corvo意外掉线，正在为您重新连接。";
inline constexpr const char* kNoRedialState =
    "Corvo掉线未自动重连.点登陆使用当前线路若意外掉线频繁,请切换模式或选其他线路";
inline constexpr const char* kWaitingState = "正在等待连接...";

// --- connect ---
inline constexpr const char* kNotReadyTitle = "初始化错误";
inline constexpr const char* kNotReadyText = "Corvane尚未初始化完毕，请稍后再连接。";
inline constexpr const char* kEntryFailedTitle = "建立连接失败，尝试：";
inline constexpr const char* kEntryFailedText =
    "①运行services.msc 启动Telephony和Remote Access Connection Manager服务 ②关闭网络防火墙或添加到信任区 "
    "③运行netsh winsock reset后再重启电脑";
inline constexpr const char* kFreeVoidTitle = "免费用户的该选择将是无效连接";
inline constexpr const char* kFreeVoidText =
    "您可以选择使用网通加速访问电信线路，或电信加速访问网通线路以及游戏代理方式";
inline constexpr const char* kCompatTitle = "您的系统存在兼容问题,尝试：";
inline constexpr const char* kCompatText =
    "①将Corvo解压后放在D、E等其他盘运行 ②鼠标右点Corvo文件属性-兼容性-勾上用兼容模式运行并选择其他操作系统"
    "③可能被杀毒或防火墙工具阻止，请设置为白名单";
inline constexpr const char* kSecondsOpen = "(";
inline constexpr const char* kSecondsClose = "秒)";

// --- server list and line detection ---
inline constexpr const char* kBackupOnlyTitle = "访问主服务器失败,尝试下载单独版本";
// The word before "登陆" is the free account's name, put in at run time.
inline constexpr const char* kBackupOnlyTextBefore =
    "这可能是自身网络限制或路由固件问题，点确定后在弹出的网页下载使用单独版本。如果网页无法打开，"
    "说明主服务器正在维护，仍可尝试会员账号或";
inline constexpr const char* kBackupOnlyTextAfter = "登陆。";
inline constexpr const char* kNoServerTitle = "网络访问失败,尝试将DNS设置成8.8.8.8";
inline constexpr const char* kNoServerText =
    "可能是您的DNS或网络出现问题。请检查自身网络无防火墙严格限制，确保能正常打开网页。"
    "若是系统原因，尝试将Corvo文件放到D、E等其他非系统盘运行。";
inline constexpr const char* kPortCheckPath = "/89/port89.asp";
inline constexpr const char* kPickByHandState = "手工选择线路请点下方右侧列表∨";
inline constexpr const char* kFirstRunTelecomTitle = "系统首次探测您是电信线路,将对网通访问加速";
inline constexpr const char* kFirstRunTelecomText =
    "如果不准确或其他线路的用户,可选择我是网通对电信加速,两种选择都将为对方线路加速."
    "若是游戏用户(不含私服和网页),无论何种线路均可使用网游代理进行全面加速";
inline constexpr const char* kFirstRunUnicomTitle = "系统首次探测您是网通线路,将对电信访问加速";
inline constexpr const char* kFirstRunUnicomText =
    "如果不准确或其他线路的用户,可选择我是电信对网通加速,两种选择都将为对方线路加速."
    "若是游戏用户(不含私服和网页),无论何种线路均可使用网游代理进行全面加速";

// --- list entries ---
inline constexpr const char* kListHint = "点右侧手工选择线路→";
inline constexpr const char* kAutoForTelecom = "已自动选择 为电信加速";
inline constexpr const char* kAutoForUnicom = "已自动选择 为网通加速";
inline constexpr const char* kAutoForGame = "已自动选择 为网游加速";
inline constexpr const char* kAutoForAll = "已自动选择 为全网加速";
inline constexpr const char* kAutoBuiltin = "由系统自动选择线路";
inline constexpr const char* kAutoPrefix = "已自动选择";    // first 5 characters of a downloaded list's automatic entry
inline constexpr const char* kAutoBuiltinPrefix = "由系统自动选";  // first 6 characters of the built-in one

// --- options ---
inline constexpr const char* kMode1Caption = "模式一";
inline constexpr const char* kMode2Caption = "模式二";
inline constexpr const char* kUnicomCaption = "我是网通";
inline constexpr const char* kTelecomCaption = "我是电信";
inline constexpr const char* kGameCaption = "网游代理";
inline constexpr const char* kAllCaption = "全网加速";
inline constexpr const char* kMode1Title = "模式一某些环境下无法连接或登陆较慢,需切换到模式二";
inline constexpr const char* kMode1Text =
    "使用TCP协议,若不稳定请切换到模式二,两种模式速度相同。个别网络环境下以及同网多用户可能无法使用,"
    "若因路由无法连接,请参考网站使用指南中的路由设置部分";
inline constexpr const char* kMode2Title = "模式二适合大多数网络环境,首次使用可能需重启电脑";
inline constexpr const char* kMode2Text =
    "该模式使用UDP协议，响应较快，两种模式速度相同，适合大部分环境,如果不稳定请切换到模式一."
    "若因使用路由而无法连接,请参考网站使用指南中的路由设置部分.";
inline constexpr const char* kUnicomTitle = "您自身的是联通（网通）线路，将对电信访问提速";
inline constexpr const char* kTelecomTitle = "您自身的是电信线路，将对联通（网通）访问提速";
inline constexpr const char* kCarrierText =
    "默认自动选择线路，但建议您手工选择线路进行实际测试以获取最佳效果，请参考网站的使用指南。"
    "铁通等其他用户需要在联通用户和电信用户中分别选择进行实际测试。";
inline constexpr const char* kGameTitle = "网游代理";
inline constexpr const char* kGameText =
    "以全代理方式为主流官方游戏进行网络加速,不但电信网通之间可以加速,同网也具有中转代理功能."
    "推荐游戏用户使用.此方式仅限官方游戏，对私服、网页等无效。";
inline constexpr const char* kAllTitle = "注意：您选择的是全网加速,带宽会受限制";
inline constexpr const char* kAllText =
    "以全代理方式为所有网络加速。鉴于网络的复杂性,建议手工选择线路以获取最佳效果。"
    "因为加速器会限制带宽,注意不要开启下载和影音工具,否则速度会受到严重干扰";
inline constexpr const char* kAllFreeTitle = "全网代理功能仅限会员使用";
inline constexpr const char* kAllFreeText =
    "免费用户可以选择使用网通加速访问电信线路，或电信加速访问网通线路，以此实现双线效果。"
    "官方游戏的用户推荐使用网游代理方式,全面实现网络加速功能";

// --- layout ---
inline constexpr const char* kToCompact = "精简界面∧";
inline constexpr const char* kToDetailed = "详细界面∨";
inline constexpr const char* kUserLabel = "用户";
inline constexpr const char* kPasswordLabel = "密码";
inline constexpr const char* kRedialLabel = "自动重连";
inline constexpr const char* kRememberLabel = "记住密码";
inline constexpr const char* kRegisterLink = "注册与续费";
inline constexpr const char* kAccountLink = "帐户管理";
inline constexpr const char* kServiceLink = "客服";
inline constexpr const char* kProbeLink = "线路自检";
inline constexpr const char* kRegisterPath = "/register.asp";
inline constexpr const char* kAccountPath = "/login.asp";
inline constexpr const char* kHelpPath = "/help.asp";

// Button captions of the picture buttons.
inline constexpr const char* kConnectCaption = "连接";
inline constexpr const char* kCancelCaption = "取消";
inline constexpr const char* kExitCaption = "退出";
inline constexpr const char* kHelpCaption = "帮助";
inline constexpr const char* kProbeCaption = "线路自检";

}  // namespace corvane::form1
