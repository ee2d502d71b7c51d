// Control ids of the session window Form2 (window 2): labels 2000 + n, pictures 2100 + n.
// Tests read this file, so keep one constant per line in the form `kName = value,`.
#pragma once

namespace corvane::ui::ids {

enum Form2 : int {
  kForm2Label1 = 2001,   // "发送字节:"
  kForm2Label2 = 2002,   // bytes sent
  kForm2Label3 = 2003,   // "接收字节:"
  kForm2Label4 = 2004,   // "Corvo状态:"
  kForm2Label5 = 2005,   // on-line time
  kForm2Label6 = 2006,   // state
  kForm2Label7 = 2007,   // "在线时间:"
  kForm2Label8 = 2008,   // bytes received
  kForm2Label9 = 2009,   // "帐号:"
  kForm2Label10 = 2010,  // account
  kForm2Label11 = 2011,  // "帐号类型:"
  kForm2Label16 = 2016,  // account kind
  kForm2Label17 = 2017,  // "发送速率:"
  kForm2Label18 = 2018,  // "接收速率:"
  kForm2Label19 = 2019,  // view toggle
  kForm2Label20 = 2020,  // link: home page
  kForm2Label21 = 2021,  // link: register
  kForm2Label22 = 2022,  // link: account management
  kForm2Image2 = 2102,   // disconnect button
  kForm2Image3 = 2103,   // holder: disconnect, hover
  kForm2Image4 = 2104,   // holder: disconnect, normal
  kForm2Image5 = 2105,   // hide button
  kForm2Image6 = 2106,   // holder: hide, normal
  kForm2Image7 = 2107,   // holder: hide, hover
  kForm2Image16 = 2116,  // send-rate bar (its window text is its tool tip)
  kForm2Image17 = 2117,  // receive-rate bar (its window text is its tool tip)
  kForm2Image27 = 2127,  // speed-test button, outside the window
  kForm2Image28 = 2128,  // holder: speed test, hover
  kForm2Image29 = 2129,  // holder: speed test, normal
};

}  // namespace corvane::ui::ids
