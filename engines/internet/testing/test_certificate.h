// Certificates for the stand-in service, made by "openssl req" into a test's
// folder: a self-signed one per name, which is its own CA file.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace internet_test {

inline std::string CertificatePem(const std::filesystem::path& folder, const std::string& name,
                                  const std::string& kind) {
  return (folder / (name + "." + kind + ".pem")).string();
}

// "IP:127.0.0.1" or "DNS:service.invalid" as the name it is valid for; false
// when openssl made none.
inline bool MakeTestCertificate(const std::filesystem::path& folder, const std::string& name,
                                const std::string& alt_name) {
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=kelo-test -addext "
                              "subjectAltName=" + alt_name + " -keyout " + CertificatePem(folder, name, "key") +
                              " -out " + CertificatePem(folder, name, "cert") + " 2>/dev/null";
  return std::system(command.c_str()) == 0 && std::filesystem::exists(CertificatePem(folder, name, "cert"));
}

}  // namespace internet_test
