/*
 * Converts the VT_LPSTR texts inside a PROPVARIANT by going through UTF-16, in either direction.
 * Both entry points pass a conversion function to Convert, which walks the value recursively:
 * single texts, vectors of texts and vectors of values are rebuilt, and anything else is copied.
 * The output is kept clearable at every step, so Convert alone undoes partial work when a step
 * fails or memory runs out.
 */
#include "platform/stg/lpstr_forms.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/stg/prop_variant.h"
#include "platform/stg/prop_variant_memory.h"
#include "platform/stg/property_code_page.h"

namespace kelo::stg::detail {
namespace {

// One text for the other side. `wide` is its UTF-16 form when converting
// for a caller, and what the caller gets when `isWide`.
struct Converted {
  std::string narrow;
  std::u16string wide;
  bool isWide = false;
};

using Conversion = bool (*)(UINT narrowPage, std::string_view text, Converted& out);

// `wide` is filled even when the text fits the ANSI page, because ConvertTexts may still need it
// if another text in the same vector does not fit.
bool HeldToAnsi(UINT narrowPage, std::string_view held, Converted& out) {
  if (!PropBytesToWide(narrowPage, held, out.wide)) return false;
  out.isWide = !IsLosslessInCodePage(PropAnsiCodePage(), out.wide);
  return out.isWide || PropWideToBytes(PropAnsiCodePage(), out.wide, out.narrow);
}

// Leaves isWide false, so a value on its way into a set stays VT_LPSTR; a text that cannot be
// converted fails instead.
bool AnsiToHeld(UINT narrowPage, std::string_view text, Converted& out) {
  return PropBytesToWide(PropAnsiCodePage(), text, out.wide) && PropWideToBytes(narrowPage, out.wide, out.narrow);
}

template <class Char>
Char* NewText(std::basic_string_view<Char> s) {
  // Room for the terminator is counted in Char units: three UTF-16 units take (3 + 1) * 2 = 8
  // bytes.
  auto* p = static_cast<Char*>(PropAlloc((s.size() + 1) * sizeof(Char)));
  if (!p) return nullptr;
  std::memcpy(p, s.data(), s.size() * sizeof(Char));
  p[s.size()] = 0;
  return p;
}

HRESULT ConvertText(Conversion convert, UINT page, LPCSTR text, PROPVARIANT& out) {
  Converted c;
  if (!convert(page, text, c)) return STG_E_INVALIDPARAMETER;
  if (c.isWide) {
    out.vt = VT_LPWSTR;
    out.pwszVal = NewText<OLECHAR>(c.wide);
    return out.pwszVal ? S_OK : E_OUTOFMEMORY;
  }
  out.vt = VT_LPSTR;
  out.pszVal = NewText<char>(c.narrow);
  return out.pszVal ? S_OK : E_OUTOFMEMORY;
}

// A vector goes wide as a whole when one of its texts must.
HRESULT ConvertTexts(Conversion convert, UINT page, const CALPSTR& texts, PROPVARIANT& out) {
  std::vector<Converted> all(texts.cElems);
  bool wide = false;
  for (ULONG i = 0; i < texts.cElems; ++i) {
    // A null element is converted as an empty text, so the result has a real string in its place.
    if (!convert(page, texts.pElems[i] ? texts.pElems[i] : "", all[i])) return STG_E_INVALIDPARAMETER;
    wide |= all[i].isWide;
  }
  // With ANSI page 1252, the held texts "a" and "Ж" give VT_VECTOR | VT_LPWSTR with both wide,
  // since one type covers the whole vector.
  out.vt = VT_VECTOR | (wide ? VT_LPWSTR : VT_LPSTR);
  if (all.empty()) return S_OK;
  auto* elems = static_cast<void**>(PropAlloc(all.size() * sizeof(void*)));
  if (!elems) return E_OUTOFMEMORY;
  std::memset(elems, 0, all.size() * sizeof(void*));
  out.calpstr.pElems = reinterpret_cast<LPSTR*>(elems);
  out.calpstr.cElems = texts.cElems;  // filled so far or null: clearing frees what was made
  for (std::size_t i = 0; i < all.size(); ++i) {
    elems[i] = wide ? static_cast<void*>(NewText<OLECHAR>(all[i].wide)) : NewText<char>(all[i].narrow);
    if (!elems[i]) return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT ConvertValue(Conversion convert, UINT page, const PROPVARIANT& in, PROPVARIANT& out);

HRESULT ConvertValues(Conversion convert, UINT page, const CAPROPVARIANT& values, PROPVARIANT& out) {
  out.vt = VT_VECTOR | VT_VARIANT;
  if (values.cElems == 0) return S_OK;
  auto* elems = static_cast<PROPVARIANT*>(PropAlloc(values.cElems * sizeof(PROPVARIANT)));
  if (!elems) return E_OUTOFMEMORY;
  // Every element is initialised before the count is published, because a failure midway leaves
  // `out` to be cleared across all of them, including those not reached.
  for (ULONG i = 0; i < values.cElems; ++i) PropVariantInit(&elems[i]);
  out.capropvar.pElems = elems;
  out.capropvar.cElems = values.cElems;
  // Each element picks its own type here, so one may turn VT_LPWSTR while its neighbours stay
  // VT_LPSTR.
  for (ULONG i = 0; i < values.cElems; ++i)
    if (HRESULT hr = ConvertValue(convert, page, values.pElems[i], elems[i]); FAILED(hr)) return hr;
  return S_OK;
}

// On failure `out` holds what was made so far and can be cleared.
HRESULT ConvertValue(Conversion convert, UINT page, const PROPVARIANT& in, PROPVARIANT& out) {
  switch (in.vt) {
    case VT_LPSTR:
      // A null text has nothing to convert and is left to the plain copy below.
      if (!in.pszVal) break;
      return ConvertText(convert, page, in.pszVal, out);
    case VT_VECTOR | VT_LPSTR:
      if (in.calpstr.cElems && !in.calpstr.pElems) return STG_E_INVALIDPARAMETER;
      return ConvertTexts(convert, page, in.calpstr, out);
    case VT_VECTOR | VT_VARIANT:
      if (in.capropvar.cElems && !in.capropvar.pElems) return STG_E_INVALIDPARAMETER;
      return ConvertValues(convert, page, in.capropvar, out);
    default: break;
  }
  return PropVariantCopy(&out, &in);
}

HRESULT Convert(Conversion convert, const PROPVARIANT& in, UINT codePage, PROPVARIANT* out) {
  PropVariantInit(out);
  const UINT page = NarrowCodePage(codePage);
  // When both sides use the same page the bytes are already right, so the value is copied without
  // a trip through UTF-16.
  if (page == PropAnsiCodePage()) return PropVariantCopy(out, &in);
  try {
    HRESULT hr = ConvertValue(convert, page, in, *out);
    if (FAILED(hr)) PropVariantClear(out);
    // The strings and vectors used on the way can throw; catching here turns that into an HRESULT
    // and frees what `out` already holds.
    return hr;
  } catch (const std::bad_alloc&) {
    PropVariantClear(out);
    return E_OUTOFMEMORY;
  }
}

}  // namespace

HRESULT ToHeldForm(const PROPVARIANT& caller, UINT codePage, PROPVARIANT* held) {
  return Convert(AnsiToHeld, caller, codePage, held);
}

HRESULT ToCallerForm(const PROPVARIANT& held, UINT codePage, PROPVARIANT* caller) {
  return Convert(HeldToAnsi, held, codePage, caller);
}

}  // namespace kelo::stg::detail
