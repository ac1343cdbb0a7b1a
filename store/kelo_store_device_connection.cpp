/*
 * Stores how a device is reached, in a connection section with a protocol parameter section inside
 * it, and beside that the device's components section. GetProtocolParameters finds or creates the
 * parameter section and has Describe set up the properties picked by a flag mask, driven by the
 * kParameters table. Ordinary values are written directly to their property, while the ids in
 * kSecrets go through the helpers of secret_property.h. SealProtocolSecrets walks from a device
 * node down to the parameters and seals what is still in clear. Setters create a missing property,
 * so they work without an earlier Describe.
 */
#include "store/kelo_store_device_connection.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/atl/cstringarray.h"
#include "platform/com/guid_text.h"
#include "platform/contracts/device_ids.h"
#include "record_format/section_table.h"
#include "store/kelo_store_manager.h"
#include "store/secret_property.h"

namespace kelo::store {

using kelo::store::FindModuleStringId;
using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;
using kelo::store::TextId;
using kelo::storage::sofNone;
using kelo::storage::spcBox;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdSurveillance;
using kelo::storage::spdTitle;
using kelo::storage::spfSecure;
using kelo::storage::sptBoolean;
using kelo::storage::sptDate;
using kelo::storage::sptEnum;
using kelo::storage::sptPassword;
using kelo::storage::sptText;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Property ids count within their own section: 4 is the module class in the components, the type
// in the connection and the language in the protocol parameters.
constexpr ULONG kPropModuleClass = 4;

constexpr ULONG kPropType = 4;
constexpr ULONG kPropTransportClass = 5;
constexpr ULONG kPropProtocolClass = 6;
constexpr ULONG kPropFlags = 7;

constexpr ULONG kPropCaption = 3;
constexpr ULONG kPropLanguage = 4;
constexpr ULONG kPropValue6 = 6;
constexpr ULONG kPropMode = 7;
constexpr ULONG kPropUserName = 8;
// The password some web-interface devices were configured with before 9.
constexpr ULONG kPropEarlierPassword = 5;
constexpr ULONG kPropPassword = 9;
constexpr ULONG kPropDevicePin = 20;
constexpr ULONG kPropToken = 21;
constexpr ULONG kPropSession = 30;
constexpr ULONG kPropLastCycle = 40;
constexpr ULONG kPropStartDate = 41;
constexpr ULONG kPropInitialRequest = 50;
constexpr ULONG kPropValue60 = 60;

constexpr LPCSTR kConnectionClass = kelo::devices::kClassConnection;
constexpr LPCSTR kProtocolParametersClass = kelo::devices::kClassProtocolParameters;

constexpr ULONG kShown = spdDevice | spdRecord | spdPrint;
constexpr ULONG kHidden = spdInvisible | spdDevice | spdRecord | spdPrint | spdSurveillance;

using Params = CKeloStoreDeviceConnectionProtocolParameters;

// One value of the parameter section: a null name is the module's caption.
struct ParameterRow {
  // Tested against the caller's mask; the row is applied when they share a bit.
  ULONG flag;
  ULONG id;
  // A literal name here wins over the module's string table, so Language and Mode are called the
  // same in every module.
  LPCSTR name;
  ULONG display;
  ULONG control;
  ULONG type;
};

// clang-format off
constexpr ParameterRow kParameters[] = {
    {Params::LANGUAGE,        kPropLanguage,       "Language", kHidden, spcCombo, sptText},
    {Params::MODE,            kPropMode,           "Mode",     kHidden, spcCombo, sptEnum},
    {Params::USER_NAME,       kPropUserName,       nullptr,    kShown,  spcEdit,  sptText},
    {Params::PASSWORD,        kPropPassword,       nullptr,    kShown,  spcEdit,  sptPassword},
    {Params::DEVICE_NAME,     19,                  nullptr,    kShown,  spcEdit,  sptText},
    {Params::DEVICE_PIN,      kPropDevicePin,      nullptr,    kShown,  spcEdit,  sptPassword},
    {Params::SESSION,         kPropSession,        nullptr,    kHidden, spcEdit,  sptText},
    {Params::LAST_CYCLE,      kPropLastCycle,      nullptr,    kHidden, spcEdit,  sptText},
    {Params::START_DATE,      kPropStartDate,      nullptr,    kShown,  spcEdit,  sptDate},
    {Params::INITIAL_REQUEST, kPropInitialRequest, nullptr,    kShown,  spcBox,   sptBoolean},
    {Params::TOKEN,           kPropToken,          nullptr,    kHidden, spcEdit,  sptText},
};
// clang-format on

constexpr ULONG kSecrets[] = {kPropEarlierPassword, kPropPassword, kPropDevicePin, kPropToken, kPropSession};

// The codes offered as the choice list of the language property; the value itself is plain text
// and setting it here is not checked against this list.
constexpr LPCSTR kLanguages[] = {"DAN", "DEU", "ENG", "FIN", "FRA", "HUN", "ITA", "NLD",
                                 "NOR", "POL", "POR", "RUS", "SPA", "SWE", "TUR"};

// Looks up by the parameter section's class. A result of 0 means that the module has no such text,
// which the language case below relies on.
UINT ParameterText(ULONG id, LONG kind) {
  return FindModuleStringId(kProtocolParametersClass, static_cast<LONG>(id), kind);
}

// The attributes beyond name, display, control and type.
void DescribeFurther(const CKeloProperty& property, ULONG id, bool force) {
  switch (id) {
    case kPropLanguage: {
      // The list is set on each description, whether or not the module has a language to store as
      // the value.
      CStringArray choices;
      for (LPCSTR code : kLanguages) choices.Add(code);
      property.SetChoiceList(choices);
      // Without a language of its own the module leaves the stored one alone.
      if (UINT language = ParameterText(id, 0); language != 0) property.SetValueString(TextId(language), false, force);
      break;
    }
    case kPropMode:
      property.SetFormat("Idle\nLive\n-");
      break;
    case kPropStartDate:
      property.SetFormat(TextId(ParameterText(id, STORE_TEXT_FORMAT)));
      property.SetMask(TextId(ParameterText(id, STORE_TEXT_MASK)));
      break;
    case kPropInitialRequest:
      // Force is true here whatever the caller passed, so describing INITIAL_REQUEST switches the
      // value on again. A caller who wants it off calls SetInitialRequest after
      // GetProtocolParameters, not before.
      property.SetValueBool(true, false, true);
      break;
    default:
      break;
  }
}

}  // namespace

// Only looks up the two nested sections and creates neither, so a device without a connection or
// without parameters is left unchanged.
void SealProtocolSecrets(const CKeloStorage& device) {
  CKeloStorage connection = device.GetStorage(kConnectionClass, sofNone);
  if (!connection.IsValid()) return;
  Params parameters(connection.GetStorage(kProtocolParametersClass, sofNone));
  // What cannot be sealed now stays in clear for a later write to seal.
  if (parameters.IsValid()) static_cast<void>(parameters.SealSecrets());
}

// --- Components ------------------------------------------------------------

LPCSTR CKeloStoreDeviceComponents::GetClassId() { return SectionClass(Section::Components); }
LPCSTR CKeloStoreDeviceComponents::GetStorageName() { return SectionName(Section::Components); }
bool CKeloStoreDeviceComponents::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

CString CKeloStoreDeviceComponents::GetText() const { return GetPropertyText(kPropModuleClass); }

bool CKeloStoreDeviceComponents::SetText(LPCSTR text, bool notify) {
  if (text == nullptr || !IsValid()) return false;
  // Forced, and creates the property when it is missing.
  return storage_.CreateProperty(kPropModuleClass).SetValueString(text, notify, true);
}

bool CKeloStoreDeviceComponents::GetModuleClassId(GUID& clsid) const {
  // The view points into the temporary string from GetText, which lives until this statement ends;
  // the parsed GUID is a copy and outlives it. On failure clsid is not touched.
  std::optional<GUID> parsed = kelo::com::ParseGuid(std::string_view(GetText().GetString()));
  if (!parsed) return false;
  clsid = *parsed;
  return true;
}

// --- Connection ------------------------------------------------------------

LPCSTR CKeloStoreDeviceConnection::GetClassId() { return kConnectionClass; }
LPCSTR CKeloStoreDeviceConnection::GetStorageName() { return kelo::devices::kNameConnection; }
bool CKeloStoreDeviceConnection::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

// Null is refused but an empty text is accepted, so the type can be cleared this way. The write is
// forced and silent.
bool CKeloStoreDeviceConnection::SetType(LPCSTR text) {
  if (text == nullptr || !IsValid()) return false;
  return storage_.CreateProperty(kPropType).SetValueString(text, false, true);
}

bool CKeloStoreDeviceConnection::SetProtocolClassId(const GUID& clsid) {
  OLECHAR text[64] = {};
  // 0 means that the buffer was too small; a GUID needs 39 of the 64 characters, terminator
  // included.
  if (StringFromGUID2(clsid, text, static_cast<int>(std::size(text))) == 0) return false;
  return SetProtocolClassIdText(text);
}

bool CKeloStoreDeviceConnection::SetProtocolClassIdText(LPCOLESTR text) {
  // Unlike SetType this refuses an empty text, so a stored protocol class can be replaced here but
  // not blanked.
  if (text == nullptr || text[0] == 0 || !IsValid()) return false;
  return storage_.CreateProperty(kPropProtocolClass).SetValueWide(text, false, true);
}

CString CKeloStoreDeviceConnection::GetTypeText() const { return GetPropertyText(kPropType); }
CString CKeloStoreDeviceConnection::GetTransportClassId() const { return GetPropertyText(kPropTransportClass); }
ULONG CKeloStoreDeviceConnection::GetFlags() const { return GetPropertyNumber(kPropFlags); }

// Opens the parameter section, creating it if asked, and describes it in the same step. With flags
// 0 the section is only opened, and its properties stay as they are; with other flags an existing
// section is described again on each call.
CManagedObjectPtr<Params> CKeloStoreDeviceConnection::GetProtocolParameters(ULONG flags, bool create, bool force) {
  if (!IsValid()) return nullptr;
  CKeloStorage child = storage_.GetStorage(kProtocolParametersClass, sofNone);
  if (!child.IsValid() && create) {
    child = storage_.CreateStorage(Params::GetStorageName(), sofNone);
    // The child is created under its name but looked up by the class constant above. If the class
    // cannot be set, the new child is removed again, so no unclassed storage stays behind under
    // that name, and the reset makes the method return null.
    if (child.IsValid() && !child.SetClass(kProtocolParametersClass)) {
      storage_.RemoveStorage(Params::GetStorageName());
      child = CKeloStorage();
    }
  }
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<Params> parameters = MakeManaged<Params>(child);
  parameters->Describe(flags, force);
  return parameters;
}

// --- Protocol parameters ---------------------------------------------------

LPCSTR Params::GetClassId() { return kProtocolParametersClass; }
LPCSTR Params::GetStorageName() { return kelo::devices::kNameProtocolParameters; }
bool Params::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

// Writes the caption and then each table row that the mask selects. With PASSWORD, for example,
// the row with id 9 is reached: it takes its name from the module, gets the kShown display, an
// edit control and the password type, and is marked secure because 9 is in kSecrets.
bool Params::Describe(ULONG flags, bool force) {
  if (!IsValid()) return false;
  // An empty mask succeeds without even writing the caption.
  if (flags == 0) return true;
  CKeloProperty caption = storage_.CreateProperty(kPropCaption);
  if (caption.IsValid()) {
    caption.SetName(TextId(ParameterText(kPropCaption, STORE_TEXT_CAPTION)));
    caption.SetDisplay(spdTitle | kShown);
  }
  for (const ParameterRow& row : kParameters) {
    if ((flags & row.flag) == 0) continue;
    CKeloProperty property = storage_.CreateProperty(row.id);
    // One property that cannot be created does not stop the others, and the result is still true.
    if (!property.IsValid()) continue;
    property.SetName(row.name != nullptr ? row.name : TextId(ParameterText(row.id, STORE_TEXT_CAPTION)));
    property.SetDisplay(row.display);
    property.SetControl(row.control);
    property.SetType(row.type);
    // The flag is added to those already set, so other flags on the property survive.
    if (IsSecret(row.id)) property.SetFlags(property.GetFlags() | spfSecure);
    DescribeFurther(property, row.id, force);
  }
  return true;
}

// Stores the text just as it is given, which is why SetPassword goes through SetSecret instead.
bool Params::SetTextOf(ULONG id, LPCSTR text, bool notify, bool force) {
  if (text == nullptr || !IsValid()) return false;
  return storage_.CreateProperty(id).SetValueString(text, notify, force);
}

// The text meant here is the language, property 4.
bool Params::SetText(LPCSTR text, bool notify, bool force) { return SetTextOf(kPropLanguage, text, notify, force); }
bool Params::SetUserName(LPCSTR text, bool notify, bool force) { return SetTextOf(kPropUserName, text, notify, force); }
bool Params::SetPassword(LPCSTR text, bool notify, bool force) { return SetSecret(kPropPassword, text, notify, force); }

// The list also holds id 5, which has no row in kParameters: Describe does not create it, but
// reading, writing and sealing include it.
bool Params::IsSecret(ULONG id) { return std::find(std::begin(kSecrets), std::end(kSecrets), id) != std::end(kSecrets); }

std::optional<std::string> Params::GetSecret(ULONG id) const {
  // An id outside kSecrets gives no value, so ordinary parameters cannot be read this way.
  if (!IsSecret(id)) return std::nullopt;
  return kelo::store::ReadSecretProperty(GetProperty(id));
}

bool Params::SetSecret(ULONG id, LPCSTR text, bool notify, bool force) {
  // All tests come before CreateProperty, so a refused call leaves no empty property behind. An
  // empty text passes them.
  if (text == nullptr || !IsSecret(id) || !IsValid()) return false;
  return kelo::store::WriteSecretProperty(storage_.CreateProperty(id), text, notify, force);
}

bool Params::SealSecrets() {
  if (!IsValid()) return false;
  bool sealed = true;
  // The call stands left of &&, so it runs for each id even after a failure. If id 5 fails, ids 9,
  // 20, 21 and 30 are still tried and the result is false.
  for (ULONG id : kSecrets) sealed = kelo::store::SealClearSecret(GetProperty(id)) && sealed;
  return sealed;
}

bool Params::SetMode(ULONG mode, bool notify, bool force) {
  return IsValid() && storage_.CreateProperty(kPropMode).SetValueULong(mode, notify, force);
}

bool Params::SetModeValue(const VARIANT& mode, bool notify, bool force) {
  // Takes the mode as a VARIANT and hands it on as it is, where SetMode writes a ULONG.
  return IsValid() && storage_.CreateProperty(kPropMode).SetValue(mode, notify, force);
}

bool Params::SetLastCycle(LPCSTR text, bool notify, bool force) { return SetTextOf(kPropLastCycle, text, notify, force); }

bool Params::SetStartDate(const COleDateTime& date, bool notify, bool force) {
  // An invalid or null date is refused before the property is created, so an earlier start date
  // stays.
  if (date.GetStatus() != COleDateTime::valid || !IsValid()) return false;
  return storage_.CreateProperty(kPropStartDate).SetValueDate(date, notify, force);
}

bool Params::SetInitialRequest(bool initial, bool notify, bool force) {
  return IsValid() && storage_.CreateProperty(kPropInitialRequest).SetValueBool(initial, notify, force);
}

CString Params::GetLastCycle() const { return GetPropertyText(kPropLastCycle); }

bool Params::SetValue60(ULONG value, bool notify, bool force) {
  // Id 60 has no row in kParameters, so the property made here gets no name, display or type from
  // Describe.
  return IsValid() && storage_.CreateProperty(kPropValue60).SetValueULong(value, notify, force);
}

bool Params::HasValue6Name() const {
  CKeloProperty property = GetProperty(kPropValue6);
  // Asks for a name, not a value: a property 6 that holds a number but no name gives false.
  return property.IsValid() && property.HasName();
}

ULONG Params::GetValue6() const { return GetPropertyNumber(kPropValue6); }

// False when there is no node or the storage reports that nothing was removed.
bool Params::RemoveValue6() { return IsValid() && storage_.RemoveProperty(kPropValue6); }

}  // namespace kelo::store
