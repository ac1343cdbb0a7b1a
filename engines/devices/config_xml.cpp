/*
 * Filters and walks the XML of a device configuration and merges it into a device's storages. The
 * parsers decide which elements are accepted, the preparing visitor collects a descriptor for each
 * device element, and the modifying visitor writes values into the storages below base_. Both
 * visitors depend on properly nested begin, visit and end calls: one keeps the count of open
 * devices, the other a current storage that moves down and up with the elements. Ordinary values
 * go only to properties that already exist, whereas user fields and routine tests may gain new
 * ones.
 */
#include "engines/devices/config_xml.h"

#include <cstdlib>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/xml/kelo_xml_helpers.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_user_defined.h"
#include "store/secret_property.h"
#include "platform/text/code_page.h"

namespace kelo::devices_engine {

using kelo::corelib::CKeloXmlHelpers;
using kelo::corelib::CXmlAttribute;
using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlElementStack;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreDeviceComponents;
using kelo::store::CKeloStoreDeviceConnection;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreUserFields;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;
using kelo::store::CKeloStoreUserDefined;

namespace {

constexpr const char* kStorageElement = "KeloStorage";
constexpr const char* kPropertyElement = "KeloProperty";
constexpr const char* kStreamElement = "KeloStream";

// Storages of a configuration that are not the devices': they belong to
// other parts of the configuration transfer.
constexpr const char* kDroppedClasses[] = {
    "{12019620-B4D2-4D12-9062-C0F0EE90EC34}",  // company
    "{47BC6AFC-CEF1-471A-9D0B-B6AECBFC77EE}",  // link list
    "{C68335B6-72A9-48BF-B52B-7CF1A85E8174}",  // transfers
};

// The attributes a property element may carry, as the XML helpers read them.
constexpr const char* kPropertyAttributes[] = {"Id",    "Name",    "Format", "Mask",    "Flags",
                                               "Display", "Control", "Type", "Ui",      "Edit",
                                               "Default", "Range",   "Choices", "Origin", "Value"};

constexpr ULONG kValueListType = 7;

bool NameIs(CXmlElement* element, LPCSTR name) { return element != nullptr && element->GetName() == name; }

// Lets the helpers below ask the same question of an element or of the one around it. The result
// is null for a null element or one without a parent, and the callers take that as no match or an
// empty text.
CXmlElement* Target(CXmlElement* element, bool parent) {
  if (element == nullptr) return nullptr;
  return parent ? element->GetParent() : element;
}

// Only attributes that are present enter the map, so a missing attribute can be told from an empty
// one. The values are turned from the ANSI code page into UTF-8 here.
CKeloXmlHelpers::Attributes AttributesOf(CXmlElement* element) {
  CKeloXmlHelpers::Attributes attributes;
  for (const char* name : kPropertyAttributes) {
    CManagedObjectPtr<CXmlAttribute> attribute;
    if (element->FindAttribute(name, attribute) && attribute)
      attributes[name] = kelo::text::AnsiToUtf8(attribute->GetValue().GetString());
  }
  return attributes;
}

// An empty text counts as blank too.
bool IsBlank(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i)
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n') return false;
  return true;
}

}  // namespace

// --- parsers ---------------------------------------------------------------------

bool CXmlParserGeneric::GetStartMarker(CString& marker) {
  marker = "<KeloStorage";
  return true;
}

// An empty set means no restriction. The name set applies to every element, the class set to
// storages alone: with only classes_ filled, properties and streams of any kind pass, while a
// storage of a class not listed is refused. With no element on the stack there is nothing to
// judge, so the answer is true.
bool CXmlParserGeneric::AcceptElement(CXmlElementStack* stack) {
  CXmlElement* element = stack ? stack->Top() : nullptr;
  if (element == nullptr) return true;
  if (!names_.empty() && !names_.contains(element->GetName().GetString())) return false;
  if (NameIs(element, kStorageElement) && !classes_.empty() &&
      !classes_.contains(element->GetAttribute("Class").GetString()))
    return false;
  return true;
}

bool CXmlParserConfig::GetStartMarker(CString& marker) {
  marker = "<KeloStorage";
  return true;
}

bool CXmlParserConfig::AcceptElement(CXmlElementStack* stack) {
  CXmlElement* element = stack ? stack->Top() : nullptr;
  if (!NameIs(element, kStorageElement)) return true;
  const CString classText = element->GetAttribute("Class");
  for (const char* dropped : kDroppedClasses)
    if (classText == dropped) return false;
  return true;
}

// --- generic helpers -----------------------------------------------------------

CString CXmlVisitorGeneric::Attribute(CXmlElement* element, bool parent, LPCSTR name) {
  CXmlElement* target = Target(element, parent);
  return target ? target->GetAttribute(name) : CString();
}

bool CXmlVisitorGeneric::IsStorageElement(CXmlElement* element, bool parent) {
  return NameIs(Target(element, parent), kStorageElement);
}
bool CXmlVisitorGeneric::IsPropertyElement(CXmlElement* element, bool parent) {
  return NameIs(Target(element, parent), kPropertyElement);
}
bool CXmlVisitorGeneric::IsStreamElement(CXmlElement* element, bool parent) {
  return NameIs(Target(element, parent), kStreamElement);
}
// Compares the text of the attribute as it stands, so a class written without its braces does not
// match one written with them.
bool CXmlVisitorGeneric::HasClass(CXmlElement* element, LPCSTR classText, bool parent) {
  CXmlElement* target = Target(element, parent);
  return target != nullptr && target->GetAttribute("Class") == classText;
}
bool CXmlVisitorGeneric::HasId(CXmlElement* element, ULONG id, bool parent) {
  CXmlElement* target = Target(element, parent);
  if (target == nullptr) return false;
  CManagedObjectPtr<CXmlAttribute> attribute;
  // A missing Id is no match for any number, not even for 0.
  if (!target->FindAttribute("Id", attribute) || !attribute) return false;
  return CKeloXmlHelpers::StrToULong(attribute->GetValue().GetString(), 10) == id;
}
CString CXmlVisitorGeneric::GetId(CXmlElement* element, bool parent) { return Attribute(element, parent, "Id"); }
CString CXmlVisitorGeneric::GetValue(CXmlElement* element, bool parent) {
  return Attribute(element, parent, "Value");
}
CString CXmlVisitorGeneric::GetName(CXmlElement* element, bool parent) { return Attribute(element, parent, "Name"); }
CString CXmlVisitorGeneric::GetControl(CXmlElement* element, bool parent) {
  return Attribute(element, parent, "Control");
}
CString CXmlVisitorGeneric::GetType(CXmlElement* element, bool parent) { return Attribute(element, parent, "Type"); }
CString CXmlVisitorGeneric::GetClass(CXmlElement* element, bool parent) {
  return Attribute(element, parent, "Class");
}

// --- prepare ----------------------------------------------------------------------

void CXmlVisitorConfigPrepare::BeginElement(CXmlElement* element) {
  // The descriptor is added before its contents are known; the properties that follow fill it in,
  // and EndElement judges it.
  if (!IsStorageElement(element) || !HasClass(element, CKeloStoreDevice::GetClassId())) return;
  DeviceDescriptor descriptor;
  descriptor.element = element;
  descriptor.name = GetName(element);
  descriptors_.push_back(descriptor);
  ++open_;
}

// What a property means depends on the class of the storage around it, as the same id can occur in
// several. Its value goes to the device opened last, and a repeated property overwrites the
// earlier value. Properties outside any device are ignored. The answer is true in every case.
bool CXmlVisitorConfigPrepare::VisitElement(CXmlElement* element) {
  if (!IsPropertyElement(element) || open_ == 0 || descriptors_.empty()) return true;
  DeviceDescriptor& last = descriptors_.back();
  const CString value = GetValue(element);
  if (HasClass(element, CKeloStoreDevice::GetClassId(), true)) {
    if (HasId(element, CKeloStoreDevice::DEVICE_GUID)) last.modelId = value;
    if (HasId(element, CKeloStoreDevice::FOLDER_GUID)) last.deviceKey = value;
  } else if (HasClass(element, CKeloStoreDeviceComponents::GetClassId(), true)) {
    if (HasId(element, 4)) last.moduleClass = value;
  } else if (HasClass(element, CKeloStoreDeviceConnection::GetClassId(), true)) {
    if (HasId(element, 5)) last.transportClass = value;
  } else if (HasClass(element, CKeloStoreDeviceInformation::GetClassId(), true)) {
    if (HasId(element, CKeloStoreDeviceInformation::DEVICE_NAME)) last.deviceName = value;
  }
  return true;
}

// Only at the end of the device are all its properties known, so completeness is tested here.
// After a file with two devices of which the second is incomplete, descriptors_ holds the first
// and incomplete_ the second.
void CXmlVisitorConfigPrepare::EndElement(CXmlElement* element) {
  if (!IsStorageElement(element) || !HasClass(element, CKeloStoreDevice::GetClassId()) || open_ == 0) return;
  --open_;
  if (!descriptors_.empty() && !descriptors_.back().IsComplete()) {
    incomplete_.push_back(descriptors_.back());
    descriptors_.pop_back();
  }
}

// --- modify -----------------------------------------------------------------------

void CXmlVisitorConfigModify::BeginElement(CXmlElement* element) {
  // Moves current_ to the child storage that the element names, starting from base_. Where there
  // is no such child, current_ stays where it is. So an outermost element whose name is not found
  // below base_ is applied to base_ itself, provided that the classes agree, and the elements
  // inside it are then looked up among the children of base_.
  if (!IsStorageElement(element)) return;
  if (!current_.IsValid()) current_ = base_;
  if (!current_.IsValid()) return;
  CString name = GetName(element);
  // A storage without a name is looked up by its class text instead.
  if (name.IsEmpty()) name = GetClass(element);
  if (name.IsEmpty()) return;
  CKeloStorage child = current_.GetStorage(name.GetString(), sofNoCreate);
  if (child.IsValid()) current_ = child;
}

void CXmlVisitorConfigModify::EndElement(CXmlElement* element) {
  if (!IsStorageElement(element) || !current_.IsValid()) return;
  // Goes up only if the element's class is that of the current storage. An element of another
  // class, for which BeginElement found no child, thus leaves current_ alone, and its siblings are
  // still looked up in the right place.
  if (GetClass(element) == current_.GetClass()) current_ = current_.GetParent();
}

// User fields and routine tests are merged by name and may be added. Any other property must sit
// in an element of the current storage's class; without that test, the properties of a storage the
// device does not have would land in the storage around it, under ids that mean something else
// there.
bool CXmlVisitorConfigModify::VisitElement(CXmlElement* element) {
  if (!IsPropertyElement(element) || !current_.IsValid()) return true;
  if (HasClass(element, CKeloStoreUserFields::GetClassId(), true))
    MergeUserField(element, false);
  else if (HasClass(element, CKeloStoreRoutineTest::GetClassId(), true))
    MergeUserField(element, true);
  else if (GetClass(element, true) == current_.GetClass())
    SetProperty(element);
  return true;
}

// Changes a value but never adds a property: an id that the storage does not have, or one without
// a name, is skipped.
void CXmlVisitorConfigModify::SetProperty(CXmlElement* element) {
  const ULONG id = CKeloXmlHelpers::StrToULong(GetId(element).GetString(), 10);
  if (id == 0 || id == 0xFFFFFFFFu) return;
  CKeloProperty property = current_.GetProperty(id, sofNoCreate);
  if (!property.IsValid() || !property.HasName()) return;
  const CString value = GetValue(element);
  // A configuration with a blank name does not wipe out the name the device already has; messages
  // use that name.
  if (current_.IsClass(CKeloStoreDeviceInformation::GetClassId()) &&
      id == CKeloStoreDeviceInformation::DEVICE_NAME && IsBlank(value))
    return;
  // Has to come before the general Parse below, which would store the text from the file as it is
  // instead of sealing it.
  if (current_.IsClass(CKeloStoreDeviceConnectionProtocolParameters::GetClassId()) &&
      CKeloStoreDeviceConnectionProtocolParameters::IsSecret(id)) {
    SetSecret(id, value);
    return;
  }
  property.Parse(value.GetString(), false);
}

// A configuration of older days carries a secret in clear, one of this
// installation carries it sealed; either is kept sealed. A seal of another
// installation does not open here: the device keeps its own value rather
// than one that no reader could open.
void CXmlVisitorConfigModify::SetSecret(ULONG id, const CString& value) {
  std::optional<std::string> secret = kelo::store::OpenSecretText(value);
  if (secret) CKeloStoreDeviceConnectionProtocolParameters(current_).SetSecret(id, secret->c_str(), false, true);
}

// The section may be the current storage itself, or may still be missing, in which case
// BeginElement has stayed on the device and the section is requested from there. With any other
// current storage there is no place for the field and it is dropped.
void CXmlVisitorConfigModify::MergeUserField(CXmlElement* element, bool routineTest) {
  CManagedObjectPtr<CKeloStoreUserDefined> store;
  const LPCSTR sectionClass = routineTest ? CKeloStoreRoutineTest::GetClassId() : CKeloStoreUserFields::GetClassId();
  if (current_.IsClass(sectionClass)) {
    store = MakeManaged<CKeloStoreUserDefined>(current_);
  } else if (current_.IsClass(CKeloStoreDevice::GetClassId())) {
    CKeloStoreDevice device(current_);
    if (routineTest)
      store = device.GetRoutineTest(true, false).Get();
    else
      store = device.GetUserFields(true, false).Get();
  }
  if (!store || !store->HasNode()) return;

  const CKeloXmlHelpers::Attributes attributes = AttributesOf(element);
  // Fields are matched by name and not by the id in the file. A field with Id 3 in the file whose
  // name the device keeps under id 7 is merged into property 7, and whatever the device has under
  // 3 is not touched.
  CKeloProperty field = store->FindFieldByName(GetName(element).GetString());
  if (!field.IsValid()) {
    // A field of another name takes the lowest free id, so that no field
    // already there is overwritten.
    const ULONG id = store->GetFreeFieldId();
    // This value means that no id is free; the field is then left out.
    if (id == 0xFFFFFFFFu) return;
    field = store->GetStorage().CreateProperty(id);
  }
  if (!CKeloXmlHelpers::ReadPropertyAttributes(field, attributes, false)) return;
  // Done after the attributes are read, since both the type and the value may have just come from
  // the file. It puts the value among the field's choices.
  if (field.GetType() == kValueListType) store->AddValueToChoices(field);
}

}  // namespace kelo::devices_engine
