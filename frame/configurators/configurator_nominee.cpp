#include "frame/configurators/configurator_nominee.h"

#include "platform/crypto/certificate/cipher_data.h"

namespace kelo::configurators {

std::shared_ptr<CCipherData> CConfiguratorNominee::Decode() const {
  if (payload_.IsEmpty()) return nullptr;
  return CCipherData::LoadFromFile(payload_.GetString(), true);
}

}  // namespace kelo::configurators
