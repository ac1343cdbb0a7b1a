// CCertificatesMap: the index of the built-in certificates, one per
// process, built on first use and read-only afterwards (safe from any
// thread). Identifiers are upper-case; a later certificate with the same
// identifier replaces an earlier one, and one that does not load is
// passed over.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/base/no_destructor.h"

namespace kelo::crypto::security {

class CCertificatesMap {
 public:
  static const CCertificatesMap& Instance();

  // The resource of an identifier (any case); 0 when it is not built in.
  int ResourceOf(std::string_view identifier) const;
  // The issuer identifier of a built-in certificate; empty when unknown.
  std::string IssuerOf(std::string_view identifier) const;

 private:
  friend class kelo::NoDestructor<CCertificatesMap>;
  CCertificatesMap();

  std::map<std::string, int> resources_;
  std::map<std::string, std::string> issuers_;
};

}  // namespace kelo::crypto::security
