// Configuration XML of the user file: IEngineUser2::Config applies the
// company's values and the company's certificate of an XML storage
// document ("KeloStorage" elements with "KeloProperty" and "KeloStream"
// children) to a user file.
//
// A run is all or nothing: the document is parsed and checked whole, and
// what it would change is gathered first; only a document that passes is
// applied. A document that is not UTF-8, declares another encoding, is too
// large, nests too deeply or holds an oversized value is refused with
// "Données invalides" and changes nothing. A certificate replaces the
// stored one only when it is the same certificate renewed: the same serial
// number and the same public key, so that the key in the strong room still
// belongs to it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/xml/xml_parser.h"
#include "platform/corelib/xml/xml_visitor.h"

namespace kelo::user {

// Bounds of what a configuration document may hold.
inline constexpr std::size_t kMaxConfigDocumentBytes = 16u << 20;
inline constexpr std::size_t kMaxConfigValueBytes = 32u << 10;
inline constexpr std::size_t kMaxCertificateHexDigits = 128u << 10;

// Begins at the first "<KeloStorage" and drops the device and device-list
// storages with everything inside them.
class CXmlParserConfig : public kelo::corelib::CXmlParserSp {
 public:
  bool GetStartMarker(CString& marker) override;
  bool AcceptElement(kelo::corelib::CXmlElementStack* stack) override;
};

// What a document asks of the company.
struct CompanyChange {
  ULONG id = 0;
  CString text;
  bool origin = false;  // the text is the property's origin form
};

struct UserConfigChanges {
  std::vector<CompanyChange> properties;
  std::optional<std::vector<BYTE>> certificate;  // the last one decoded
};

// Visits every element in document order and reads what it asks for: a
// "KeloProperty" of a company storage, a "KeloStream" named "Certificate".
// Other elements ask for nothing.
class CXmlVisitorUser : public kelo::corelib::CXmlVisitor {
 public:
  bool VisitElement(kelo::corelib::CXmlElement* element) override;
  // False when an element held more than the bounds allow.
  bool IsWithinBounds() const { return within_bounds_; }

 protected:
  virtual bool OnCompanyProperty(kelo::corelib::CXmlElement* element);
  virtual bool OnCertificate(kelo::corelib::CXmlElement* element);

  bool within_bounds_ = true;
};

// The visitor over a user-file target; without one every element fails.
class CXmlVisitorUserConfig : public CXmlVisitorUser {
 public:
  explicit CXmlVisitorUserConfig(const kelo::corelib::CKeloStorage& target);

  const UserConfigChanges& GetChanges() const { return changes_; }

 protected:
  bool OnCompanyProperty(kelo::corelib::CXmlElement* element) override;
  bool OnCertificate(kelo::corelib::CXmlElement* element) override;

 private:
  bool is_user_file_;
  UserConfigChanges changes_;
};

// One run of Config: the result text gathers the error texts met.
class CConfigurator {
 public:
  // Source: VT_BSTR or VT_ARRAY | VT_UI1. S_OK when the document was applied.
  HRESULT Run(const VARIANT& source, const kelo::corelib::CKeloStorage& target);
  const CString& GetResult() const { return result_; }

 private:
  void AddError(UINT id);
  // Applies what the visitor gathered; the target is a user file.
  void Apply(const UserConfigChanges& changes, const kelo::corelib::CKeloStorage& target);

  CString result_;
};

}  // namespace kelo::user
