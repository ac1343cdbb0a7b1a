/*
 * Finds the parameter section in the storage it is given, passes the properties found there to the
 * caller's handler, and turns single properties or language codes into strings. Nothing is kept
 * between calls.
 */
#include "protocols/http/protocol_parameters.h"

#include "platform/contracts/device_ids.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "store/secret_property.h"

namespace kelo::http {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

struct LocaleEntry {
  const char* code;
  const char* locale;
};

constexpr LocaleEntry kLocales[] = {
    {"DAN", "da-DK"}, {"DEU", "de-DE"}, {"ENG", "en-GB"}, {"FIN", "fi-FI"}, {"FRA", "fr-FR"},
    {"HUN", "hu-HU"}, {"ITA", "it-IT"}, {"NLD", "nl-NL"}, {"NOR", "no-NO"}, {"POL", "pl-PL"},
    {"POR", "pt-PT"}, {"RUS", "ru-RU"}, {"SPA", "es-ES"}, {"SWE", "sv-SE"}, {"TUR", "tr-TR"},
};

}  // namespace

// The handler runs synchronously, once for each property found; an id listed twice is handed over
// twice.
bool ReadProtocolParameters(IDispatch* storage, std::initializer_list<ULONG> ids,
                            const std::function<void(const CKeloProperty&)>& handler) {
  CKeloStorage given(storage);
  if (!given.IsValid()) return false;
  // IsClass tells the two accepted storages apart: the section itself is used directly, anything
  // else is searched for a child of that class.
  CKeloStorage section = given.IsClass(kelo::devices::kClassProtocolParameters)
                             ? given
                             : given.GetStorage(kelo::devices::kClassProtocolParameters);
  if (!section.IsValid()) return false;
  for (ULONG id : ids) {
    CKeloProperty property = section.GetProperty(id, sofNoCreate);
    // A missing property is skipped without a call, which is what leaves the caller's setting as
    // it was.
    if (property.IsValid()) handler(property);
  }
  // True even when none of the ids was found, since the result speaks only for the section.
  return true;
}

std::string PropertyText(const CKeloProperty& property) {
  CString text = property.Build();
  // Copied by length, so the text is not cut at an embedded NUL.
  return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

std::optional<std::string> SecretText(const CKeloProperty& property) {
  return kelo::store::ReadSecretProperty(property);
}

std::string LocaleNameOf(std::string_view code) {
  for (const LocaleEntry& entry : kLocales)
    if (code == entry.code) return entry.locale;
  return {};
}

}  // namespace kelo::http
