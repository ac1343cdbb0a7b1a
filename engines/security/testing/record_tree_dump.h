// A record's tree written out as it is, for checkers outside the program
// (record_digest.py recomputes the record's digest from it): every
// property in enumeration order with its flags, display bits and value
// bytes (texts as UTF-16, numbers little-endian), every stream, every
// child with its name, all in hexadecimal, as JSON; and the record's
// signature in the byte order openssl reads.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/bstr.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_signatory.h"
#include "store/kelo_store_signature.h"

namespace kelo::security::fixtures {

inline std::string HexBytes(const void* data, std::size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < size; ++i) {
    const BYTE byte = static_cast<const BYTE*>(data)[i];
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

namespace detail {

inline std::string ValueHex(const CComVariant& value) {
  if (value.vt == VT_BSTR && value.bstrVal != nullptr)
    return HexBytes(value.bstrVal, SysStringLen(value.bstrVal) * 2);
  if (value.vt == VT_UI4 || value.vt == VT_I4) return HexBytes(&value.ulVal, 4);
  if (value.vt == VT_R8 || value.vt == VT_DATE) return HexBytes(&value.dblVal, 8);
  if (value.vt == VT_BOOL) return HexBytes(&value.boolVal, 2);
  return "";
}

}  // namespace detail

inline std::string DumpTree(const kelo::corelib::CKeloStorage& storage) {
  std::string json = "{\"class\":\"" + std::string(storage.GetClass().GetString()) + "\",\"properties\":[";
  kelo::corelib::CKeloPropertyEnumerator properties(storage.GetPropertyEnumerator());
  const char* comma = "";
  for (kelo::corelib::CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
    json += comma + std::string("{\"id\":") + std::to_string(property.GetId()) +
            ",\"flags\":" + std::to_string(property.GetFlags()) + ",\"display\":" +
            std::to_string(property.GetDisplay()) + ",\"value\":\"" + detail::ValueHex(property.GetValue()) + "\"}";
    comma = ",";
  }
  json += "],\"streams\":[";
  comma = "";
  kelo::corelib::CKeloStreamEnumerator streams(storage.GetStreamEnumerator());
  for (kelo::corelib::CKeloStream stream = streams.GetFirst(); stream.IsValid(); stream = streams.GetNext()) {
    std::vector<BYTE> bytes(stream.GetSize());
    ULONG read = 0;
    if (!bytes.empty()) stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), 0, &read);
    json += comma + std::string("\"") + HexBytes(bytes.data(), read) + "\"";
    comma = ",";
  }
  json += "],\"children\":[";
  comma = "";
  kelo::corelib::CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (kelo::corelib::CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    const CString name = child.GetName();
    json += comma + std::string("{\"name\":\"") + HexBytes(name.GetString(), name.GetLength()) +
            "\",\"storage\":" + DumpTree(child) + "}";
    comma = ",";
  }
  return json + "]}";
}

// The signature in the record's signatory, most significant byte first
// (it is stored least significant byte first, as CryptoAPI keeps
// signatures); empty without one.
inline std::vector<BYTE> RecordSignatureBytes(const kelo::corelib::CKeloStorage& record) {
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreSignatory> signatory = kelo::store::CKeloStoreRecord(record).GetSignatory(false, false);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreSignature> signature = signatory ? signatory->GetSignature(false, false) : nullptr;
  if (!signature) return {};
  kelo::corelib::CKeloStream stream = signature->GetStorage().GetStream("Signature", kelo::storage::sofNone);
  std::vector<BYTE> bytes(stream.IsValid() ? stream.GetSize() : 0);
  ULONG read = 0;
  if (bytes.empty() || !stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), 0, &read)) return {};
  bytes.resize(read);
  std::reverse(bytes.begin(), bytes.end());
  return bytes;
}

// The checker of record_tree_dump.h's trees in the source tree.
inline const char* RecordDigestScript() { return KELO_SOURCE_DIR "/engines/security/testing/record_digest.py"; }

}  // namespace kelo::security::fixtures
