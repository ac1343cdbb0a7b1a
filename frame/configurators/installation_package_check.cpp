#include "frame/configurators/installation_package_check.h"

#include <sys/stat.h>

#include <string>
#include <utility>

#include "platform/crypto/certificate/cipher_data.h"
#include "platform/crypto/capi/crypt_constants.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_codes.h"
#include "store/kelo_store_product.h"

namespace kelo::configurators {

using kelo::store::CKeloStoreProduct;
using kelo::corelib::CManagedObjectPtr;

namespace {

// The digest of an empty file is a digest like any other, and a folder
// reads as one; neither is a package, so neither may reach a comparison.
bool IsNonEmptyRegularFile(const CString& path) {
  struct stat status {};
  if (::stat(kelo::corelib::NativePath(path).c_str(), &status) != 0) return false;
  return S_ISREG(status.st_mode) && status.st_size > 0;
}

// Only a SHA-256 digest identifies a package: an MD5 match can be made.
bool MatchesProductData(const CString& path, const CKeloStoreProduct& product) {
  const CString expected = product.GetPackageDigestSha256();
  if (expected.IsEmpty() || path.IsEmpty() || !IsNonEmptyRegularFile(path)) return false;
  const std::string actual = kelo::crypto::CCipherData::HashFile(path.GetString(), kelo::crypto::CALG_SHA_256);
  return !actual.empty() && actual == expected.GetString();
}

}  // namespace

CInstallationPackageCheck::CInstallationPackageCheck(const kelo::app::CEngineServices& engines,
                                                     CManagedObjectPtr<CConfiguratorNotifier> notifier)
    : engines_(engines), notifier_(std::move(notifier)) {}

bool CInstallationPackageCheck::Verify(const CString& path) const {
  Log(kTextPackageCheckBegins);
  const CManagedObjectPtr<CKeloStoreProduct> product = kelo::app::CEngineUser(engines_).GetProductObject();
  bool accepted = false;
  if (product) {
    accepted = MatchesProductData(path, *product);
    if (!accepted) Log(kTextPackageRefused);
  }
  Log(kTextPackageCheckEnds);
  return accepted;
}

void CInstallationPackageCheck::Log(UINT text_id) const {
  if (notifier_) notifier_->Notify(kChannelLog, text_id, kNotifyAppend);
}

}  // namespace kelo::configurators
