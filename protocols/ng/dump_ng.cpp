#include "protocols/ng/dump_ng.h"

#include <cctype>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "platform/sys/clock.h"

namespace kelo::protocols {

using kelo::corelib::CComSafeArrayExt;

CString CDumpNg::GetTimeText() const {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  CString text;
  text.Format("%02lu:%02lu:%02lu:%03lu", static_cast<unsigned long>(now.wHour), static_cast<unsigned long>(now.wMinute),
              static_cast<unsigned long>(now.wSecond), static_cast<unsigned long>(now.wMilliseconds));
  return text;
}

void CDumpNg::Write(const BYTE* data, ULONG length, DWORD kind) { (void)FormatLine(data, length, kind); }

CString CDumpNg::FormatLine(const BYTE* data, ULONG length, DWORD kind) const {
  LPCSTR label = "Unknown: ";
  switch (kind) {
    case kDumpInput: label = "Input:   "; break;
    case kDumpOutput: label = "Output:  "; break;
    case kDumpResult: label = "Result:  "; break;
    case kDumpText: label = "Text:    "; break;
    default: break;
  }
  CString line("CDumpNg - ");
  line += GetTimeText();
  line += " - ";
  line += label;
  if (data != nullptr) {
    for (ULONG i = 0; i < length; ++i) {
      BYTE b = data[i];
      if (kind == kDumpText) {
        line += static_cast<char>(b);
      } else if (flags_ & kFlagCharacters) {
        line += std::isprint(b) ? static_cast<char>(b) : '.';
      } else {
        if (i > 0) line += ' ';
        line.AppendFormat("%.02lx", static_cast<unsigned long>(b));
      }
    }
  }
  line += "\n";
  return line;
}

void CDumpNg::Trace(const BYTE* data, ULONG length, DWORD kind) {
  if (kind & mask_) Write(data, length, kind);
}

void CDumpNg::TraceVariant(const VARIANT& value, DWORD kind) {
  if (!(kind & mask_)) return;
  if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr) {
    Write(nullptr, 0, kind);
    return;
  }
  ULONG n = CComSafeArrayExt::GetByteCount(value);
  void* data = nullptr;
  if (n == 0 || FAILED(SafeArrayAccessData(value.parray, &data))) {
    Write(nullptr, 0, kind);
    return;
  }
  Write(static_cast<const BYTE*>(data), n, kind);
  SafeArrayUnaccessData(value.parray);
}

void CDumpNg::TraceText(const CString& text) {
  Trace(reinterpret_cast<const BYTE*>(text.GetString()), static_cast<ULONG>(text.GetLength()), kDumpText);
}

}  // namespace kelo::protocols
