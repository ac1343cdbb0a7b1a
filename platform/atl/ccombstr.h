// CComBSTR: owns one BSTR (null is the empty text) and frees it when it goes.
#pragma once

#include <string_view>
#include <utility>

#include "platform/atl/export.h"
#include "platform/base/hresult.h"
#include "platform/oleaut/oleaut_types.h"

class KELO_ATL_API CComBSTR {
 public:
  CComBSTR() = default;
  // A text of `length` characters, all zero.
  explicit CComBSTR(int length);
  CComBSTR(int length, LPCOLESTR text);  // null text: zero characters
  CComBSTR(LPCOLESTR text);
  CComBSTR(LPCSTR text);  // converted with the ANSI code page
  explicit CComBSTR(std::u16string_view text);
  CComBSTR(const CComBSTR& other);
  CComBSTR(CComBSTR&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
  ~CComBSTR();

  CComBSTR& operator=(const CComBSTR& other);
  CComBSTR& operator=(CComBSTR&& other) noexcept;
  CComBSTR& operator=(LPCOLESTR text);
  CComBSTR& operator=(LPCSTR text);

  operator BSTR() const { return m_str; }
  // Frees the held text and hands out the slot for a callee to fill.
  BSTR* operator&();
  bool operator!() const { return m_str == nullptr; }

  unsigned int Length() const;
  unsigned int ByteLength() const;
  std::u16string_view View() const;

  // A new copy that the caller owns (null for a null text).
  BSTR Copy() const;
  HRESULT CopyTo(BSTR* out) const;  // E_POINTER for a null out
  void Attach(BSTR text);  // frees the held text, takes ownership of `text`
  BSTR Detach() { return std::exchange(m_str, nullptr); }
  void Empty();

  HRESULT Append(const CComBSTR& text);
  HRESULT Append(LPCOLESTR text);
  HRESULT Append(LPCOLESTR text, int length);
  HRESULT Append(LPCSTR text);
  HRESULT Append(char16_t ch);
  HRESULT AppendBSTR(BSTR text);
  CComBSTR& operator+=(const CComBSTR& text);
  CComBSTR& operator+=(LPCOLESTR text);

  // Comparisons are by UTF-16 code unit; a null text equals the empty text.
  bool operator==(const CComBSTR& other) const { return View() == other.View(); }
  bool operator==(LPCOLESTR text) const;
  bool operator==(std::nullptr_t) const { return m_str == nullptr; }
  bool operator<(const CComBSTR& other) const { return View() < other.View(); }

  BSTR m_str = nullptr;

 private:
  HRESULT AppendView(std::u16string_view text);
};
