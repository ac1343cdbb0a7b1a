// The record of an acquired provider context: the provider with the names,
// type and flags it was acquired with. The record owns the provider. When
// it names a key container, that container is a temporary one: Close
// deletes it (acquired again with CRYPT_DELETEKEYSET and the recorded key
// set) before it lets the provider go. The destructor closes.
#pragma once

#include <string>

#include "platform/crypto/capi/crypt_provider.h"

namespace kelo::crypto {

class CCryptContext {
 public:
  CCryptContext() = default;
  // Around a provider acquired elsewhere; names empty, type and flags 0.
  explicit CCryptContext(ProviderPtr provider) : provider_(std::move(provider)) {}
  ~CCryptContext() { Close(); }
  CCryptContext(CCryptContext&& other) noexcept;
  CCryptContext& operator=(CCryptContext&& other) noexcept;
  CCryptContext(const CCryptContext&) = delete;
  CCryptContext& operator=(const CCryptContext&) = delete;

  void Close();

  const ProviderPtr& provider() const { return provider_; }
  void set_provider(ProviderPtr provider) { provider_ = std::move(provider); }
  const std::string& container() const { return container_; }
  void set_container(std::string container) { container_ = std::move(container); }
  const std::string& provider_name() const { return provider_name_; }
  void set_provider_name(std::string name) { provider_name_ = std::move(name); }
  DWORD provider_type() const { return provider_type_; }
  void set_provider_type(DWORD type) { provider_type_ = type; }
  DWORD flags() const { return flags_; }
  void set_flags(DWORD flags) { flags_ = flags; }

 private:
  ProviderPtr provider_;
  std::string container_;
  std::string provider_name_;
  DWORD provider_type_ = 0;
  DWORD flags_ = 0;
};

}  // namespace kelo::crypto
