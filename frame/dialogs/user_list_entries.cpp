/*
 * Treats a VARIANT as a list of dispatch objects and gives each object the text a combo shows for
 * it. Both readers of the list make the same shape check first, so a value of another type acts
 * like an empty list and not like an error. The visiting function fetches its elements through the
 * single-element one, which keeps the two agreed on which elements count.
 */
#include "frame/dialogs/user_list_entries.h"

#include <wx/choice.h>

#include "platform/contracts/security_interfaces.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr UINT kTextCertificateNotValid = 4952;

// The type is compared as a whole, so an array passed by reference, whose type also carries
// VT_BYREF, is not a list here. The order matters: the dimension is asked for only once the
// pointer is known to be there.
bool IsList(const VARIANT& list) {
  return list.vt == (VT_ARRAY | VT_VARIANT) && list.parray != nullptr && SafeArrayGetDim(list.parray) == 1;
}

// A user without a strong room and one whose room has no certificate give the same state, so the
// caller needs a single comparison.
ULONG CertificateState(const CKeloStorage& entry) {
  CKeloStoreUser user(entry);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(false, false);
  if (!room) return kelo::security::csNonExistent;
  CManagedObjectPtr<CKeloStoreCertificate> certificate = room->GetCertificate(false, false);
  return certificate ? certificate->GetState() : static_cast<ULONG>(kelo::security::csNonExistent);
}

}  // namespace

void ForEachListEntry(const VARIANT& list, const std::function<void(long, const CKeloStorage&)>& visit) {
  if (!IsList(list)) return;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(list.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(list.parray, 1, &upper)))
    return;
  // The visitor gets the array's own subscript, and a skipped element leaves a gap: of user,
  // number, company from lower bound 0 it sees 0 and 2.
  for (LONG index = lower; index <= upper; ++index) {
    const CKeloStorage entry = ListEntryAt(list, index);
    if (entry.IsValid()) visit(index, entry);
  }
}

CKeloStorage ListEntryAt(const VARIANT& list, long index) {
  if (!IsList(list)) return CKeloStorage();
  LONG position = index;
  CComVariant element;
  // An index outside the bounds makes SafeArrayGetElement fail. The element arrives as a copy,
  // which CComVariant clears on each way out.
  if (FAILED(SafeArrayGetElement(list.parray, &position, static_cast<VARIANT*>(&element))) || element.vt != VT_DISPATCH ||
      element.pdispVal == nullptr)
    return CKeloStorage();
  return CKeloStorage(element.pdispVal);
}

CString ListEntryText(const CKeloStorage& entry, bool long_form) {
  if (CKeloStoreUser::IsKindOf(entry)) {
    const CKeloStoreUser user(entry);
    CString text = user.GetFullName(true);
    // A certificate due for renewal does not release either, so it is
    // marked like any other that is not valid.
    if (long_form && CertificateState(entry) != kelo::security::csValidated)
      text += CString(" (") + LoadDialogText(kTextCertificateNotValid) + ")";
    return text;
  }
  if (CKeloStoreCompany::IsKindOf(entry)) return CKeloStoreCompany(entry).GetName();
  return CString();
}

int FindByPrefix(const wxChoice& combo, const CString& name) {
  // 0 is also the position of a real match, so the result alone does not tell a match from none.
  // For "Doe, Jane" and "Doe, John", "doe, jo" gives 1, while "doe" and "smith" both give 0.
  if (name.IsEmpty()) return 0;
  const wxString prefix = ToWx(name).Lower();
  for (unsigned int i = 0; i < combo.GetCount(); ++i) {
    if (combo.GetString(i).Lower().StartsWith(prefix)) return static_cast<int>(i);
  }
  return 0;
}

}  // namespace kelo::dialogs
