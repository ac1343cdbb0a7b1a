// Values that must never lie in a store in clear (device passwords, PINs,
// session tokens): a secret property holds its value sealed with the
// installation's key (platform/crypto/secret_seal.h), as the text
// "sealed:" followed by the sealed form in hexadecimal digits, and carries
// spfSecure. Every account that runs the system opens it; a store copied to
// another installation does not.
//
// A store written before values were sealed may still hold a secret in
// clear: reading takes it as it stands, and the next write of the property
// (or SealClearSecret) seals it. Secrets reach their readers as 8-bit texts,
// as the store's text getters give them; what is sealed is the UTF-8 form of
// the property's text, so sealing loses no character.
#pragma once

#include <optional>
#include <string>

#include "store/storage_client.h"

namespace kelo::store {

// The secret in the property: the empty text when the property is missing
// or empty; nullopt when it holds a sealed value that does not open (sealed
// under another installation's key, changed, or the key is unreadable) or a
// value that is no text. Never the sealed text itself.
std::optional<std::string> ReadSecretProperty(const kelo::corelib::CKeloProperty& property);

// The secret that a value text stands for: a clear text as it is, a sealed
// one opened; nullopt for a seal that does not open here.
std::optional<std::string> OpenSecretText(const CString& text);

// Seals the text into the property and marks it secure. Without force a
// value the property already has stays (sealed, when it was clear). False
// when the property is missing, the text null, or the seal cannot be made
// (the value then stays as it was).
bool WriteSecretProperty(const kelo::corelib::CKeloProperty& property, LPCSTR text, bool notify, bool force);

// A clear text in the property becomes sealed, written forced without
// notification, and the property is marked secure. True when the property
// now holds no clear secret (missing, empty, or sealed); false when the
// seal cannot be made or the value is no text.
bool SealClearSecret(const kelo::corelib::CKeloProperty& property);

// Whether a value text is in the sealed form above.
bool IsSealedSecretText(const CString& text);

}  // namespace kelo::store
