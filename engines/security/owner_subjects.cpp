/*
 * Builds certificate subjects from the names in the store, as quoted attributes joined by commas.
 * Without a name the whole subject is empty, whereas a missing city or country only drops its own
 * attribute.
 */
#include "engines/security/owner_subjects.h"

#include "engines/security/security_ids.h"
#include "engines/security/security_texts.h"

namespace kelo::security {

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreUser;

namespace {

std::string Text(const CString& text) { return std::string(text.GetString(), text.GetLength()); }

void Append(std::string& subject, std::string_view name, const std::string& value) {
  // Returns before the comma is added, so a company without a city gives CN, O and C with no gap
  // between them.
  if (value.empty()) return;
  if (!subject.empty()) subject += ',';
  subject += QuotedAttribute(name, value);
}

}  // namespace

std::string QuotedAttribute(std::string_view name, std::string_view value) {
  std::string attribute(name);
  attribute += "=\"";
  // For O and the value Bau "Nord" the result is O="Bau ""Nord""".
  for (const char c : value) {
    if (c == '"') attribute += '"';
    attribute += c;
  }
  attribute += '"';
  return attribute;
}

std::string CompanySubject(const CKeloStoreCompany& company) {
  const std::string name = Text(company.GetName());
  if (name.empty()) return {};
  std::string subject;
  Append(subject, "CN", name + Text(SecurityText(IDS_CERTIFICATE_SUFFIX)));
  Append(subject, "O", name);
  Append(subject, "L", Text(company.GetCity()));
  Append(subject, "C", Text(company.GetCountry(true)));
  return subject;
}

std::string UserSubject(const CKeloStoreUser& user) {
  const std::string name = Text(user.GetFullName(false));
  return name.empty() ? std::string() : QuotedAttribute("CN", name);
}

}  // namespace kelo::security
