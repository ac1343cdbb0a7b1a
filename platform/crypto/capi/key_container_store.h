// The library's own key store: the named key containers of this process,
// one set for the user and one for the machine. Keys live in memory only
// and nothing is written to disk: a container lasts until it is deleted or
// the process ends. (Keys that must outlive the process are exported as
// password-protected blobs by their owners.)
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/mutex.h"
#include "platform/base/hresult.h"
#include "platform/crypto/capi/key_container.h"

namespace kelo::crypto {

class KeyContainerStore {
 public:
  // The store of the process.
  static KeyContainerStore& Instance();

  // Opens a container; with `create` a new one, NTE_EXISTS when the name
  // is taken. NTE_BAD_KEYSET when an existing one is asked for and missing.
  HRESULT Open(std::string_view name, bool machine, bool create, std::shared_ptr<KeyContainer>* container);
  // NTE_BAD_KEYSET when there is no such container. Providers opened on it
  // keep their keys.
  HRESULT Delete(std::string_view name, bool machine);

 private:
  using Key = std::pair<bool, std::string>;

  kelo::Mutex mutex_;
  std::map<Key, std::shared_ptr<KeyContainer>> containers_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::crypto
