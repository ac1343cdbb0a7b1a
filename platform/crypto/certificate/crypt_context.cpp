/*
 * Moves and closes the record of a provider context so that a temporary container has one record
 * answering for it, which deletes it once.
 */
#include "platform/crypto/certificate/crypt_context.h"

namespace kelo::crypto {

CCryptContext::CCryptContext(CCryptContext&& other) noexcept
    : provider_(std::move(other.provider_)),
      container_(std::move(other.container_)),
      provider_name_(std::move(other.provider_name_)),
      provider_type_(other.provider_type_),
      flags_(other.flags_) {
  // A moved-from string may keep its text; a name left here would make the source's Close delete
  // the container the new owner uses.
  other.container_.clear();
}

CCryptContext& CCryptContext::operator=(CCryptContext&& other) noexcept {
  if (this != &other) {
    // Deletes the container held so far while its name is still known.
    Close();
    provider_ = std::move(other.provider_);
    container_ = std::move(other.container_);
    provider_name_ = std::move(other.provider_name_);
    provider_type_ = other.provider_type_;
    flags_ = other.flags_;
    other.container_.clear();
  }
  return *this;
}

void CCryptContext::Close() {
  if (!container_.empty()) {
    // Of the recorded flags only the key set (user or machine) matters for
    // finding the container again.
    ProviderPtr none;
    CryptProvider::Acquire(container_, provider_name_, provider_type_,
                           (flags_ & CRYPT_MACHINE_KEYSET) | CRYPT_DELETEKEYSET, &none);
    container_.clear();
  }
  provider_.reset();
}

}  // namespace kelo::crypto
