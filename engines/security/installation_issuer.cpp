/*
 * Makes, keeps and opens the installation's own certificate authority, stored as a certificate
 * file and a sealed key file in the installation folder. Load reads the certificate and Open adds
 * the key to it. Make and Keep both store through Write while holding the lock file; the readers
 * do not take that lock.
 */
#include "engines/security/installation_issuer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/crypto/capi/file_bytes.h"
#include "platform/crypto/capi/hex_text.h"
#include "platform/crypto/installation_keys.h"
#include "platform/crypto/key_file.h"
#include "engines/security/owner_subjects.h"

namespace kelo::security {

using kelo::crypto::CCertificate;
namespace fs = std::filesystem;

namespace {

constexpr char kCertificateFile[] = "issuer.cer";
constexpr char kKeyFile[] = "issuer.key";
constexpr char kLockFile[] = "issuer.lock";
// Write and Open must pass the same text to InstallationPassPhrase. Changing it can leave a key
// sealed earlier impossible to open.
constexpr char kPassPhrasePurpose[] = "installation issuer key";
constexpr char kSubjectName[] = "Kelo Installation Issuer";
constexpr char kSubjectOrganisation[] = "Kelo";
constexpr unsigned kPrivateMode = 0600;
constexpr std::size_t kMaxFile = 64 * 1024;

fs::path FileOf(const char* name) { return kelo::crypto::InstallationFolder() / name; }

// A file that is absent, unreadable or empty gives the same answer: none.
std::optional<std::vector<BYTE>> ReadWhole(const fs::path& path) {
  std::vector<BYTE> bytes;
  if (FAILED(kelo::crypto::ReadFileBytes(path.string(), kMaxFile, &bytes)) || bytes.empty()) return std::nullopt;
  return bytes;
}

// Held while the issuer is made or replaced; other processes wait.
class CIssuerLock {
 public:
  // The folder is created first because the lock file lives in it. An error there is not looked
  // at: without the folder, open fails and held_ stays false.
  CIssuerLock() {
    std::error_code error;
    fs::create_directories(kelo::crypto::InstallationFolder(), error);
    fd_ = open(FileOf(kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kPrivateMode);
    // LOCK_EX waits for the present holder. The wait can also end in an error, so users of the
    // class must ask held() before they write.
    held_ = fd_ >= 0 && flock(fd_, LOCK_EX) == 0;
  }
  // Closing the descriptor gives up the lock. The file stays, so that later processes lock the
  // same one.
  ~CIssuerLock() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor a second time and end the lock early.
  CIssuerLock(const CIssuerLock&) = delete;
  CIssuerLock& operator=(const CIssuerLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

// The subject of a new issuer: a name of its own on every installation,
// so that the issuers of two installations never pass for one another.
std::string NewSubject() {
  // Four bytes give eight digits: 12 34 56 78 ends the common name in 12345678. Without random
  // bytes the subject is empty, which Make treats as failure.
  std::array<BYTE, 4> tag{};
  if (!kelo::crypto::SystemRandomBytes(tag)) return std::string();
  return QuotedAttribute("CN", std::string(kSubjectName) + " " + kelo::crypto::HexText(tag)) + "," +
         QuotedAttribute("O", kSubjectOrganisation);
}

}  // namespace

std::optional<CCertificate> CInstallationIssuer::Load() {
  const std::optional<std::vector<BYTE>> encoded = ReadWhole(FileOf(kCertificateFile));
  CCertificate certificate;
  if (!encoded || !certificate.CreateFromEncoded(*encoded)) return std::nullopt;
  return certificate;
}

std::optional<CCertificate> CInstallationIssuer::Open() {
  std::optional<CCertificate> certificate = Load();
  const std::optional<std::vector<BYTE>> blob = ReadWhole(FileOf(kKeyFile));
  if (!certificate || !blob) return std::nullopt;
  const std::string pass_phrase = kelo::crypto::InstallationPassPhrase(kPassPhrasePurpose);
  if (pass_phrase.empty() || !certificate->ImportKey(*blob, pass_phrase)) return std::nullopt;
  return certificate;
}

std::optional<CCertificate> CInstallationIssuer::Make() {
  CIssuerLock lock;
  // Tested under the lock: a second process that waited finds the first one's certificate and gets
  // none, instead of replacing it.
  if (!lock.held() || fs::exists(FileOf(kCertificateFile))) return std::nullopt;
  const std::string subject = NewSubject();
  CCertificate made;
  if (subject.empty() || !made.CreateAuthority(subject, kValidMonths) || !Write(made)) return std::nullopt;
  return made;
}

bool CInstallationIssuer::Keep(const CCertificate& authority) {
  CIssuerLock lock;
  return lock.held() && Write(authority);
}

// Takes no lock itself; the caller must hold a CIssuerLock.
bool CInstallationIssuer::Write(const CCertificate& authority) {
  if (!authority.GetCertContext()) return false;
  std::error_code error;
  if (authority.GetPrivateKey()) {
    const std::string pass_phrase = kelo::crypto::InstallationPassPhrase(kPassPhrasePurpose);
    // An empty pass phrase leaves sealed empty, so the next test covers both failures and no key
    // is sealed under an empty phrase.
    const std::vector<BYTE> sealed = pass_phrase.empty() ? std::vector<BYTE>() : authority.ExportKey(pass_phrase);
    if (sealed.empty() || FAILED(kelo::crypto::WriteFileBytes(FileOf(kKeyFile).string(), sealed, kPrivateMode)))
      return false;
  } else {
    // An authority whose key stays with the site: no key of an earlier
    // issuer may stay beside its certificate.
    fs::remove(FileOf(kKeyFile), error);
    // Removing a file that does not exist is no error, so this stops only when an old key could
    // not be removed.
    if (error) return false;
  }
  // The certificate last: it is what makes an issuer exist.
  return SUCCEEDED(kelo::crypto::WriteFileBytes(FileOf(kCertificateFile).string(),
                                                authority.GetCertContext()->encoded(), kPrivateMode));
}

}  // namespace kelo::security
