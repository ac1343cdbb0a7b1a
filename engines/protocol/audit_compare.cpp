/*
 * Compares two storages of an object and gathers the differences as added, changed and deleted
 * texts. Run collects the keys of the secret properties, then starts the comparison, which reports
 * back through OnDifference; Describe turns an item into text and looks up its key among the
 * secrets. AppendLists puts the filled lists behind the object's text. The lists grow over the
 * life of a comparison object, so one object should serve one Run.
 */
#include "engines/protocol/audit_compare.h"

#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "engines/protocol/protocol_ids.h"

namespace kelo::protocol {

using kelo::storage::sofNone;
using kelo::storage::spfSecure;
using kelo::storage::sptPassword;
using kelo::storage::sptTypesMask;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageCompareMapContainer;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CFileHelpers;

namespace {

// The separator of the comparison's keys.
constexpr char kKeySeparator = '\\';
constexpr char kMaskedValue[] = "***";

bool IsSecretProperty(const CKeloProperty& property) {
  if ((property.GetFlags() & spfSecure) != 0) return true;
  // The type word may also ride in the control attribute.
  return (property.GetType() & sptTypesMask) == sptPassword || (property.GetControl() & sptTypesMask) == sptPassword;
}

CString Caption(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

void AuditJoin(CString& text, const CString& part, LPCSTR label) {
  if (part.IsEmpty()) return;
  text.Trim();
  if (!text.IsEmpty()) text += " - ";
  if (label != nullptr) {
    text += label;
    text += ": ";
  }
  text += part;
  text.Trim();
}

// The keys built here must equal those GetKey returns, or IsSecret misses the property and its
// value is printed. Below a root named User, property 7 gets the key User\7, and in a child named
// Mail it gets User\Mail\7.
void CKeloStorageCompareGeneric::CollectSecrets(const CKeloStorage& storage, const CString& path) {
  if (!storage.IsValid()) return;
  for (ULONG id : storage.GetAllPropertyIds()) {
    if (!IsSecretProperty(storage.GetProperty(id, sofNone))) continue;
    CString key = path;
    CString number;
    number.Format("%lu", id);
    CFileHelpers::AppendPath(key, number.GetString(), kKeySeparator);
    secret_keys_.insert(key);
  }
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    CString childPath = path;
    if (childPath.IsEmpty())
      childPath = child.GetName();
    else
      CFileHelpers::AppendPath(childPath, child.GetName().GetString(), kKeySeparator);
    CollectSecrets(child, childPath);
  }
}

// Both sides are collected before Compare starts, since Describe asks for secrets during the
// callbacks. A key marked secret on one side only is thereby hidden on both.
void CKeloStorageCompareGeneric::Run(const CKeloStorage& after, const CKeloStorage& before) {
  secret_keys_.clear();
  if (after.IsValid()) CollectSecrets(after, after.GetName());
  if (before.IsValid()) CollectSecrets(before, before.GetName());
  after.Compare(before, this);
}

bool CKeloStorageCompareGeneric::IsSecret(const CKeloStorageCompareMapContainer& item) const {
  return secret_keys_.count(item.GetKey()) != 0;
}

// With kGroupPrefix, an item City with the value Bonn and the title Address becomes "[Address]
// City: Bonn". A secret counts as having a value even when it is empty, so kSkipNoValue does not
// drop it and the text does not tell that it is empty.
void CKeloStorageCompareGeneric::Describe(const CKeloStorageCompareMapContainer& item, CString& text) const {
  const bool named = !item.GetName().IsEmpty();
  const bool secret = IsSecret(item);
  const bool hasValue = secret || !item.IsValueEmpty();
  if (!named && !hasValue) return;
  if (!named && (flags_ & kSkipUnnamed)) return;
  if (named && !hasValue && (flags_ & kSkipNoValue)) return;
  text.Trim();
  if (!text.IsEmpty()) text += " - ";
  if (named) {
    if ((flags_ & kGroupPrefix) && !item.GetTitleName().IsEmpty()) {
      text += "[";
      text += item.GetTitleName();
      text += "] ";
    }
    text += item.GetName();
    // A secret is named, never shown.
    if (hasValue && !secret) text += ": ";
  }
  if (!secret)
    text += item.GetValueText();
  else if (!named)
    text += kMaskedValue;
  text.Trim();
}

// Run calls Compare on the storage after the action, so first is the new state and second the old
// one. A change reads "Stage: 1 -> Stage: 2"; both halves are built in fresh strings, so Describe
// puts no separator in front of them.
bool CKeloStorageCompareGeneric::OnDifference(int kind, CKeloStorageCompareMapContainer* first,
                                              CKeloStorageCompareMapContainer* second) {
  switch (kind) {
    case kOnlyFirst:
      if (first != nullptr) Describe(*first, added_);
      break;
    case kDifferent: {
      if (first == nullptr || second == nullptr) break;
      CString was;
      CString now;
      Describe(*second, was);
      Describe(*first, now);
      if (was.IsEmpty() || now.IsEmpty()) break;
      if (!changed_.IsEmpty()) changed_ += " - ";
      // A secret shows that it changed, not what it was or became.
      if (IsSecret(*first) || IsSecret(*second)) {
        changed_ += now;
      } else {
        changed_ += was;
        changed_ += " -> ";
        changed_ += now;
      }
      changed_.Trim();
      break;
    }
    case kOnlySecond:
      if (second != nullptr) Describe(*second, deleted_);
      break;
    default:
      break;
  }
  return false;
}

// Nothing is put between a caption and its list, so any space there has to be part of the
// caption's string.
CString CKeloStorageCompareGeneric::AppendLists(CString text) const {
  const std::pair<UINT, const CString*> lists[] = {
      {IDS_ADDED, &added_}, {IDS_CHANGED, &changed_}, {IDS_DELETED, &deleted_}};
  for (const auto& [caption, list] : lists) {
    if (list->IsEmpty()) continue;
    if (!text.IsEmpty()) text += ", ";
    text += Caption(caption);
    text += *list;
  }
  return text;
}

}  // namespace kelo::protocol
