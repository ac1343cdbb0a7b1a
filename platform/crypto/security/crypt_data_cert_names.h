// CCryptDataCertNames: the attributes of an X.500 name the system works
// with. Made from an encoded name, it keeps common name, locality,
// organisation, unit, country, state, street and e-mail (a key seen again
// adds ", " and its value); built, it encodes common name, locality,
// organisation, unit and country, each quoted, in that order. State,
// street and e-mail are read but never written.
#pragma once

#include <string>

#include "platform/crypto/security/crypt_object_blob.h"

namespace kelo::crypto::security {

class CCryptDataCertNames : public CCryptObjectBlob {
 public:
  CCryptDataCertNames() = default;
  explicit CCryptDataCertNames(std::span<const BYTE> encoded_name);

  const std::string& GetCommonName() const { return common_name_; }
  const std::string& GetLocality() const { return locality_; }
  const std::string& GetOrganization() const { return organization_; }
  const std::string& GetOrganizationalUnit() const { return unit_; }
  const std::string& GetCountry() const { return country_; }
  const std::string& GetState() const { return state_; }
  const std::string& GetStreet() const { return street_; }
  const std::string& GetEmail() const { return email_; }

  void SetCommonName(std::string value);
  void SetLocality(std::string value);
  void SetOrganization(std::string value);
  void SetOrganizationalUnit(std::string value);
  void SetCountry(std::string value);

 protected:
  void Build() override;

 private:
  void Set(std::string& field, std::string value);

  std::string common_name_, locality_, organization_, unit_, country_;
  std::string state_, street_, email_;
};

}  // namespace kelo::crypto::security
