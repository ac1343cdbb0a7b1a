/*
 * Keeps a list of five-field records as child nodes of one storage node, each child marked with
 * the record class. The constructors attach only to a node that passes IsKindOf; an object refused
 * a node answers with false, null or empty text. AddDefinition returns a wrapper on a new record,
 * SetField fills it field by field from plain texts, and GetField reads the display text back.
 * GetFirst and GetNext share one enumerator in the list object, so each list object supports one
 * walk at a time.
 */
#include "store/kelo_store_registry_definitions.h"

#include <cstdlib>

#include "store/list_helpers.h"

namespace kelo::store {

using kelo::storage::sofNone;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr char kDefinitionsClass[] = "{6CF980CB-54AD-4E87-9294-A913C657D292}";
constexpr char kDefinitionClass[] = "{60F3EF44-65C5-4559-9C41-020D2D9A2E11}";
constexpr ULONG kTypedDisplay = spdDevice | spdRecord | spdPrint | spdUser;

bool HasText(LPCSTR text) { return text != nullptr && *text != '\0'; }

// Null stands for no node and ends a walk; a child of another class still gives an object, though
// one without a node.
CManagedObjectPtr<CKeloStoreRegistryDefinition> Wrap(const CKeloStorage& child) {
  if (!child.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreRegistryDefinition>(child);
}

}  // namespace

// Definition.

CKeloStoreRegistryDefinition::CKeloStoreRegistryDefinition(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreRegistryDefinition::GetClassId() { return kDefinitionClass; }

bool CKeloStoreRegistryDefinition::SetField(LPCSTR id, LPCSTR value, LPCSTR name, LPCSTR control, LPCSTR type) {
  if (!HasNode() || id == nullptr) return false;
  // Text without a leading number gives 0 and fails the range check: "23" passes, "abc" and "25"
  // do not.
  const int number = std::atoi(id);
  if (number < static_cast<int>(FIELD_20) || number > static_cast<int>(FIELD_24)) return false;
  const ULONG field = static_cast<ULONG>(number);
  CKeloProperty property = storage_.GetProperty(field, sofNone);
  if (!property.IsValid()) return false;
  if (field == FIELD_22 || field == FIELD_24) {
    // A null value is stored as 0, as is text that does not start with a number.
    return property.SetValueULong(static_cast<ULONG>(std::atol(value != nullptr ? value : "")), false, true);
  }
  const bool result = property.SetValueString(value != nullptr ? value : "", false, true);
  // Name, control and type apply to field 23 alone, and their success does not affect the result;
  // as hexadecimal, "1F" becomes 31.
  if (field == FIELD_23) {
    if (HasText(name)) property.SetName(name);
    if (HasText(control)) property.SetControl(static_cast<ULONG>(std::strtoul(control, nullptr, 16)));
    if (HasText(type)) {
      property.SetDisplay(kTypedDisplay);
      property.SetType(static_cast<ULONG>(std::strtoul(type, nullptr, 16)));
    }
  }
  return result;
}

CString CKeloStoreRegistryDefinition::GetField(ULONG id) const {
  if (!HasNode()) return CString();
  CString text = storage_.GetProperty(id, sofNone).Build();
  text.Trim();
  return text;
}

bool CKeloStoreRegistryDefinition::SetField23(LPCSTR text) {
  if (!HasNode() || text == nullptr) return false;
  CKeloProperty property = storage_.GetProperty(FIELD_23, sofNone);
  return property.IsValid() && property.SetValueString(text, false, true);
}

// Definition list.

CKeloStoreRegistryDefinitions::CKeloStoreRegistryDefinitions(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

CKeloStoreRegistryDefinitions::~CKeloStoreRegistryDefinitions() = default;

LPCSTR CKeloStoreRegistryDefinitions::GetClassId() { return kDefinitionsClass; }
LPCSTR CKeloStoreRegistryDefinitions::GetStorageName() { return "RegistryDefinitions"; }

bool CKeloStoreRegistryDefinitions::InitNew() {
  if (!HasNode()) return false;
  SetCaption(storage_, 3, kDefinitionsClass, spdTitle | spdDevice);
  return true;
}

CManagedObjectPtr<CKeloStoreRegistryDefinition> CKeloStoreRegistryDefinitions::AddDefinition() {
  if (!HasNode()) return nullptr;
  CKeloStorage child = storage_.CreateUniqueStorage(sofNone);
  if (!child.IsValid()) return nullptr;
  if (!child.SetClass(kDefinitionClass)) {
    // A child left without the class would stay in the list as a record that no wrapper attaches
    // to.
    storage_.RemoveStorage(child);
    return nullptr;
  }
  return Wrap(child);
}

CManagedObjectPtr<CKeloStoreRegistryDefinition> CKeloStoreRegistryDefinitions::GetFirst() {
  if (!HasNode()) return nullptr;
  // A new enumerator each time, so calling this inside a loop starts that loop over.
  enumerator_ = std::make_unique<CKeloStorageEnumerator>(storage_.GetStorageEnumerator());
  return Wrap(enumerator_->GetFirst());
}

CManagedObjectPtr<CKeloStoreRegistryDefinition> CKeloStoreRegistryDefinitions::GetNext() {
  if (!HasNode() || !enumerator_) return nullptr;
  return Wrap(enumerator_->GetNext());
}

}  // namespace kelo::store
