// Control ids of the login window, Form1, in the scheme of ui/control_ids.h (window * 1000 + kind
// + number; kind 0 labels, 100 pictures, 200 others). Tests read this file, so keep one constant
// per line in the form `kName = value,`.
#pragma once

namespace corvane::ui::ids {

enum Form1 : int {
  kForm1Label1 = 1001,    // "注册与续费"
  kForm1Label2 = 1002,    // "用户"
  kForm1Label3 = 1003,    // "密码"
  kForm1Label4 = 1004,    // "线路自检"
  kForm1Label5 = 1005,    // "记住密码"
  kForm1Label6 = 1006,    // view toggle
  kForm1Label7 = 1007,    // "帐户管理"
  kForm1Label8 = 1008,    // "客服"
  kForm1Label9 = 1009,    // "自动重连"
  kForm1LblState = 1050,  // state line
  kForm1Image1 = 1101,    // connect / cancel
  kForm1Image2 = 1102,    // holder: connect, hover
  kForm1Image3 = 1103,    // holder: connect, normal
  kForm1Image4 = 1104,    // holder: cancel, normal
  kForm1Image5 = 1105,    // holder: cancel, hover
  kForm1Image6 = 1106,    // exit
  kForm1Image7 = 1107,    // holder: exit, normal
  kForm1Image8 = 1108,    // holder: exit, hover
  kForm1Image9 = 1109,    // holder: compact background
  kForm1Image10 = 1110,   // holder: detailed background
  kForm1Image11 = 1111,   // probe button, never visible
  kForm1Image12 = 1112,   // holder: probe, hover
  kForm1Image13 = 1113,   // holder: probe, normal
  kForm1Image14 = 1114,   // help
  kForm1Image15 = 1115,   // holder: help, normal
  kForm1Image16 = 1116,   // holder: help, hover
  kForm1Image17 = 1117,   // logo link
  kForm1Check1 = 1201,    // remember password
  kForm1Check2 = 1202,    // automatic redial
  kForm1Option1 = 1211,   // "模式二"
  kForm1Option2 = 1212,   // "模式一"
  kForm1Option3 = 1213,   // "我是网通"
  kForm1Option4 = 1214,   // "我是电信"
  kForm1Option5 = 1215,   // "全网加速"
  kForm1Option6 = 1216,   // "网游代理"
  kForm1Frame1 = 1221,    // line options
  kForm1Frame2 = 1222,    // mode options
  kForm1TxtUname = 1231,  // user name
  kForm1TxtUpwd = 1232,   // password
  kForm1XPCombo1 = 1241,  // servers of "我是网通"
  kForm1XPCombo2 = 1242,  // servers of "我是电信"
  kForm1XPCombo3 = 1243,  // servers of "网游代理"
  kForm1XPCombo4 = 1244,  // servers of "全网加速"
};

}  // namespace corvane::ui::ids
