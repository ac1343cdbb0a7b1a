#include "engines/user/user_configurator.h"

#include <cctype>
#include <string>
#include <string_view>

#include "platform/crypto/certificate/certificate.h"
#include "platform/oleaut/bstr.h"
#include "platform/text/code_page.h"
#include "platform/corelib/variants/converter_hexadecimal.h"
#include "platform/corelib/variants/data_object.h"
#include "platform/corelib/xml/xml_element.h"
#include "platform/corelib/xml/xml_source.h"
#include "engines/user/user_ids.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

using kelo::corelib::CXmlElement;
using kelo::corelib::CXmlElementStack;
using kelo::corelib::CXmlSource;
using kelo::corelib::CXmlSourceSafeArray;
using kelo::corelib::CXmlSourceString;
using kelo::corelib::CConverterHexadecimal;
using kelo::corelib::CDataObjectMemoryGeneric;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreStream;
using kelo::store::CKeloStoreStrongRoom;
namespace {

constexpr char kStartMarker[] = "<KeloStorage";
constexpr char kStorageElement[] = "KeloStorage";
constexpr char kPropertyElement[] = "KeloProperty";
constexpr char kStreamElement[] = "KeloStream";
constexpr char kCertificateStream[] = "Certificate";
// Sections of other engines that a configuration document may carry.
constexpr LPCSTR kDroppedClasses[] = {"{13A66127-23AF-4680-867E-3C06B57F0887}",
                                      "{677A97DA-AF03-4EAB-A596-CB4618F157EE}"};

bool NameIs(const CXmlElement* element, LPCSTR name) { return element != nullptr && element->GetName() == name; }

// The bytes of the document; false for a source of another type.
bool DocumentOf(const VARIANT& source, std::string& document) {
  if (source.vt == VT_BSTR) {
    // A text goes to the parser as UTF-8, whatever the ANSI code page.
    document = kelo::text::Utf16ToUtf8(std::u16string_view(source.bstrVal, SysStringLen(source.bstrVal)));
    return true;
  }
  if (source.vt == (VT_ARRAY | VT_UI1)) {
    CXmlSourceSafeArray bytes(source);
    CString read;
    bytes.Read(read, -1);
    document = read.str();
    return true;
  }
  return false;
}

// Whatever stands before the document may only declare UTF-8: the parser
// starts at the document and would not see another encoding.
bool DeclaresOtherEncoding(std::string_view prolog) {
  std::string lower(prolog);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t at = lower.find("encoding");
  if (at == std::string::npos) return false;
  const size_t quote = lower.find_first_of("\"'", at);
  if (quote == std::string::npos) return true;
  const size_t end = lower.find(lower[quote], quote + 1);
  if (end == std::string::npos) return true;
  const std::string name = lower.substr(quote + 1, end - quote - 1);
  return name != "utf-8" && name != "utf8";
}

// A decimal property id; nullopt for anything else.
std::optional<ULONG> IdOf(const CString& text) {
  if (text.IsEmpty() || text.GetLength() > 10) return std::nullopt;
  unsigned long long value = 0;
  for (char c : text.str()) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<ULONG>(value);
}

// Two hexadecimal digits a byte, blanks around the digits allowed; nullopt
// for an empty or undecodable text.
std::optional<std::vector<BYTE>> HexBytesOf(CString text) {
  text.Trim();
  if (text.IsEmpty() || text.GetLength() % 2 != 0) return std::nullopt;
  auto source = MakeManaged<CDataObjectMemoryGeneric>();
  auto target = MakeManaged<CDataObjectMemoryGeneric>();
  if (!source->SetData(text.GetString(), text.GetLength())) return std::nullopt;
  CConverterHexadecimal converter;
  if (!converter.Convert(source, target, CConverterHexadecimal::kHexToBytes)) return std::nullopt;
  const BYTE* bytes = target->GetPointer();
  if (bytes == nullptr) return std::nullopt;
  return std::vector<BYTE>(bytes, bytes + target->GetLength());
}

std::optional<std::vector<BYTE>> StreamBytes(CKeloStoreStream& stream) {
  std::vector<BYTE> bytes;
  ULONG size = 0;
  if (!stream.ReadAll(bytes, size)) return std::nullopt;
  return bytes;
}

// The same certificate renewed: same serial number and same public key.
bool IsSameCertificate(std::span<const BYTE> stored, std::span<const BYTE> offered) {
  kelo::crypto::CCertificate held;
  kelo::crypto::CCertificate renewed;
  if (!held.CreateFromEncoded(stored) || !renewed.CreateFromEncoded(offered)) return false;
  return held.GetProperty(0) == renewed.GetProperty(0) &&
         held.GetCertContext()->info().public_key_info == renewed.GetCertContext()->info().public_key_info;
}

}  // namespace

// --- parser -------------------------------------------------------------------

bool CXmlParserConfig::GetStartMarker(CString& marker) {
  marker = kStartMarker;
  return true;
}

bool CXmlParserConfig::AcceptElement(CXmlElementStack* stack) {
  CXmlElement* element = stack != nullptr ? stack->Top() : nullptr;
  if (!NameIs(element, kStorageElement)) return true;
  const CString classText = element->GetAttribute("Class");
  for (LPCSTR dropped : kDroppedClasses)
    if (classText == dropped) return false;
  return true;
}

// --- visitors -----------------------------------------------------------------

bool CXmlVisitorUser::VisitElement(CXmlElement* element) {
  if (NameIs(element, kStreamElement)) {
    return element->GetAttribute("Name") == kCertificateStream ? OnCertificate(element) : true;
  }
  if (NameIs(element, kPropertyElement)) {
    const CXmlElement* parent = element->GetParent();
    if (NameIs(parent, kStorageElement) && parent->GetAttribute("Class") == CKeloStoreCompany::GetClassId())
      return OnCompanyProperty(element);
  }
  return true;
}

bool CXmlVisitorUser::OnCompanyProperty(CXmlElement*) { return true; }
bool CXmlVisitorUser::OnCertificate(CXmlElement*) { return true; }

CXmlVisitorUserConfig::CXmlVisitorUserConfig(const CKeloStorage& target)
    : is_user_file_(CKeloStoreFileUsers::IsKindOf(target)) {}

bool CXmlVisitorUserConfig::OnCompanyProperty(CXmlElement* element) {
  if (!is_user_file_) return false;
  const CString origin = element->GetAttribute("Origin");
  const CString value = element->GetAttribute("Value");
  if (static_cast<size_t>(origin.GetLength()) > kMaxConfigValueBytes ||
      static_cast<size_t>(value.GetLength()) > kMaxConfigValueBytes) {
    within_bounds_ = false;
    return false;
  }
  const std::optional<ULONG> id = IdOf(element->GetAttribute("Id"));
  if (!id) return true;
  if (!origin.IsEmpty()) {
    changes_.properties.push_back({*id, origin, true});
  } else if (*id != CKeloStoreCompany::COUNTRY && !value.IsEmpty()) {
    changes_.properties.push_back({*id, value, false});
  }
  return true;
}

bool CXmlVisitorUserConfig::OnCertificate(CXmlElement* element) {
  if (!is_user_file_) return false;
  const CString text = element->GetValue();
  if (static_cast<size_t>(text.GetLength()) > kMaxCertificateHexDigits) {
    within_bounds_ = false;
    return false;
  }
  if (std::optional<std::vector<BYTE>> bytes = HexBytesOf(text)) changes_.certificate = std::move(bytes);
  return true;
}

// --- the run ------------------------------------------------------------------

void CConfigurator::AddError(UINT id) {
  CString text;
  text.LoadString(id);
  result_ += text;
}

HRESULT CConfigurator::Run(const VARIANT& source, const CKeloStorage& target) {
  std::string document;
  if (!DocumentOf(source, document)) return E_FAIL;
  const size_t start = document.find(kStartMarker);
  if (document.size() > kMaxConfigDocumentBytes || start == std::string::npos ||
      DeclaresOtherEncoding(std::string_view(document).substr(0, start))) {
    AddError(IDS_ERROR_INVALID_DATA);
    return E_FAIL;
  }
  CManagedObjectPtr<CXmlParserConfig> parser = MakeManaged<CXmlParserConfig>();
  CManagedObjectPtr<CXmlSource> text = MakeManaged<CXmlSourceString>(CString(std::string_view(document)));
  if (!parser->Parse(text)) {
    AddError(IDS_ERROR_INVALID_DATA);
    return E_FAIL;
  }
  if (parser->GetRoot() == nullptr) {
    AddError(IDS_ERROR_NO_DATA);
    return E_FAIL;
  }
  CManagedObjectPtr<CXmlVisitorUserConfig> visitor = MakeManaged<CXmlVisitorUserConfig>(target);
  if (!visitor) {
    AddError(IDS_ERROR_UNKNOWN);
    return E_FAIL;
  }
  const bool visited = parser->GetRoot()->Accept(visitor);
  if (!visitor->IsWithinBounds()) {
    AddError(IDS_ERROR_INVALID_DATA);
    return E_FAIL;
  }
  if (!visited) {
    AddError(IDS_ERROR_CONFIGURATION);
    return E_FAIL;
  }
  Apply(visitor->GetChanges(), target);
  return S_OK;
}

void CConfigurator::Apply(const UserConfigChanges& changes, const CKeloStorage& target) {
  CKeloStoreFileUsers file(target);
  CManagedObjectPtr<CKeloStoreCompany> company = file.GetCompany(false, false);
  if (!company) return;
  // What cannot be applied (a missing property, a text the property does
  // not take) is passed over, as the document's other values are not.
  for (const CompanyChange& change : changes.properties) {
    CKeloProperty property = company->GetProperty(change.id);
    if (property.IsValid()) property.Parse(change.text, true);
  }
  if (!changes.certificate) return;
  CManagedObjectPtr<CKeloStoreStrongRoom> strongRoom = company->GetStrongRoom(false, false);
  CManagedObjectPtr<CKeloStoreCertificate> section = strongRoom ? strongRoom->GetCertificate(false, false) : nullptr;
  CManagedObjectPtr<CKeloStoreStream> stream = section ? section->GetStream(false, false) : nullptr;
  const std::optional<std::vector<BYTE>> stored = stream ? StreamBytes(*stream) : std::nullopt;
  if (!stored || !IsSameCertificate(*stored, *changes.certificate)) return;
  stream->Clear();
  if (stream->Write(changes.certificate->data(), static_cast<ULONG>(changes.certificate->size()))) return;
  // A write that fails must not leave the company without its certificate.
  stream->Clear();
  stream->Write(stored->data(), static_cast<ULONG>(stored->size()));
}

}  // namespace kelo::user
