#include "ui/fonts_win.h"

#include <cstddef>

namespace corvane::ui {
namespace {

LOGFONTW MessageFont() {
  NONCLIENTMETRICSW metrics{};
  // The size of the record as Windows 2000 and XP know it (without iPaddedBorderWidth).
  metrics.cbSize = offsetof(NONCLIENTMETRICSW, lfMessageFont) + sizeof(LOGFONTW);
  LOGFONTW lf{};
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
    lf = metrics.lfMessageFont;
  } else {
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  }
  lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return lf;
}

BYTE AnsiCharset() {
  CHARSETINFO info{};
  if (::TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<ULONG_PTR>(::GetACP())), &info,
                             TCI_SRCCODEPAGE))
    return static_cast<BYTE>(info.ciCharset);
  return DEFAULT_CHARSET;
}

}  // namespace

UniqueFont MakeFont(const FontSpec& spec) {
  LOGFONTW lf = MessageFont();
  lf.lfHeight = -spec.size_px;
  lf.lfWidth = 0;
  lf.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = spec.underline ? TRUE : FALSE;
  lf.lfCharSet = AnsiCharset();
  lf.lfQuality = ANTIALIASED_QUALITY;
  return UniqueFont(::CreateFontIndirectW(&lf));
}

}  // namespace corvane::ui
