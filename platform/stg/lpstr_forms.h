// VT_LPSTR texts between the form a property set holds them in and the form
// callers exchange them in.
//
// A set holds its VT_LPSTR texts in its narrow page (its code page, UTF-8
// for a Unicode set), so that a set rewritten for one change keeps every
// other text as the file had it. Callers give and take VT_LPSTR texts in the
// process ANSI code page; a text that page cannot hold whole reaches the
// caller as VT_LPWSTR instead, so that reading never loses characters.
#pragma once

#include "platform/oleaut/oleaut_types.h"

namespace kelo::stg::detail {

// The caller's value as the set holds it, for a set of `codePage`. Its texts
// must be storable there (CheckEncodableValue); `held` is initialised
// first and stays empty on failure.
HRESULT ToHeldForm(const PROPVARIANT& caller, UINT codePage, PROPVARIANT* held);

// The held value for a caller: VT_LPSTR in the ANSI code page, or VT_LPWSTR
// (a vector as VT_VECTOR | VT_LPWSTR, an element of a vector of values on its
// own) where the ANSI page lacks a character. `caller` is initialised first
// and stays empty on failure.
HRESULT ToCallerForm(const PROPVARIANT& held, UINT codePage, PROPVARIANT* caller);

}  // namespace kelo::stg::detail
