/*
 * Reads, opens and replaces the certificate and the sealed private key that a strong room holds in
 * two separate stores. The reading methods pass through the stores without creating them and
 * answer with nothing when a link is missing, while the storing methods create what they need.
 * OpenCertificate joins the two halves and, when the key was sealed in an older form, hands it to
 * StoreKey to be written anew. Install reads the old pair before it writes the new one, so that
 * WriteBack has something to restore. No state is kept between calls: everything lives in the room
 * passed in.
 */
#include "engines/security/strong_room_keys.h"

#include "platform/crypto/capi/key_blob.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_stream.h"

namespace kelo::security {

using kelo::store::CKeloStoreKey;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreStream;
using kelo::store::CKeloStoreStrongRoom;

using kelo::crypto::CCertificate;

namespace {

// Property ids count per storage: 5 is the own serial in the certificate store and the format
// marker in the key store, so the equal numbers do not clash.
constexpr ULONG kOwnSerial = 5;
constexpr ULONG kIssuerSerial = 6;
constexpr ULONG kKeyFormat = 5;
constexpr auto kCurrentKeyFormat = static_cast<ULONG>(kelo::crypto::KeyBlobFormat::kPkcs8);

// Clears first, so that nothing of a longer old content can remain behind a shorter new one. The
// old bytes are gone once this starts; a caller that may need them has to read them beforehand.
bool Replace(CKeloStoreStream& stream, std::span<const BYTE> bytes) {
  stream.Clear();
  return stream.Write(bytes.data(), static_cast<ULONG>(bytes.size()));
}

}  // namespace

std::optional<CCertificate> CStrongRoomKeys::ReadCertificate(CKeloStoreCertificate& store) {
  CManagedObjectPtr<CKeloStoreStream> stream = store.HasNode() ? store.GetStream(false, false) : nullptr;
  std::vector<BYTE> bytes;
  ULONG size = 0;
  if (!stream || !stream->ReadAll(bytes, size) || size == 0) return std::nullopt;
  // The buffer is cut to the size ReadAll reported, so that only bytes of the stream reach the
  // decoder.
  bytes.resize(size);
  CCertificate certificate;
  if (!certificate.CreateFromEncoded(bytes)) return std::nullopt;
  return certificate;
}

std::optional<CCertificate> CStrongRoomKeys::ReadCertificate(CKeloStoreStrongRoom* room) {
  CManagedObjectPtr<CKeloStoreCertificate> section = room ? room->GetCertificate(false, false) : nullptr;
  if (!section) return std::nullopt;
  return ReadCertificate(*section);
}

std::optional<std::vector<BYTE>> CStrongRoomKeys::ReadKeyBlob(CKeloStoreStrongRoom* room) {
  CManagedObjectPtr<CKeloStoreKey> key = room ? room->GetKey(false, false) : nullptr;
  CManagedObjectPtr<CKeloStoreStream> stream = key ? key->GetStream(false, false) : nullptr;
  std::vector<BYTE> bytes;
  ULONG size = 0;
  if (!stream || !stream->ReadAll(bytes, size) || size == 0) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

std::optional<CCertificate> CStrongRoomKeys::OpenCertificate(CKeloStoreStrongRoom* room, std::string_view password) {
  std::optional<CCertificate> certificate = ReadCertificate(room);
  const std::optional<std::vector<BYTE>> blob = ReadKeyBlob(room);
  // An empty password is turned away before any attempt to open the key, just as StoreKey refuses
  // to seal under one.
  if (!certificate || !blob || password.empty()) return std::nullopt;
  kelo::crypto::KeyBlobFormat format = kelo::crypto::KeyBlobFormat::kPkcs8;
  if (certificate->ImportKey(*blob, password, &format)) {
    // A key sealed in an older form is sealed again in the current one;
    // when that cannot be written the old form still opens next time.
    if (format != kelo::crypto::KeyBlobFormat::kPkcs8) StoreKey(room, *certificate, password);
    return certificate;
  }
  // Only a key marked as a PFX file is tried as one.
  if (KeyFormat(room) != static_cast<ULONG>(kelo::crypto::KeyBlobFormat::kPfx)) return std::nullopt;
  std::string pfx_password(password);
  CCertificate legacy;
  // A PFX file brings a certificate of its own. It is accepted only when its serial (property 0,
  // the one StoreCertificate writes as the own serial) equals that of the stored certificate, so
  // that a key belonging to another certificate is not taken for this one.
  if (!legacy.ImportPfx(*blob, pfx_password.c_str()) || legacy.GetProperty(0) != certificate->GetProperty(0))
    return std::nullopt;
  // Once this write succeeds the marker no longer says PFX, and the next opening is settled by
  // ImportKey above. The result is not checked because the certificate is already open for this
  // caller.
  StoreKey(room, legacy, password);
  return legacy;
}

ULONG CStrongRoomKeys::KeyFormat(CKeloStoreStrongRoom* room) {
  CManagedObjectPtr<CKeloStoreKey> key = room ? room->GetKey(false, false) : nullptr;
  if (!key || !key->HasNode()) return 0;
  return key->GetStorage().GetProperty(kKeyFormat, sofNoCreate).GetValueULong();
}

bool CStrongRoomKeys::StoreCertificate(CKeloStoreStrongRoom* room, const CCertificate& certificate) {
  if (room == nullptr || !certificate.GetCertContext()) return false;
  // The first argument asks for the store to be created when missing; the reading methods pass
  // false there.
  CManagedObjectPtr<CKeloStoreCertificate> section = room->GetCertificate(true, false);
  CManagedObjectPtr<CKeloStoreStream> stream = section ? section->GetStream(true, false) : nullptr;
  if (!stream || !Replace(*stream, certificate.GetCertContext()->encoded())) return false;
  CKeloStorage storage = section->GetStorage();
  storage.CreateProperty(kOwnSerial, sofNone).SetValueString(certificate.GetProperty(0).c_str(), false, true);
  storage.CreateProperty(kIssuerSerial, sofNone).SetValueString(certificate.GetProperty(1).c_str(), false, true);
  return true;
}

bool CStrongRoomKeys::StoreKey(CKeloStoreStrongRoom* room, const CCertificate& certificate,
                               std::string_view password) {
  if (room == nullptr || password.empty()) return false;
  // If the export yields nothing, StoreKeyBlob refuses the empty blob before it touches the store,
  // and the key held there stays.
  return StoreKeyBlob(room, certificate.ExportKey(password));
}

// The blob is not examined but marked as PKCS #8 whatever it holds, so the caller must pass one in
// that form.
bool CStrongRoomKeys::StoreKeyBlob(CKeloStoreStrongRoom* room, const std::vector<BYTE>& blob) {
  if (room == nullptr || blob.empty()) return false;
  CManagedObjectPtr<CKeloStoreKey> key = room->GetKey(true, false);
  CManagedObjectPtr<CKeloStoreStream> stream = key ? key->GetStream(true, false) : nullptr;
  // The blob goes in first, then the date, then the marker, and each step runs only when the one
  // before succeeded.
  if (!stream || !Replace(*stream, blob)) return false;
  // The date is when the password was set (its age counts against the
  // policy); the marker names the blob's form (key_blob.h).
  return key->SetDefaults() &&
         key->GetStorage().CreateProperty(kKeyFormat, sofNone).SetValueULong(kCurrentKeyFormat, false, true);
}

// Expects a room that is not null, which Install has checked. An old key that was absent is
// restored as an empty stream, which ReadKeyBlob reports as no key.
bool CStrongRoomKeys::WriteBack(CKeloStoreStrongRoom* room, const std::optional<CCertificate>& certificate,
                                const std::optional<std::vector<BYTE>>& key) {
  CManagedObjectPtr<CKeloStoreKey> key_store = room->GetKey(true, false);
  CManagedObjectPtr<CKeloStoreStream> key_stream = key_store ? key_store->GetStream(true, false) : nullptr;
  if (!key_stream || !Replace(*key_stream, key ? *key : std::vector<BYTE>())) return false;
  if (certificate) return StoreCertificate(room, *certificate);
  CManagedObjectPtr<CKeloStoreCertificate> section = room->GetCertificate(false, false);
  CManagedObjectPtr<CKeloStoreStream> stream = section ? section->GetStream(false, false) : nullptr;
  // There was no certificate before, so the stream is emptied rather than the store removed;
  // ReadCertificate takes size 0 as none.
  if (stream) stream->Clear();
  return true;
}

bool CStrongRoomKeys::Install(CKeloStoreStrongRoom* room, const CCertificate& certificate,
                              std::string_view password) {
  if (room == nullptr || password.empty() || !certificate.GetCertContext() || !certificate.GetPrivateKey())
    return false;
  // Both halves are read before the first write, because storing clears the streams they come
  // from.
  const std::optional<CCertificate> old_certificate = ReadCertificate(room);
  const std::optional<std::vector<BYTE>> old_key = ReadKeyBlob(room);
  if (StoreCertificate(room, certificate) && StoreKey(room, certificate, password)) return true;
  // The outcome of restoring does not alter the answer: the new pair was not installed either way.
  WriteBack(room, old_certificate, old_key);
  return false;
}

}  // namespace kelo::security
