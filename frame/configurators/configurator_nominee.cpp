#include "frame/configurators/configurator_nominee.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/crypto/certificate/cipher_data.h"
#include "frame/configurators/transfer_files.h"

namespace kelo::configurators {

std::shared_ptr<CCipherData> CConfiguratorNominee::Decode(bool* sealed) const {
  if (sealed) *sealed = false;
  if (payload_.IsEmpty()) return nullptr;
  // Only read: the file may lie in a deposit that other workstations read
  // too, and is never sealed anew or otherwise written here.
  std::optional<std::vector<BYTE>> bytes = ReadFileNoFollow(payload_.GetString());
  if (!bytes) return nullptr;
  auto document = std::make_shared<CCipherData>();
  if (bytes->empty()) return document;
  document->SetData(std::make_shared<std::vector<BYTE>>(std::move(*bytes)), CCipherData::kKindUnknown);
  document->DetectKind();
  if (sealed) *sealed = document->kind() == CCipherData::kKindSealed;
  if (!document->SetKind(CCipherData::kKindPlain)) return nullptr;
  return document;
}

}  // namespace kelo::configurators
