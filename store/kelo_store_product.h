// CKeloStoreProduct: what this installation knows of its own release: its
// name (which names the installation package it takes, "<name>.msi") and the
// digests of the package that belongs to it, each a text of hexadecimal
// digits. The product data live in the user file's "KeloProduct" section,
// so the user engine hands them out with the rest of the installation's
// data; whoever receives the product state writes them there.
//
// An installation package is accepted only against a SHA-256 digest: the
// MD5 text is kept because the product state still carries it, never as a
// digest a package may match on its own.
#pragma once

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreProduct : public CKeloStore {
 public:
  enum Property : ULONG {
    INSTALLATION_NAME = 9,
    PACKAGE_MD5 = 10,
    PACKAGE_SHA256 = 11,
  };

  CKeloStoreProduct() = default;
  // Holds the node only when it is of the product class.
  explicit CKeloStoreProduct(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults() { return true; }

  // Each empty when unset.
  CString GetInstallationName() const { return GetPropertyText(INSTALLATION_NAME); }
  CString GetPackageDigestMd5() const { return GetPropertyText(PACKAGE_MD5); }
  CString GetPackageDigestSha256() const { return GetPropertyText(PACKAGE_SHA256); }

  // Create the property when the node lacks it; false without a node.
  bool SetInstallationName(LPCSTR text, bool notify) { return SetText(INSTALLATION_NAME, text, notify); }
  bool SetPackageDigestMd5(LPCSTR text, bool notify) { return SetText(PACKAGE_MD5, text, notify); }
  bool SetPackageDigestSha256(LPCSTR text, bool notify) { return SetText(PACKAGE_SHA256, text, notify); }

 private:
  bool SetText(ULONG id, LPCSTR text, bool notify);
};

}  // namespace kelo::store
