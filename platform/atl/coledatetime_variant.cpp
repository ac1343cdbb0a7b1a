// The parts of COleDateTime that go through the automation conversions:
// reading a VARIANT, and the locale's text forms of a date.
#include <cmath>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

COleDateTime::COleDateTime(const VARIANT& value) {
  if (value.vt == VT_DATE) {
    m_dt = value.date;
    return;
  }
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_DATE)) || converted.vt != VT_DATE) {
    m_status = invalid;
    return;
  }
  m_dt = converted.date;
}

CString COleDateTime::Format(DWORD flags, LCID locale) const {
  if (m_status == null) return CString();
  SYSTEMTIME check;
  if (m_status == invalid || !GetAsSystemTime(check)) return CString("Invalid DateTime");
  CComVariant date(m_dt, VT_DATE), text;
  HRESULT hr = VariantChangeTypeEx(&text, &date, locale, static_cast<USHORT>(flags), VT_BSTR);
  if (FAILED(hr) || text.vt != VT_BSTR) return CString();
  return CString(text.bstrVal, static_cast<int>(SysStringLen(text.bstrVal)));
}

bool COleDateTime::ParseDateTime(LPCSTR text, DWORD flags, LCID locale) {
  m_dt = 0;
  CComVariant source(text ? text : ""), date;
  HRESULT hr = VariantChangeTypeEx(&date, &source, locale, static_cast<USHORT>(flags), VT_DATE);
  if (FAILED(hr) || date.vt != VT_DATE) {
    m_status = invalid;
    return false;
  }
  m_dt = date.date;
  m_status = valid;
  return true;
}
