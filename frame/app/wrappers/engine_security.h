// CEngineSecurity: the frame's wrapper of the security engine's
// certificates of the company and the users. Certificates are made,
// renewed and validated under the company of the user file.
//
// A certificate counts as usable in the states 1 (valid), 3, 4, 6, 7 and
// 8; the others are not. The engine's contract makes certificates only
// under a parent storage (the company), so one is never issued under
// another named certificate here.
#pragma once

#include <span>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/security_interfaces.h"
#include "frame/app/wrappers/engine_attach.h"

namespace kelo::app {

class CEngineSecurity {
 public:
  static constexpr ULONG kStateValid = 1;
  static bool IsUsable(ULONG state);

  // The engine is asked of `engines` at the first operation; they must
  // outlive the wrapper.
  explicit CEngineSecurity(const CEngineServices& engines) : engines_(&engines) {}
  // The application's engines, for the callers that are not handed them
  // yet.
  CEngineSecurity() : engines_(ApplicationEngines()) {}
  virtual ~CEngineSecurity() = default;
  CEngineSecurity(const CEngineSecurity&) = delete;
  CEngineSecurity& operator=(const CEngineSecurity&) = delete;

  bool IsAttached() const { return static_cast<bool>(engine_); }

  // True for a valid certificate; the state (0 when none came) in *state.
  bool Validate(const kelo::corelib::CKeloStorage& storage, ULONG* state);
  bool ValidateUnderCompany(const kelo::corelib::CKeloStorage& storage, ULONG* state);
  bool ValidateCompany();
  // Makes the certificate under the company and validates it; the
  // engine's reason in `message` when it refused.
  bool CreateCertificate(const kelo::corelib::CKeloStorage& storage, CString& message);
  // Takes the company's certificate from a site's PFX file (the site's
  // authority, under which the company's certificate is then made, or the
  // company's own certificate with its key); the engine asks for the
  // file's and the company's passwords. Validated afterwards; the engine's
  // reason in `message` when it refused.
  bool ImportCertificate(const kelo::corelib::CKeloStorage& company, std::span<const BYTE> pfx, CString& message);
  bool RenewCertificate(const VARIANT& parent, const kelo::corelib::CKeloStorage& storage);
  bool RenewCertificateUnderCompany(const kelo::corelib::CKeloStorage& storage);
  // Every user's certificate of the user list, in list order.
  bool RenewUserCertificates();
  void DisplayCertificate(const kelo::corelib::CKeloStorage& storage, LONG owner_window);
  // Shows the certificate in the viewer owned by `owner_window`, with the
  // chain up to the company of the user file, which rates a user's
  // certificate; without the engine's third interface, against the
  // company above it in its own file. False when nothing was shown.
  bool DisplayCertificateUnderCompany(const kelo::corelib::CKeloStorage& storage, LONG owner_window);
  // The engine asks for the old and the new password itself.
  bool ChangeCertificatePassword(const kelo::corelib::CKeloStorage& storage);
  // The same with the engine's reason in `message` when it refused.
  bool ChangeCertificatePassword(const kelo::corelib::CKeloStorage& storage, CString& message);
  // The data of the owner's (a company's or a user's) certificate written
  // into `target` as its "ShelfCertificate" child, for the printed sheets;
  // false without the engine's third interface or a certificate.
  bool AddCertificateData(const kelo::corelib::CKeloStorage& owner, const kelo::corelib::CKeloStorage& target);
  // 0 display name, 1 not before, 2 not after.
  CString GetCertificateAttribute(const VARIANT& certificate, ULONG attribute);
  // Usable certificates pass; an unusable one passes without `create`,
  // and is made anew with it.
  bool CheckCertificate(const kelo::corelib::CKeloStorage& storage, CString& message, bool create);

 private:
  bool Attach();
  // The third interface, which not every engine answers.
  bool AttachThird();

  const CEngineServices* engines_;
  CComPtr<kelo::security::IEngineSecurity2> engine_;
  CComPtr<kelo::security::IEngineSecurity3> third_;
};

}  // namespace kelo::app
