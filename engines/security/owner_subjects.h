// The subjects of the certificates the engine issues: for a company its
// name as common name (with the language's suffix, " - Certificat" in the
// built-in texts), organisation, city and country; for a user the full
// name as common name. Every value is quoted with the quotation marks
// inside it doubled, so that no name can add an attribute of its own.
#pragma once

#include <string>

#include "store/kelo_store_users.h"

namespace kelo::security {

// Empty when the company has no name.
std::string CompanySubject(const kelo::store::CKeloStoreCompany& company);
// Empty when the user has no name.
std::string UserSubject(const kelo::store::CKeloStoreUser& user);
// One attribute: name="value" with the quotation marks doubled.
std::string QuotedAttribute(std::string_view name, std::string_view value);

}  // namespace kelo::security
