// Control ids of the client's windows.
//
// Every control is a child window with a stable id so that tests and screen readers find it.
// The id is made of the window's number, the control's kind and the control's number:
//   window * 1000 + kind + number, kind 0 for labels, 100 for pictures (Image), 200 for others.
// Tests read this file, so keep one constant per line in the form `kName = value,`.
#pragma once

namespace corvane::ui::ids {

// Form3, the message window.
enum Form3 : int {
  kForm3Label1 = 3001,  // body
  kForm3Label2 = 3002,  // title
  kForm3Image1 = 3101,  // holder: OK, normal
  kForm3Image2 = 3102,  // OK button
  kForm3Image3 = 3103,  // holder: OK, hover
};

// Form4, the probe window.
enum Form4 : int {
  kForm4Label1 = 4001,   // "测速点2："
  kForm4Label2 = 4002,   // result of site 2
  kForm4Label3 = 4003,   // "测速点3："
  kForm4Label4 = 4004,   // result of site 3
  kForm4Label5 = 4005,   // "测速点4："
  kForm4Label6 = 4006,   // result of site 4
  kForm4Label9 = 4009,   // "测速点1："
  kForm4Label19 = 4019,  // result of site 1
  kForm4Image1 = 4101,   // start button
  kForm4Image2 = 4102,   // close button
  kForm4Image3 = 4103,   // holder: start, hover
  kForm4Image4 = 4104,   // holder: start, normal
  kForm4Image5 = 4105,   // holder: close, hover
  kForm4Image6 = 4106,   // holder: close, normal
};

}  // namespace corvane::ui::ids
