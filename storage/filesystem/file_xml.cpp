#include "storage/filesystem/file_xml.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string_view>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/xml/kelo_xml_helpers.h"
#include "platform/corelib/system/path_name.h"
#include "platform/corelib/text/string_helpers.h"
#include "platform/crypto/hash.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "storage/filesystem/xml_names.h"
#include "platform/contracts/storage_ids.h"
#include "platform/text/code_page.h"

namespace kelo::filesystem {

using kelo::corelib::CKeloXmlHelpers;
using kelo::corelib::CStringHelpers;
using kelo::storage::IKeloPropertyEnumerator;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CPathName;
using kelo::storage::spfGdpr;

namespace {

using namespace kelo::filesystem::xml;

// Value texts are written in English whatever the user's locale.
constexpr LCID kValueTextLocale = 9;
// A stream element whose text is not hexadecimal.
constexpr int kErrorStreamContent = 20;

CString Escaped(const CString& ansi) { return CStringHelpers::EscapeXml(ansi); }

CString Ansi(BSTR text) {
  if (!text) return CString();
  return CString(kelo::text::FromUtf16(std::u16string_view(text, SysStringLen(text))).c_str());
}

std::u16string Wide(const std::string& utf8) { return kelo::text::Utf8ToUtf16(utf8); }

CString Masked(const CString& text) { return CString(std::string(text.GetLength(), '*').c_str()); }

std::string Hex8(ULONG value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%.08lx", static_cast<unsigned long>(value));
  return text;
}

void PutAttribute(CXmlSink& sink, const char* name, std::string_view escapedValue) {
  sink.Put(" ");
  sink.Put(name);
  sink.Put("=\"");
  sink.Put(escapedValue);
  sink.Put("\"");
}

// Every name an enumerator hands out, in its order.
template <class Enumerator>
std::vector<std::u16string> Names(const CComPtr<Enumerator>& enumerator) {
  std::vector<std::u16string> names;
  if (!enumerator) return names;
  BSTR name = nullptr;
  for (HRESULT hr = enumerator->GetFirst(&name); hr == S_OK; hr = enumerator->GetNext(&name)) {
    if (name) names.emplace_back(name, SysStringLen(name));
    SysFreeString(name);
    name = nullptr;
  }
  return names;
}

std::vector<ULONG> Ids(const CComPtr<IKeloPropertyEnumerator>& enumerator) {
  std::vector<ULONG> ids;
  if (!enumerator) return ids;
  ULONG id = 0;
  for (HRESULT hr = enumerator->GetFirst(&id); hr == S_OK; hr = enumerator->GetNext(&id)) ids.push_back(id);
  return ids;
}

CString ElementText(SAFEARRAY* array, LONG* index) {
  CComVariant item;
  if (FAILED(SafeArrayGetElement(array, index, &item))) return CString();
  return CFileXml::VariantToText(item);
}

// Texts of a one-dimensional string array (empty ones left out), or
// "number|text" items of a two-column table; empty for any other form.
CString ChoiceList(const CComVariant& choices) {
  CString list;
  if (!(choices.vt & VT_ARRAY) || !choices.parray) return list;
  SAFEARRAY* array = choices.parray;
  auto join = [&](const CString& item) {
    if (!list.IsEmpty()) list += "&#xa;";
    list += Escaped(item);
  };
  LONG low = 0, high = -1;
  if (choices.vt == (VT_ARRAY | VT_BSTR) && SafeArrayGetDim(array) == 1) {
    SafeArrayGetLBound(array, 1, &low);
    SafeArrayGetUBound(array, 1, &high);
    for (LONG i = low; i <= high; ++i) {
      BSTR text = nullptr;
      if (FAILED(SafeArrayGetElement(array, &i, &text))) continue;
      CString item = Ansi(text);
      SysFreeString(text);
      if (!item.IsEmpty()) join(item);
    }
    return list;
  }
  LONG columnLow = 0, columnHigh = -1;
  if (choices.vt == (VT_ARRAY | VT_VARIANT) && SafeArrayGetDim(array) == 2 &&
      SUCCEEDED(SafeArrayGetLBound(array, 2, &columnLow)) && SUCCEEDED(SafeArrayGetUBound(array, 2, &columnHigh)) &&
      columnHigh - columnLow + 1 == 2) {
    SafeArrayGetLBound(array, 1, &low);
    SafeArrayGetUBound(array, 1, &high);
    for (LONG row = low; row <= high; ++row) {
      LONG number[2] = {row, columnLow + 1};
      LONG text[2] = {row, columnLow};
      CString item = ElementText(array, number);
      item += "|";
      item += ElementText(array, text);
      if (!list.IsEmpty()) list += "&#xa;";
      list += Escaped(item);
    }
  }
  return list;
}

class CDigestSink final : public CXmlSink {
 public:
  CDigestSink() : hash_(kelo::crypto::Algorithm::kSha256) {}
  bool Put(std::string_view text) override { return hash_.Update(text); }
  std::vector<BYTE> Final() { return hash_.Final(); }

 private:
  kelo::crypto::Hash hash_;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::u16string SetText(kelo::storage::Attribute attribute) {
  return kelo::com::GuidToString16(kelo::storage::AttributeFmtid(attribute));
}

}  // namespace

CFileXml::CFileXml(std::unique_ptr<CXmlFileObject> file) : file_(std::move(file)) {}

CFileXml::~CFileXml() = default;

HRESULT CFileXml::Open(LPCSTR path) {
  if (!file_) return E_FAIL;
  if (!path) return E_INVALIDARG;
  return file_->Open(kelo::corelib::NativePath(path), read_only_);
}

HRESULT CFileXml::IsStorageDocument() {
  if (!file_ || !file_->Rewind()) return E_FAIL;
  char block[kBlockSize];
  std::size_t filled = 0;
  while (filled < kBlockSize) {
    std::size_t read = 0;
    if (!file_->Read(block + filled, kBlockSize - filled, read)) return E_FAIL;
    if (read == 0) break;
    filled += read;
  }
  std::string_view head(block, filled);
  head = head.substr(0, head.find('\0'));
  return head.find(kStorageStartTag) != std::string_view::npos ? S_OK : E_FAIL;
}

// Writing.

CString CFileXml::VariantToText(VARIANT& value) {
  if (value.vt == VT_BSTR) return Ansi(value.bstrVal);
  if (FAILED(VariantChangeTypeEx(&value, &value, kValueTextLocale, 0, VT_R8)) ||
      FAILED(VariantChangeTypeEx(&value, &value, kValueTextLocale, 0, VT_BSTR)) || value.vt != VT_BSTR)
    return CString();
  return Ansi(value.bstrVal);
}

void CFileXml::LineEnd(CXmlSink& sink) const {
  if (flags_ & fsxfLf) sink.Put("\n");
}

bool CFileXml::Save(const CKeloStorage& root) {
  if (!file_ || read_only_) return false;
  return file_->Replace([&](CXmlSink& sink) {
    WriteDocument(root, sink);
    return true;
  });
}

std::vector<BYTE> CFileXml::Digest(const CKeloStorage& root) const {
  CDigestSink sink;
  WriteDocument(root, sink);
  return sink.Final();
}

void CFileXml::WriteDocument(const CKeloStorage& root, CXmlSink& sink) const {
  if (flags_ & fsxfXmlDeclaration) sink.Put(kDeclaration);
  if (flags_ & fsxfNoRoot) {
    WriteChildren(root, sink);
  } else {
    // The root keeps the name the document gave it: the tree in hand lives
    // in a temporary file whose own name means nothing to the document.
    Write(root, name_, sink);
  }
}

void CFileXml::Write(const CKeloStorage& storage, CXmlSink& sink) const { Write(storage, storage.GetName(), sink); }

void CFileXml::Write(const CKeloStorage& storage, const CString& name, CXmlSink& sink) const {
  if (!storage.IsValid()) return;
  sink.Put("<");
  sink.Put(kStorageElement);
  PutAttribute(sink, kClassAttribute, Escaped(storage.GetClass()).GetString());
  PutAttribute(sink, kNameAttribute, Escaped(name).GetString());
  sink.Put(">");
  LineEnd(sink);
  if (!(flags_ & fsxfNoProperties)) WriteProperties(storage, sink);
  if (!(flags_ & fsxfNoStreams)) WriteStreams(storage, sink);
  if (!(flags_ & fsxfNoStorages)) WriteChildren(storage, sink);
  sink.Put("</");
  sink.Put(kStorageElement);
  sink.Put(">");
  LineEnd(sink);
}

void CFileXml::WriteProperties(const CKeloStorage& storage, CXmlSink& sink) const {
  using kelo::storage::Attribute;
  static const std::u16string kNameSet = SetText(Attribute::kName);
  static const std::u16string kValueSet = SetText(Attribute::kValue);
  std::set<ULONG> written;
  for (const std::u16string* set : {&kNameSet, &kValueSet}) {
    for (ULONG id : Ids(storage.GetPropertyEnumerator(set->c_str()))) {
      if (!written.insert(id).second) continue;
      CKeloProperty property = storage.GetProperty(id, sofNoCreate);
      if (property.IsValid()) WriteProperty(property, sink);
    }
  }
}

void CFileXml::WriteProperty(const CKeloProperty& property, CXmlSink& sink) const {
  ULONG flags = property.HasFlags() ? property.GetFlags() : 0;
  const bool masked = (flags_ & fsxfGdpr) && (flags & spfGdpr);
  const bool hasValue = property.HasValue();

  sink.Put("<");
  sink.Put(kPropertyElement);
  PutAttribute(sink, kIdAttribute, std::to_string(property.GetId()));
  if (property.HasName()) PutAttribute(sink, kNameAttribute, Escaped(property.GetName()).GetString());
  CString shown;
  if (hasValue) {
    shown = property.Build();
    if (masked) shown = Masked(shown);
    PutAttribute(sink, kValueAttribute, Escaped(shown).GetString());
  }
  if (property.HasDefault()) {
    CComVariant value = property.GetDefault();
    CString text = VariantToText(value);
    if (!text.IsEmpty()) PutAttribute(sink, kDefaultAttribute, Escaped(text).GetString());
  }
  if (property.HasFormat()) PutAttribute(sink, kFormatAttribute, Escaped(property.GetFormat()).GetString());
  if (property.HasMask()) PutAttribute(sink, kMaskAttribute, Escaped(property.GetMask()).GetString());
  struct Number {
    const char* name;
    bool (CKeloProperty::*has)() const;
    ULONG (CKeloProperty::*get)() const;
  };
  static constexpr Number kNumbers[] = {
      {kFlagsAttribute, &CKeloProperty::HasFlags, &CKeloProperty::GetFlags},
      {kDisplayAttribute, &CKeloProperty::HasDisplay, &CKeloProperty::GetDisplay},
      {kControlAttribute, &CKeloProperty::HasControl, &CKeloProperty::GetControl},
      {kTypeAttribute, &CKeloProperty::HasType, &CKeloProperty::GetType},
      {kUiAttribute, &CKeloProperty::HasUi, &CKeloProperty::GetUi},
      {kEditAttribute, &CKeloProperty::HasEdit, &CKeloProperty::GetEdit},
  };
  for (const Number& number : kNumbers)
    if ((property.*number.has)()) PutAttribute(sink, number.name, Hex8((property.*number.get)()));
  if (hasValue) {
    CComVariant value = property.GetValue();
    CString origin = VariantToText(value);
    if (masked) origin = Masked(origin);
    if (!origin.IsEmpty() && origin != shown) PutAttribute(sink, kOriginAttribute, Escaped(origin).GetString());
  }
  CComVariant from, to;
  if (property.HasRange() && property.GetRange(from, to)) {
    CString range = Escaped(VariantToText(from));
    range += "\n";
    range += Escaped(VariantToText(to));
    PutAttribute(sink, kRangeAttribute, range.GetString());
  }
  if (property.HasChoices()) PutAttribute(sink, kChoicesAttribute, ChoiceList(property.GetChoices()).GetString());
  sink.Put("/>");
  LineEnd(sink);
}

void CFileXml::WriteStreams(const CKeloStorage& storage, CXmlSink& sink) const {
  for (const std::u16string& name : Names(storage.GetStreamEnumerator())) {
    CKeloStream stream = storage.GetStream(name.c_str());
    if (!stream.IsValid()) continue;
    sink.Put("<");
    sink.Put(kStreamElement);
    PutAttribute(sink, kNameAttribute, Escaped(stream.GetName()).GetString());
    PutAttribute(sink, kSizeAttribute, std::to_string(stream.GetSize()));
    sink.Put(">");
    LineEnd(sink);
    static constexpr char kDigits[] = "0123456789abcdef";
    BYTE block[kBlockSize];
    char hex[2 * kBlockSize];
    std::optional<ULONG> start = 0;
    ULONG read = 0;
    while (stream.Read(block, kBlockSize, start, &read) && read > 0) {
      start.reset();
      for (ULONG i = 0; i < read; ++i) {
        hex[2 * i] = kDigits[block[i] >> 4];
        hex[2 * i + 1] = kDigits[block[i] & 0x0F];
      }
      sink.Put(std::string_view(hex, 2 * read));
    }
    sink.Put("</");
    sink.Put(kStreamElement);
    sink.Put(">");
    LineEnd(sink);
  }
}

void CFileXml::WriteChildren(const CKeloStorage& storage, CXmlSink& sink) const {
  for (const std::u16string& name : Names(storage.GetStorageEnumerator()))
    Write(storage.GetStorage(name.c_str()), sink);
}

// Reading.

CKeloStorage CFileXml::Load() {
  CloseStream();
  name_.Empty();
  storages_.clear();
  lossy_ = false;
  depth_ = 0;
  if (!file_) return CKeloStorage();

  CPathName temporary(CPathName::kTempFile);
  const CString path = temporary.GetFullPath();
  if (path.IsEmpty() || !CFileHelpers::CreateFolderPath(path, true) ||
      !CFileHelpers::FolderExists(temporary.GetFolder()))
    return CKeloStorage();
  CKeloStorage root = CKeloStorage::CreateFile(path.GetString(), fsafTemporary);
  if (!root.IsValid()) return CKeloStorage();
  storages_.push_back(root);

  const bool parsed = ParseFile();
  CloseStream();
  storages_.clear();
  return parsed ? root : CKeloStorage();
}

bool CFileXml::ParseFile() {
  if (!file_->Rewind()) return false;
  last_error_ = 0;
  if (!Begin()) return false;
  // Everything before the first storage element is passed over; the tail
  // of each block is kept until then, so a start tag split between blocks
  // is still found.
  const std::string_view startTag(kStorageStartTag);
  std::string pending;
  bool started = false;
  char block[kBlockSize];
  for (;;) {
    std::size_t read = 0;
    if (!file_->Read(block, kBlockSize, read)) return false;
    if (read == 0) break;
    std::string_view text(block, read);
    if (!started) {
      pending.append(text);
      std::size_t at = pending.find(startTag);
      if (at == std::string::npos) {
        if (pending.size() > startTag.size()) pending.erase(0, pending.size() - startTag.size());
        continue;
      }
      started = true;
      if (!Parse(std::string_view(pending).substr(at))) return false;
      continue;
    }
    if (!Parse(text)) return false;
  }
  // A text without any storage element is an empty tree.
  if (!started) return true;
  return Finish() && last_error_ == 0;
}

const CKeloStorage* CFileXml::Innermost() const {
  if (storages_.empty() || !storages_.back().IsValid()) return nullptr;
  return &storages_.back();
}

bool CFileXml::OnTagOpen(const std::string& name, const Attributes& attributes) {
  ++depth_;
  if (name == kStorageElement) {
    OpenStorageElement(attributes);
  } else if (name == kStreamElement) {
    OpenStreamElement(attributes);
  } else if (name == kPropertyElement) {
    OpenPropertyElement(attributes);
  }
  return true;
}

void CFileXml::OpenStorageElement(const Attributes& attributes) {
  std::string className, name;
  CKeloXmlHelpers::GetAttribute(kClassAttribute, attributes, className);
  CKeloXmlHelpers::GetAttribute(kNameAttribute, attributes, name);
  if (depth_ == 1 && Innermost()) {
    Innermost()->SetClass(Wide(className).c_str());
    name_ = CString(kelo::text::Utf8ToAnsi(name).c_str());
    return;
  }
  CKeloStorage child;
  if (const CKeloStorage* parent = Innermost()) {
    child = parent->CreateStorage(Wide(name).c_str(), sofNone);
    if (child.IsValid()) {
      child.SetClass(Wide(className).c_str());
    } else {
      lossy_ = true;
    }
  }
  // An entry even for a storage that could not be made, so that its end tag
  // closes it and not its parent.
  storages_.push_back(child);
}

void CFileXml::OpenStreamElement(const Attributes& attributes) {
  CloseStream();
  const CKeloStorage* storage = Innermost();
  if (!storage) return;
  std::string name;
  CKeloXmlHelpers::GetAttribute(kNameAttribute, attributes, name);
  stream_ = storage->CreateStream(Wide(name).c_str(), sofNone);
  if (stream_.IsValid()) {
    stream_.SetSize(0);
  } else {
    lossy_ = true;
  }
}

void CFileXml::OpenPropertyElement(const Attributes& attributes) {
  const CKeloStorage* storage = Innermost();
  if (!storage) return;
  CKeloProperty property = CKeloXmlHelpers::ReadProperty(*storage, attributes, false);
  std::string id;
  if (!property.IsValid() && CKeloXmlHelpers::GetAttribute(kIdAttribute, attributes, id)) lossy_ = true;
}

bool CFileXml::OnText(const std::string& text) {
  if (!stream_.IsValid()) return true;
  // White space between the digits (line ends of a laid-out document) is
  // not content; a digit pair may be split between two texts.
  for (char c : text) {
    if (IsBlank(c)) continue;
    int digit = HexDigit(c);
    if (digit < 0) {
      RaiseError(kErrorStreamContent, "Stream content is not hexadecimal");
      return false;
    }
    if (pending_nibble_ < 0) {
      pending_nibble_ = digit;
      continue;
    }
    stream_bytes_.push_back(static_cast<char>((pending_nibble_ << 4) | digit));
    pending_nibble_ = -1;
    if (stream_bytes_.size() >= kBlockSize && !FlushStream()) return false;
  }
  return true;
}

bool CFileXml::FlushStream() {
  if (stream_bytes_.empty()) return true;
  bool ok = stream_.Write(stream_bytes_.data(), static_cast<ULONG>(stream_bytes_.size()));
  stream_bytes_.clear();
  if (!ok) lossy_ = true;
  return true;
}

void CFileXml::CloseStream() {
  if (stream_.IsValid()) {
    // A last lone digit is the high half of its byte.
    if (pending_nibble_ >= 0) stream_bytes_.push_back(static_cast<char>(pending_nibble_ << 4));
    FlushStream();
  }
  pending_nibble_ = -1;
  stream_bytes_.clear();
  stream_ = CKeloStream();
}

bool CFileXml::OnTagClose(const std::string& name) {
  --depth_;
  if (name == kStorageElement) {
    if (!storages_.empty()) storages_.pop_back();
  } else if (name == kStreamElement) {
    CloseStream();
  }
  return true;
}

void CFileXml::OnError(int code, int, int, size_t, const std::string&) { last_error_ = code; }

}  // namespace kelo::filesystem
