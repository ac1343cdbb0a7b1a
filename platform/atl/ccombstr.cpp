/*
 * Manages one BSTR through the oleaut allocator. Assignments and appends build the new string
 * first, and Attach then frees the old one and takes over the new. Copies take their length from
 * the BSTR itself, so embedded zeros survive, and a null BSTR counts as empty text in View and the
 * comparisons built on it.
 */
#include "platform/atl/ccombstr.h"

#include <memory>
#include <string>

#include "platform/atl/ansi_text.h"
#include "platform/oleaut/bstr.h"

namespace {

std::u16string_view WideView(LPCOLESTR text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

BSTR Allocate(std::u16string_view text) {
  return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

}  // namespace

CComBSTR::CComBSTR(int length) : m_str(SysAllocStringLen(nullptr, length > 0 ? length : 0)) {
  // SysAllocStringLen leaves the characters unset when given no source text; it writes only the
  // terminator.
  if (m_str && length > 0) std::char_traits<char16_t>::assign(m_str, length, u'\0');
}

CComBSTR::CComBSTR(int length, LPCOLESTR text) {
  if (text == nullptr) {
    *this = CComBSTR(length);
  } else {
    // Copies exactly `length` characters without looking for a terminator, so the caller's text
    // must be that long.
    m_str = SysAllocStringLen(text, length > 0 ? length : 0);
  }
}

CComBSTR::CComBSTR(LPCOLESTR text) : m_str(text ? Allocate(WideView(text)) : nullptr) {}

CComBSTR::CComBSTR(LPCSTR text)
    : m_str(text ? Allocate(kelo::atl::detail::AnsiToUtf16(text)) : nullptr) {}

CComBSTR::CComBSTR(std::u16string_view text) : m_str(Allocate(text)) {}

CComBSTR::CComBSTR(const CComBSTR& other) : m_str(other.Copy()) {}

CComBSTR::~CComBSTR() { SysFreeString(m_str); }

CComBSTR& CComBSTR::operator=(const CComBSTR& other) {
  // std::addressof is needed because the class's own operator& would free the string.
  if (this != std::addressof(other)) Attach(other.Copy());
  return *this;
}

CComBSTR& CComBSTR::operator=(CComBSTR&& other) noexcept {
  if (this != std::addressof(other)) Attach(other.Detach());
  return *this;
}

CComBSTR& CComBSTR::operator=(LPCOLESTR text) {
  // The text may lie inside the held one: copy before freeing.
  Attach(text ? Allocate(WideView(text)) : nullptr);
  return *this;
}

CComBSTR& CComBSTR::operator=(LPCSTR text) {
  Attach(text ? Allocate(kelo::atl::detail::AnsiToUtf16(text)) : nullptr);
  return *this;
}

BSTR* CComBSTR::operator&() {
  // Emptying first keeps the callee from overwriting, and so leaking, the held string.
  Empty();
  return &m_str;
}

unsigned int CComBSTR::Length() const { return SysStringLen(m_str); }

unsigned int CComBSTR::ByteLength() const { return SysStringByteLen(m_str); }

std::u16string_view CComBSTR::View() const {
  return m_str ? std::u16string_view(m_str, SysStringLen(m_str)) : std::u16string_view();
}

BSTR CComBSTR::Copy() const {
  if (m_str == nullptr) return nullptr;
  // Copying by byte length keeps an odd byte count, which a count of characters would round down.
  return SysAllocStringByteLen(reinterpret_cast<LPCSTR>(m_str), SysStringByteLen(m_str));
}

HRESULT CComBSTR::CopyTo(BSTR* out) const {
  if (out == nullptr) return E_POINTER;
  *out = Copy();
  // A null copy is a failure only when there was a string to copy.
  return (*out == nullptr && m_str != nullptr) ? E_OUTOFMEMORY : S_OK;
}

void CComBSTR::Attach(BSTR text) {
  // Attaching the string already held would otherwise free it and keep the dead pointer.
  if (text == m_str) return;
  SysFreeString(m_str);
  m_str = text;
}

void CComBSTR::Empty() {
  SysFreeString(m_str);
  m_str = nullptr;
}

// The joined text is built before the old one is freed, so a text that lies
// inside the held one appends safely.
HRESULT CComBSTR::AppendView(std::u16string_view text) {
  // Appending nothing to a null string still goes on, which turns it into an allocated empty one.
  if (text.empty() && m_str != nullptr) return S_OK;
  std::u16string joined(View());
  joined += text;
  BSTR result = Allocate(joined);
  if (result == nullptr) return E_OUTOFMEMORY;
  Attach(result);
  return S_OK;
}

HRESULT CComBSTR::Append(const CComBSTR& text) { return AppendView(text.View()); }

HRESULT CComBSTR::Append(LPCOLESTR text) { return AppendView(WideView(text)); }

HRESULT CComBSTR::Append(LPCOLESTR text, int length) {
  if (text == nullptr || length <= 0) return AppendView({});
  return AppendView(std::u16string_view(text, static_cast<std::size_t>(length)));
}

HRESULT CComBSTR::Append(LPCSTR text) {
  return AppendView(text ? kelo::atl::detail::AnsiToUtf16(text) : std::u16string());
}

HRESULT CComBSTR::Append(char16_t ch) { return AppendView(std::u16string_view(&ch, 1)); }

HRESULT CComBSTR::AppendBSTR(BSTR text) {
  // Taking the length from the BSTR keeps characters after an embedded zero, where
  // Append(LPCOLESTR) would stop.
  return AppendView(text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view());
}

CComBSTR& CComBSTR::operator+=(const CComBSTR& text) {
  Append(text);
  return *this;
}

CComBSTR& CComBSTR::operator+=(LPCOLESTR text) {
  Append(text);
  return *this;
}

bool CComBSTR::operator==(LPCOLESTR text) const { return View() == WideView(text); }
