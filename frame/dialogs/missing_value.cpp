/*
 * Searches a storage tree for the required property that the view shows as blank, and builds the
 * message that names it. FindMissingValue goes by what the view shows, not by what is stored, so
 * an edit not yet written back counts.
 */
#include "frame/dialogs/missing_value.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {

using kelo::storage::spuRequired;
using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

constexpr UINT kTextInvalid = 7001;

bool ShownEmpty(IGuiPropertyView2* view, const CKeloProperty& property) {
  CComVariant shown;
  // A property the view does not show cannot be what it refuses.
  if (FAILED(view->GetValue(CComVariant(), CComVariant(static_cast<IDispatch*>(property.GetInterface())), CComVariant(), &shown))) return false;
  CString text;
  // A value that cannot be turned into text counts as empty, and so does one of nothing but
  // blanks.
  return !property.BuildFrom(shown, text) || text.Trim().IsEmpty();
}

}  // namespace

CString FindMissingValue(IGuiPropertyView2* view, const CKeloStorage& storage, const char* skip) {
  // The class test also applies to the storage passed in, so a call on a skipped class finds
  // nothing.
  if (!view || !storage.IsValid() || (skip && storage.IsClass(skip))) return CString();
  CKeloPropertyEnumerator properties(storage.GetPropertyEnumerator());
  for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
    if ((property.GetUi() & spuRequired) && ShownEmpty(view, property)) return property.GetName();
  }
  CKeloStorageEnumerator sections(storage.GetStorageEnumerator());
  for (CKeloStorage section = sections.GetFirst(); section.IsValid(); section = sections.GetNext()) {
    // The first hit ends the search at every level, so a later section is entered when the earlier
    // ones had nothing missing.
    const CString found = FindMissingValue(view, section, skip);
    if (!found.IsEmpty()) return found;
  }
  return CString();
}

CString InvalidValueMessage(const CString& page, const CString& value) {
  return NameInvalidValue(LoadDialogText(kTextInvalid), page, value);
}

CString FocusedLabel(IGuiPropertyView2* view) {
  CComVariant focused;
  // Any answer but S_OK, other success codes included, is taken as no focus.
  if (!view || view->GetFocusedItem(&focused) != S_OK) return CString();
  const CKeloProperty property(focused);
  return property.IsValid() ? property.GetName() : CString();
}

CString NameInvalidValue(const CString& refusal, const CString& page, const CString& value) {
  CString message = refusal;
  // Without a value the page is not named either. With both, "Refused" becomes "Refused (Page:
  // Value)"; without a page, "Refused (Value)".
  if (value.IsEmpty()) return message;
  message += " (";
  if (!page.IsEmpty()) message += page + ": ";
  message += value + ")";
  return message;
}

}  // namespace kelo::dialogs
