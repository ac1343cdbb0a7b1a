// The UserName login end to end at the byte level: the client's
// ActivateSession read back by the independent decoder, and the secret it
// carries decrypted with the server's private key by the openssl CLI, for
// every policy the client encrypts under, with a password that fits one
// RSA block and one that needs three; and certificates the client cannot
// encrypt for. Skipped, saying why, where Node.js,
// the pinned peer package or openssl is missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/corelib/opcua/testing/peer_check.h"
#include "platform/sys/testing/skip_without_peer.h"
#include "platform/sys/testing/temp_folder.h"
#include "protocols/opcua/tests/client_driver.h"
#include "protocols/opcua/user_secret.h"

namespace kelo::opcua_testing {
namespace {

using opcua_peer::kPeerFolder;
using opcua_peer::PeerMissing;
using opcua_peer::RunCommand;

constexpr std::size_t kKeyBytes = 256;  // RSA 2048

// A file that does not exist reads as an empty string, which is how a failed openssl run becomes
// visible to the tests.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of a JSON string member of one decoder line ("" when absent).
std::string Member(const std::string& line, const std::string& name) {
  // The key includes the opening quote, so a member with a number as its value is not found. The
  // value ends at the next quote, so this suits only values without escaped quotes.
  const std::string key = "\"" + name + "\":\"";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return {};
  const std::size_t from = at + key.size();
  return line.substr(from, line.find('"', from) - from);
}

// Two digits make one byte: "0aff" gives 0A FF. A single digit left at the end is dropped, and an
// empty text gives no bytes.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

// The plaintext the client must have encrypted: a four-byte length, low byte first, then password
// and nonce. The length counts those two but not itself: 9 bytes of password and 32 of nonce give
// 41, written 29 00 00 00.
std::string Expected(const std::string& password, const std::string& nonce) {
  const auto length = static_cast<std::uint32_t>(password.size() + nonce.size());
  std::string plain;
  for (int shift = 0; shift < 32; shift += 8) plain.push_back(static_cast<char>((length >> shift) & 0xFF));
  return plain + password + nonce;
}

TEST(OpcUaUserNameLogin, TheServerDecryptsThePasswordAndItsNonceFromTheToken) {
  if (std::string missing = PeerMissing(); !missing.empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer(missing);
  if (RunCommand("command -v openssl").empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer("no openssl on the PATH");
  sys::testing::TempFolder folder("opcua_user_name");
  const std::string key = (folder / "server_key.pem").string();
  const std::string certificate = (folder / "server_cert.der").string();
  // Makes a throwaway key and a self-signed certificate for it. With -nodes the key is stored
  // without a passphrase, so the decryption below runs without a prompt.
  RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + key + " -outform DER -out " + certificate +
             " -subj /CN=device -days 2 2>/dev/null");
  const std::string certificate_der = ReadAll(certificate);
  ASSERT_FALSE(certificate_der.empty());
  std::string nonce;
  // Fixed bytes keep the run repeatable, and all 32 differ, so a nonce that arrives shifted or
  // reordered cannot pass.
  for (int i = 0; i < 32; ++i) nonce.push_back(static_cast<char>(i * 37 + 5));

  // The policy is the end of the policy URI offered to the client, and the algorithm is the URI
  // its token must name in return.
  struct Case {
    const char* policy;
    const char* digest;  // for openssl pkeyutl
    const char* algorithm;
    std::string password;
  };
  // The plaintext is 4 + 400 + 32 = 436 bytes. A 256-byte RSA block holds 214 of them with SHA-1
  // (256 - 2 - 2 * 20), and 190 with SHA-256 (256 - 2 - 2 * 32), so both digests need three
  // blocks.
  const std::string long_password(400, 'p');  // three OAEP blocks under SHA-1
  const Case cases[] = {
      {"Basic256Sha256", "sha1", "http://www.w3.org/2001/04/xmlenc#rsa-oaep", "S3cr\xc3\xa9t \"quoted\""},
      {"Basic256Sha256", "sha1", "http://www.w3.org/2001/04/xmlenc#rsa-oaep", long_password},
      {"Aes128_Sha256_RsaOaep", "sha1", "http://www.w3.org/2001/04/xmlenc#rsa-oaep", "pw-aes128"},
      {"Aes256_Sha256_RsaPss", "sha256", "http://opcfoundation.org/UA/security/rsa-oaep-sha2-256", "pw-aes256"},
      {"Aes256_Sha256_RsaPss", "sha256", "http://opcfoundation.org/UA/security/rsa-oaep-sha2-256", long_password},
  };
  // Every conversation into one file: the decoder starts once.
  std::string conversations;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.policy) + " with " + std::to_string(c.password.size()) + " bytes");
    ClientDriver driver({"opc.tcp://device:4840", {{1, "ProcessActive"}}, "operator", c.password,
                         [](std::string_view) { return std::string(); }});
    // A step of no time is enough for a fresh client to write its Hello, which the Acknowledge
    // then answers.
    driver.Advance(0);
    std::vector<SentMessage> open = driver.Feed(Acknowledge(65536, 65536));
    std::vector<SentMessage> create =
        driver.Feed(OpenChannelResponse({kChannel, 1, driver.NextServerSequence(), open[0].request_id}, 3600000));
    // The policy in clear comes first: the client must pass it by.
    const std::vector<TokenPolicy> policies = {
        {"user_clear", 1, ""}, {"user_encrypted", 1, std::string("http://opcfoundation.org/UA/SecurityPolicy#") + c.policy}};
    std::vector<SentMessage> activate =
        driver.Feed(CreateSessionResponse({kChannel, 1, driver.NextServerSequence(), create[0].request_id}, policies,
                                          0, {nonce, certificate_der}));
    ASSERT_EQ(activate.size(), 1u);
    ASSERT_EQ(activate[0].body_id, opcua::kActivateSessionRequestId);
    // Searches all the client has written so far, not just the last message, for the password in
    // clear.
    EXPECT_EQ(driver.Written().find(c.password), std::string::npos);
    conversations += driver.Written();
  }
  const std::string requests = (folder / "requests.bin").string();
  std::ofstream(requests, std::ios::binary) << conversations;
  std::vector<std::string> lines;
  std::istringstream decoded(RunCommand("node " + kPeerFolder + "decode_requests.js " + requests + " 2>/dev/null"));
  for (std::string line; std::getline(decoded, line);) {
    // Each conversation adds one such line, in the order of the cases.
    if (line.find("ActivateSessionRequest") != std::string::npos) lines.push_back(line);
  }
  // Lines and cases are paired by index below, so a missing line would shift the pairs or run past
  // the end.
  ASSERT_EQ(lines.size(), std::size(cases));

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Case& c = cases[i];
    const std::string& line = lines[i];
    SCOPED_TRACE(line);
    EXPECT_EQ(Member(line, "identity"), "UserNameIdentityToken");
    EXPECT_EQ(Member(line, "policyId"), "user_encrypted");
    EXPECT_EQ(Member(line, "userName"), "operator");
    EXPECT_EQ(Member(line, "encryptionAlgorithm"), c.algorithm);
    EXPECT_NE(line.find("\"rest\":0}"), std::string::npos);

    const std::string secret = FromHex(Member(line, "secret"));
    // Needed before the next check, since an empty secret has a remainder of 0 and would pass it.
    ASSERT_FALSE(secret.empty());
    ASSERT_EQ(secret.size() % kKeyBytes, 0u);
    std::string plain;
    // Each 256-byte block was encrypted by itself, so each is opened by itself and the pieces are
    // joined in order.
    for (std::size_t at = 0; at < secret.size(); at += kKeyBytes) {
      const std::string block = (folder / "block.bin").string();
      std::ofstream(block, std::ios::binary) << secret.substr(at, kKeyBytes);
      const std::string opened = (folder / "opened.bin").string();
      // Without this, a failed decryption would leave the previous block's plaintext to be read
      // again. With it, the piece is empty and the comparison below fails.
      std::filesystem::remove(opened);
      RunCommand("openssl pkeyutl -decrypt -inkey " + key + " -in " + block + " -out " + opened +
                 " -pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:" + c.digest + " -pkeyopt rsa_mgf1_md:" +
                 c.digest + " 2>/dev/null");
      plain += ReadAll(opened);
    }
    EXPECT_EQ(plain, Expected(c.password, nonce));
  }
}

// Calls EncryptSecret directly, so openssl is needed but the decoder is not. Each certificate must
// give no bytes and an error naming the cause.
TEST(OpcUaUserNameLogin, ACertificateWithoutAWholeRsaKeyEncryptsNothing) {
  if (RunCommand("command -v openssl").empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer("no openssl on the PATH");
  sys::testing::TempFolder folder("opcua_user_name_keys");
  const std::string key = (folder / "key.pem").string();
  const std::string rsa = (folder / "rsa.der").string();
  const std::string ec = (folder / "ec.der").string();
  RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + key + " -outform DER -out " + rsa +
             " -subj /CN=device -days 2 2>/dev/null");
  // Writes over the first key file, which does no harm here: neither private key is read, only the
  // certificates.
  RunCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout " + key +
             " -outform DER -out " + ec + " -subj /CN=device -days 2 2>/dev/null");
  const std::string rsa_der = ReadAll(rsa);
  // Makes sure that the half taken below comes from a real certificate. The elliptic-curve file
  // needs no such guard: if it were empty, the error would not be the one its case expects.
  ASSERT_GT(rsa_der.size(), 200u);
  const struct {
    const char* name;
    std::string certificate;
    const char* error;
  } cases[] = {
      {"an elliptic-curve key", ReadAll(ec), "no RSA key"},
      {"a certificate cut short", rsa_der.substr(0, rsa_der.size() / 2), "does not parse"},
      {"no certificate", "", "does not parse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const opcua_protocol::EncryptedSecret secret = opcua_protocol::EncryptSecret(
        "pw", std::string(32, 'n'), c.certificate, opcua_protocol::SecretCipher::kRsaOaepSha1);
    EXPECT_TRUE(secret.bytes.empty());
    EXPECT_NE(secret.error.find(c.error), std::string::npos) << secret.error;
  }
}

}  // namespace
}  // namespace kelo::opcua_testing
