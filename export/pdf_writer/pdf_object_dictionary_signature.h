// CPdfObjectDictionarySignature: a signature dictionary, "Type" "Sig",
// with its two placeholders: "Contents", a hexadecimal string of zeros as
// long as the signature may become, and "ByteRange", four integers of ten
// digits each.
//
// When the document has written the whole file (OnDocumentWritten) the byte
// range is patched in place: [0, start of Contents, end of Contents, rest],
// so the signed bytes are everything before the "<" of Contents and after
// its ">", up to the end of the file. No offset of the file changes.
//
// CPdfObjectDictionarySignatureMs (below) then signs those bytes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/contracts/security_interfaces.h"
#include "export/pdf_writer/pdf_object_dictionary.h"
#include "platform/com/com_ptr.h"

namespace kelo::pdf {

class CPdfObjectArray;
class CPdfObjectDate;
class CPdfObjectInteger;
class CPdfObjectStringHexadecimal;

// The largest signed 32-bit value: ten digits, room for any later offset.
inline constexpr LONG kByteRangePlaceholder = 2147483647;

class CPdfObjectDictionarySignature : public CPdfObjectDictionary {
 public:
  CPdfObjectDictionarySignature();

  bool SetFilter(std::string_view name) { return AddName("Filter", name); }
  bool SetSubFilter(std::string_view name) { return AddName("SubFilter", name); }
  // Text strings from ANSI text (PDFDocEncoding or UTF-16BE).
  bool SetName(std::string_view text);
  bool SetReason(std::string_view text);
  bool SetLocation(std::string_view text);
  bool SetContactInfo(std::string_view text);
  bool SetSigningTime(CPdfObjectDate* date);
  bool SetContents(CPdfObjectStringHexadecimal* contents);
  bool SetCertificates(CPdfObjectArray* certificates);
  bool SetRevision(LONG revision) { return AddInteger("R", revision); }
  // Appends the two integers to "ByteRange" (made on first use).
  bool AddByteRange(LONG offset, LONG length);
  // Appends the object to "Reference" (made on first use).
  bool AddReference(CPdfObject* object);

  // The Contents string, null before SetContents.
  CPdfObjectStringHexadecimal* GetContents() const { return contents_.Get(); }

  // Patches the byte range; false without Contents, without the four
  // integers of ByteRange, or when the sink refuses.
  bool OnDocumentWritten(CPdfDocument* document, CPdfSpout* spout) override;
  bool Clear() override;

  // Feeds the bytes [offset, offset + length) of the sink to the message in
  // blocks of 1024 bytes, so memory does not grow with the file. False
  // without a message, when the sink comes up short or the message refuses.
  static bool HashRangeMessage(CPdfSpout* spout, kelo::security::ISecurityMessage* message, ULONGLONG offset, ULONGLONG length);

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObjectStringHexadecimal> contents_;
  std::vector<kelo::corelib::CManagedObjectPtr<CPdfObjectInteger>> byte_range_;
};

// A signature made by the security session's message object: a detached
// CMS (PKCS #7) signature with a SHA-256 digest over the byte range,
// "Filter" "Adobe.PPKLite", "SubFilter" "adbe.pkcs7.detached".
//
// The constructor asks the session for its message object and the size of
// the signature to reserve (8192 bytes when it names none); IsReady tells
// whether it got them. After the file is written the signature is made from
// the bytes read back from the file and patched in. A signature that cannot
// be made, or that would not fit its placeholder, fails the document's
// write: a file is never left with a zero placeholder as if it were signed.
//
// The dictionary holds the session and the message (counted references)
// until it is cleared or destroyed with the document.
class CPdfObjectDictionarySignatureMs : public CPdfObjectDictionarySignature {
 public:
  CPdfObjectDictionarySignatureMs(kelo::security::ISecuritySession* session, CPdfObjectDate* signing_time);

  // True when a message object and the placeholders are in place.
  bool IsReady() const { return message_ != nullptr && GetContents() != nullptr; }
  // The bytes reserved for the signature.
  ULONG GetReservedSize() const { return reserved_size_; }

  bool OnDocumentWritten(CPdfDocument* document, CPdfSpout* spout) override;
  bool Clear() override;

 private:
  bool PrepareContents();
  // The signature in standard DER byte order; empty when it cannot be made.
  std::vector<BYTE> ComputeSignature(CPdfSpout* spout, ULONGLONG first_length, ULONGLONG second_start,
                                     ULONGLONG second_length);

  CComPtr<kelo::security::ISecuritySession> session_;
  CComPtr<kelo::security::ISecurityMessage> message_;
  ULONG reserved_size_ = 0;
};

}  // namespace kelo::pdf
