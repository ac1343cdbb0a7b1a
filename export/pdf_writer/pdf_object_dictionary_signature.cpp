#include "export/pdf_writer/pdf_object_dictionary_signature.h"

#include <algorithm>
#include <string>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_date.h"
#include "export/pdf_writer/pdf_object_integer.h"
#include "export/pdf_writer/pdf_object_string_hexadecimal.h"
#include "export/pdf_writer/pdf_object_string_text.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"

namespace kelo::pdf {

using kelo::security::IID_ISecurityMessage;
using kelo::security::IID_ISecuritySession2;
using kelo::security::ISecurityMessage;
using kelo::security::ISecuritySession;
using kelo::security::ISecuritySession2;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr size_t kBlockSize = 1024;

// The bytes of a byte array; empty for anything else.
std::vector<BYTE> BytesOf(const VARIANT& value) {
  std::vector<BYTE> bytes(CComSafeArrayExt::GetByteCount(value));
  void* data = nullptr;
  if (bytes.empty() || FAILED(SafeArrayAccessData(value.parray, &data))) return {};
  std::copy_n(static_cast<const BYTE*>(data), bytes.size(), bytes.begin());
  SafeArrayUnaccessData(value.parray);
  return bytes;
}

}  // namespace

CPdfObjectDictionarySignature::CPdfObjectDictionarySignature() { AddName("Type", "Sig"); }

bool CPdfObjectDictionarySignature::SetName(std::string_view text) { return Add("Name", MakeTextString(text)); }

bool CPdfObjectDictionarySignature::SetReason(std::string_view text) { return Add("Reason", MakeTextString(text)); }

bool CPdfObjectDictionarySignature::SetLocation(std::string_view text) {
  return Add("Location", MakeTextString(text));
}

bool CPdfObjectDictionarySignature::SetContactInfo(std::string_view text) {
  return Add("ContactInfo", MakeTextString(text));
}

bool CPdfObjectDictionarySignature::SetSigningTime(CPdfObjectDate* date) { return Add("M", date); }

bool CPdfObjectDictionarySignature::SetCertificates(CPdfObjectArray* certificates) {
  return Add("Cert", certificates);
}

bool CPdfObjectDictionarySignature::SetContents(CPdfObjectStringHexadecimal* contents) {
  CManagedObjectPtr<CPdfObjectStringHexadecimal> held(contents);
  if (contents == nullptr || !Add("Contents", contents)) return false;
  contents_ = contents;
  return true;
}

bool CPdfObjectDictionarySignature::AddByteRange(LONG offset, LONG length) {
  CPdfObjectArray* range = GetArray("ByteRange", true);
  if (range == nullptr) return false;
  for (const LONG value : {offset, length}) {
    CManagedObjectPtr<CPdfObjectInteger> integer = MakeManaged<CPdfObjectInteger>(value);
    if (!range->AddEntry(integer)) return false;
    byte_range_.push_back(integer);
  }
  return true;
}

bool CPdfObjectDictionarySignature::AddReference(CPdfObject* object) {
  CManagedObjectPtr<CPdfObject> held(object);
  CPdfObjectArray* references = object != nullptr ? GetArray("Reference", true) : nullptr;
  return references != nullptr && references->AddEntry(object);
}

bool CPdfObjectDictionarySignature::OnDocumentWritten(CPdfDocument* document, CPdfSpout* spout) {
  if (document == nullptr || spout == nullptr || !contents_ || byte_range_.size() < 4) return false;
  const ULONGLONG start = contents_->GetStartOffset();
  const ULONGLONG end = contents_->GetEndOffset();
  const ULONGLONG length = document->GetFileLength();
  if (start >= end || end > length) return false;
  const ULONGLONG values[4] = {0, start, end, length - end};
  for (size_t i = 0; i < 4; ++i) {
    CPdfObjectInteger* integer = byte_range_[i];
    integer->SetValue(static_cast<LONGLONG>(values[i]));
    // The new digits are never longer than the ten of the placeholder; the
    // spaces the blank leaves behind them separate them from what follows.
    if (!integer->Blank(spout) || !integer->Output(document, spout, kOutputRewrite)) return false;
  }
  return spout->Flush();
}

bool CPdfObjectDictionarySignature::Clear() {
  contents_ = nullptr;
  byte_range_.clear();
  return CPdfObjectDictionary::Clear();
}

bool CPdfObjectDictionarySignature::HashRangeMessage(CPdfSpout* spout, ISecurityMessage* message, ULONGLONG offset,
                                                     ULONGLONG length) {
  if (spout == nullptr || message == nullptr || !spout->Seek(offset)) return false;
  BYTE block[kBlockSize];
  while (length > 0) {
    const size_t wanted = static_cast<size_t>(std::min<ULONGLONG>(length, kBlockSize));
    if (spout->Read(block, wanted) != wanted) return false;
    CComVariant data;
    if (!CComSafeArrayExt::FromBytes(&data, block, static_cast<ULONG>(wanted)) || FAILED(message->Hash(data))) {
      return false;
    }
    length -= wanted;
  }
  return true;
}

CPdfObjectDictionarySignatureMs::CPdfObjectDictionarySignatureMs(ISecuritySession* session,
                                                                 CPdfObjectDate* signing_time)
    : session_(session) {
  CManagedObjectPtr<CPdfObjectDate> held(signing_time);
  CComPtr<ISecuritySession2> session2;
  if (session != nullptr &&
      SUCCEEDED(session->QueryInterface(IID_ISecuritySession2, reinterpret_cast<void**>(&session2))) && session2) {
    CComVariant object;
    if (SUCCEEDED(session2->GetObject(kelo::security::cesotMessage, kelo::security::cesofDefault, &object)) && object.vt == VT_DISPATCH &&
        object.pdispVal != nullptr) {
      object.pdispVal->QueryInterface(IID_ISecurityMessage, reinterpret_cast<void**>(&message_));
    }
  }
  // Only the detached CMS form is made: the SHA-1 form of a session without
  // a message object is refused, and IsReady says so.
  SetFilter("Adobe.PPKLite");
  SetSubFilter("adbe.pkcs7.detached");
  if (signing_time != nullptr) SetSigningTime(signing_time);
  if (message_ && PrepareContents()) {
    AddByteRange(kByteRangePlaceholder, kByteRangePlaceholder);
    AddByteRange(kByteRangePlaceholder, kByteRangePlaceholder);
  }
}

bool CPdfObjectDictionarySignatureMs::PrepareContents() {
  ULONG size = 0;
  // A message that cannot tell its size cannot sign either (no key, a key
  // too short): no placeholder is made for it.
  if (FAILED(message_->GetSize(&size))) return false;
  if (size == 0) size = 8192;
  reserved_size_ = size;
  return SetContents(MakeManaged<CPdfObjectStringHexadecimal>(std::string(2 * static_cast<size_t>(size), '0')));
}

std::vector<BYTE> CPdfObjectDictionarySignatureMs::ComputeSignature(CPdfSpout* spout, ULONGLONG first_length,
                                                                    ULONGLONG second_start, ULONGLONG second_length) {
  if (!message_ || !HashRangeMessage(spout, message_, 0, first_length) ||
      !HashRangeMessage(spout, message_, second_start, second_length)) {
    return {};
  }
  CComVariant data;
  if (FAILED(message_->GetData(&data))) return {};
  std::vector<BYTE> signature = BytesOf(data);
  // The message hands its bytes out last byte first.
  std::reverse(signature.begin(), signature.end());
  return signature;
}

bool CPdfObjectDictionarySignatureMs::OnDocumentWritten(CPdfDocument* document, CPdfSpout* spout) {
  if (!IsReady() || !CPdfObjectDictionarySignature::OnDocumentWritten(document, spout)) return false;
  CPdfObjectStringHexadecimal* contents = GetContents();
  const ULONGLONG start = contents->GetStartOffset();
  const ULONGLONG end = contents->GetEndOffset();
  const std::vector<BYTE> signature = ComputeSignature(spout, start, end, document->GetFileLength() - end);
  // The digits must leave the ">" where it is: a longer signature would
  // overwrite the file after it.
  const ULONGLONG room = end - start - 2;
  if (signature.empty() || 2 * static_cast<ULONGLONG>(signature.size()) > room) return false;
  const std::string digits = CPdfObjectStringHexadecimal::Digits(signature.data(), signature.size());
  return spout->Seek(start + 1) && spout->Write(digits.data(), digits.size()) && spout->Flush();
}

bool CPdfObjectDictionarySignatureMs::Clear() {
  message_ = nullptr;
  session_ = nullptr;
  return CPdfObjectDictionarySignature::Clear();
}

}  // namespace kelo::pdf
