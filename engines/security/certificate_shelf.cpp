/*
 * Stores a certificate's details as a list of captioned text properties in a storage below the
 * target. The certificate's texts are gathered first, then the storage is found or created, then a
 * title and the values are written under consecutive ids. Each step reports failure through its
 * result, and the first failure ends the write with false.
 */
#include "engines/security/certificate_shelf.h"

#include <string>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "engines/security/security_ids.h"
#include "engines/security/security_texts.h"
#include "platform/crypto/capi/crypt_constants.h"

namespace kelo::security {

using kelo::storage::sofNoCreate;
using kelo::storage::spdNone;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using kelo::crypto::CCertificate;

// One byte pair between two blanks.
constexpr UINT kBytesPerGroup = 1;
// The title entry: its caption alone, marked so.
constexpr ULONG kTitleDisplay = spdTitle;
constexpr ULONG kValueDisplay = spdNone;

struct Entry {
  UINT caption;
  std::string text;
};

// The caption becomes the property's name and the text its value; the chain stops at the first
// step that fails.
bool WriteEntry(const CKeloStorage& shelf, ULONG id, const CString& caption, const std::string& text,
                ULONG display) {
  const CKeloProperty property = shelf.CreateProperty(id);
  return property.IsValid() && property.SetName(caption.GetString()) &&
         property.SetValueString(text.c_str(), false, true) && property.SetDisplay(display);
}

// A storage already under this name is used only if it has the shelf's class. With another class
// the result is an invalid storage, so Write returns false before putting any property into it.
CKeloStorage OpenShelf(const CKeloStorage& target) {
  CKeloStorage shelf = target.GetStorage(CCertificateShelf::kStorageName, sofNoCreate);
  if (shelf.IsValid()) return shelf.IsClass(CCertificateShelf::kClassId) ? shelf : CKeloStorage();
  shelf = target.CreateStorage(CCertificateShelf::kStorageName);
  if (!shelf.IsValid() || !shelf.SetClass(CCertificateShelf::kClassId)) return CKeloStorage();
  return shelf;
}

}  // namespace

bool CCertificateShelf::Write(const CCertificate& certificate, const CKeloStorage& target) {
  const CString format = SecurityText(IDS_DATE_FORMAT);
  // Array order fixes the ids: the title takes kFirstEntry, so the serial number, third here, gets
  // kFirstEntry + 3. Inserting or moving a row shifts the ids after it.
  const Entry entries[] = {
      {IDS_VALID_FROM, certificate.GetValidFromText(format.GetString())},
      {IDS_VALID_TO, certificate.GetValidToText(format.GetString())},
      {IDS_SERIAL_NUMBER, certificate.GetSerialText(CCertificate::kSerialReversed, kBytesPerGroup)},
      {IDS_SHA1_FINGERPRINT, certificate.GetThumbprint(kelo::crypto::CALG_SHA1, kBytesPerGroup)},
      {IDS_MD5_FINGERPRINT, certificate.GetThumbprint(kelo::crypto::CALG_MD5, kBytesPerGroup)},
      {IDS_SHA256_FINGERPRINT, certificate.GetThumbprint(kelo::crypto::CALG_SHA_256, kBytesPerGroup)},
      {IDS_PUBLIC_KEY, certificate.GetPublicKeyText(kBytesPerGroup)},
  };
  const CKeloStorage shelf = OpenShelf(target);
  if (!shelf.IsValid()) return false;
  ULONG id = kFirstEntry;
  if (!WriteEntry(shelf, id++, CString(certificate.GetFriendlyName().c_str()), std::string(), kTitleDisplay))
    return false;
  // Entries written before a failure are not removed here.
  for (const Entry& entry : entries)
    if (!WriteEntry(shelf, id++, SecurityText(entry.caption), entry.text, kValueDisplay)) return false;
  return true;
}

}  // namespace kelo::security
