/*
 * Runs the trace's redaction and the fingerprint parser on fixed inputs and compares the results
 * with the text expected. The redaction cases cover request lines, headers and JSON bodies, and
 * include look-alike names that must stay as they are. The fingerprint cases expect an empty
 * string for input that does not qualify.
 */
#include <gtest/gtest.h>

#include <string>

#include "transports/socket/socket_link.h"
#include "transports/socket/trace_redaction.h"

namespace {

using kelo::socket_transport::NormaliseFingerprint;
using kelo::socket_transport::RedactSecrets;

TEST(TraceRedaction, SecretsAreReplacedAndTheRestStays) {
  // "spinner" and "opinion" hold "pin" behind another letter and "pinboard" holds it before one,
  // so none of them counts as a secret's name.
  const std::pair<std::string, std::string> cases[] = {
      {"GET /a HTTP/1.1\r\nAuthorization: Basic dXNlcjpwdw==\r\nHost: x\r\n\r\n",
       "GET /a HTTP/1.1\r\nAuthorization: ***\r\nHost: x\r\n\r\n"},
      {"GET /login?user=a&password=s3cret&pin=1234 HTTP/1.1\r\n\r\n",
       "GET /login?user=a&password=***&pin=*** HTTP/1.1\r\n\r\n"},
      {"{\"Password\":\"p\\\"w\",\"Token\": \"t\",\"Name\":\"pinboard\"}",
       "{\"Password\":***,\"Token\": ***,\"Name\":\"pinboard\"}"},
      {"Cookie: session=abc\r\n", "Cookie: ***\r\n"},
      {"GET /a HTTP/1.1\r\nx-tgz-distro-token: t0k\r\n\r\n", "GET /a HTTP/1.1\r\nx-tgz-distro-token: ***\r\n\r\n"},
      {"spinner=1&opinion:2", "spinner=1&opinion:2"},
      {"POST /devicetoken?DEVICE_NAME=Kelo HTTP/1.1\r\n\r\nPAIRING_PIN=123456",
       "POST /devicetoken?DEVICE_NAME=Kelo HTTP/1.1\r\n\r\nPAIRING_PIN=***"},
      {"POST /devicetoken?DEVICE_NAME=Kelo&PAIRING_PIN=123456 HTTP/1.1\r\n\r\n",
       "POST /devicetoken?DEVICE_NAME=Kelo&PAIRING_PIN=*** HTTP/1.1\r\n\r\n"},
      {"POST /users/login?LOGIN_NAME=kelo&PIN=Secret-7 HTTP/1.1\r\n\r\n",
       "POST /users/login?LOGIN_NAME=kelo&PIN=*** HTTP/1.1\r\n\r\n"},
      {"{\"SESSION_TOKEN\":\"D1\",\"SessionId\":\"S1\"}", "{\"SESSION_TOKEN\":***,\"SessionId\":***}"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(RedactSecrets(in), out) << in;
}

TEST(Fingerprint, TakesHexWithOrWithoutColons) {
  std::string hex(64, 'A');
  EXPECT_EQ(NormaliseFingerprint(hex), std::string(64, 'a'));
  std::string colons;
  // 32 pairs joined by 31 colons, 95 characters. The expected "0f0f" reaches past the first colon,
  // so it checks that colons are dropped as well as letters lowered.
  for (int i = 0; i < 32; ++i) colons += std::string(i ? ":" : "") + "0F";
  EXPECT_EQ(NormaliseFingerprint(colons).substr(0, 4), "0f0f");
  EXPECT_EQ(NormaliseFingerprint("/etc/ca.pem"), "");
  EXPECT_EQ(NormaliseFingerprint(std::string(63, 'a')), "");
}

}  // namespace
