// X.500 names between their text form and DER, read back by openssl.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/crypto/capi/der.h"
#include "platform/crypto/capi/x500_name.h"
#include "platform/crypto/tests/crypto_test_support.h"
#include "platform/sys/clock.h"

namespace kelo::crypto {
namespace {

TEST(X500Name, TextsRoundTripWithTheirKeys) {
  const struct {
    const char* text;
    const char* written;  // as written back with X.500 keys
  } kCases[] = {
      {"CN=\"Max Mustermann\",O=\"Praxis\",L=\"Kiel\",C=\"DE\"", "CN=Max Mustermann, O=Praxis, L=Kiel, C=DE"},
      {"cn = plain value ; ou=Unit", "CN=plain value, OU=Unit"},
      {"CN=\"a \"\"quoted\"\" name\"", "CN=\"a \"\"quoted\"\" name\""},
      {"CN=\"x, y\"+OU=Both", "CN=\"x, y\" + OU=Both"},
      {"S=Holstein,ST=Bayern,STREET=Hauptstr. 1,E=info@praxis.example,EMAIL=a@b.example",
       "S=Holstein, S=Bayern, STREET=Hauptstr. 1, E=info@praxis.example, E=a@b.example"},
      {"OID.2.5.4.3=By Identifier,2.5.4.12=Title", "CN=By Identifier, OID.2.5.4.12=Title"},
      {"CN=\"  blanks kept  \"", "CN=\"  blanks kept  \""},
      {"CN=M\xFCller", "CN=M\xFCller"},  // ANSI text, stored as UTF-8
  };
  // Every text goes to DER, back to text and to DER again. The written text may differ from the
  // input, since ST becomes S, EMAIL becomes E and a known identifier takes its key, so it is the
  // two DER forms that must be equal.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    std::vector<BYTE> der;
    ASSERT_EQ(NameFromText(c.text, &der), S_OK);
    EXPECT_EQ(NameToText(der, CERT_X500_NAME_STR), c.written);
    std::vector<BYTE> again;
    ASSERT_EQ(NameFromText(NameToText(der, CERT_X500_NAME_STR), &again), S_OK);
    EXPECT_EQ(again, der);
  }
}

TEST(X500Name, ValuesTakeTheirStringTypes) {
  std::vector<BYTE> der;
  ASSERT_EQ(NameFromText("CN=Plain,O=M\xFCller,E=a@b.example,C=DE", &der), S_OK);
  test::TempFolder folder;
  test::WriteBytes(folder.File("name.der"), der);
  test::CommandResult parsed = test::RunCommand("openssl asn1parse -inform DER -in " + test::Quote(folder.File("name.der")));
  ASSERT_EQ(parsed.status, 0) << parsed.output;
  EXPECT_NE(parsed.output.find("PRINTABLESTRING   :Plain"), std::string::npos) << parsed.output;
  // The ANSI byte FC is stored as the UTF-8 pair C3 BC. Plain letters stay PrintableString, and
  // the e-mail address needs IA5String because PrintableString has no @.
  EXPECT_NE(parsed.output.find("UTF8STRING        :M\xC3\xBCller"), std::string::npos) << parsed.output;
  EXPECT_NE(parsed.output.find("IA5STRING         :a@b.example"), std::string::npos) << parsed.output;
  // Reading converts back to ANSI, so callers see the byte they put in and not the stored UTF-8.
  EXPECT_EQ(NameAttributeValue(der, oid::kOrganizationName), "M\xFCller");
  EXPECT_EQ(SimpleDisplayName(der), "Plain");
  EXPECT_EQ(NameToText(der, CERT_X500_NAME_STR | CERT_NAME_STR_CRLF_FLAG),
            "CN=Plain\r\nO=M\xFCller\r\nE=a@b.example\r\nC=DE");
}

TEST(X500Name, BadTextsAndBytesFail) {
  // In turn: nothing at all, a key without a value, an unknown key, an open quote, text after a
  // closing quote, a country with a non-ASCII letter, and an identifier of a single arc.
  for (const char* text : {"", "CN", "XX=unknown key", "CN=\"unterminated", "CN=\"a\" tail", "C=D\xFC",
                           "OID.1=bad identifier"}) {
    std::vector<BYTE> der;
    EXPECT_EQ(NameFromText(text, &der), CRYPT_E_BAD_ENCODE) << text;
  }
  std::vector<BYTE> good;
  ASSERT_EQ(NameFromText("CN=a,O=b", &good), S_OK);
  // Every shorter prefix, from zero bytes up to one byte missing, must give empty text, so a cut
  // in any header, length or value is noticed.
  for (std::size_t size = 0; size < good.size(); ++size)
    EXPECT_EQ(NameToText(std::span<const BYTE>(good).first(size), CERT_X500_NAME_STR), "") << size;
  std::vector<BYTE> longer = good;
  // A complete name followed by one extra byte is refused too: the name has to fill the whole
  // input.
  longer.push_back(0);
  EXPECT_FALSE(DecodeName(longer));
  // 0x84 announces a four-byte length, here 4294967295, with a single byte behind it. The length
  // has to be compared with what remains; added to a 32-bit offset it would wrap around.
  const BYTE huge_length[] = {0x30, 0x84, 0xFF, 0xFF, 0xFF, 0xFF, 0x31};
  EXPECT_FALSE(DecodeName(huge_length));
}

TEST(Der, IdentifiersAndTimes) {
  // The largest second arc and the largest later arc a 64-bit reader gives.
  for (const char* oid : {"1.2.840.113549.1.1.11", "2.5.29.1", "2.999.3", "0.9.2342.19200300.100.1.25",
                          "2.18446744073709551535", "1.2.18446744073709551615"}) {
    // The first two arcs share one number, 80 plus the second arc when the first is 2. So
    // 18446744073709551535 is the largest second arc, since adding 80 gives exactly 2^64 - 1.
    const der::Bytes item = der::ObjectIdentifier(oid);
    ASSERT_FALSE(item.empty()) << oid;
    std::optional<der::Item> read = der::ReadWhole(item, der::kObjectIdentifier);
    ASSERT_TRUE(read);
    EXPECT_EQ(der::ObjectIdentifierText(read->contents), oid);
  }
  // The first arc ends at 2, and the second at 39 unless the first is 2. The last two texts are
  // one above the largest values accepted before and must fail, not wrap.
  for (const char* bad : {"", "1", "3.1", "1.40", "1..2", "1.2.", "2.18446744073709551536", "1.2.18446744073709551616"}) {
    EXPECT_TRUE(der::ObjectIdentifier(bad).empty()) << bad;
  }
  // A first subidentifier of nine bytes (as a certificate the fuzzer built
  // carried in its signature algorithm) reads as 2.x and writes back alike.
  const BYTE long_first[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0B};
  // Seven bits of each byte count: eight times 7F and then 0B make 2^63 - 117. Less 80 this reads
  // as 2.9223372036854775611.
  const std::string text = der::ObjectIdentifierText(long_first);
  ASSERT_FALSE(text.empty());
  const der::Bytes written = der::ObjectIdentifier(text);
  ASSERT_FALSE(written.empty()) << text;
  std::optional<der::Item> reread = der::ReadWhole(written, der::kObjectIdentifier);
  ASSERT_TRUE(reread);
  EXPECT_TRUE(std::equal(reread->contents.begin(), reread->contents.end(), std::begin(long_first), std::end(long_first)));

  // 2049 is the last UTCTime year; 2050 is written as GeneralizedTime.
  for (std::int64_t seconds : {2524607999LL, 2524608000LL, 0LL, -631152000LL}) {
    // The four instants are the last second of 2049, the first of 2050, the start of 1970 and the
    // start of 1950.
    const der::Bytes item = der::Time(static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(seconds)));
    der::Reader reader(item);
    std::optional<der::Item> read = reader.Next();
    ASSERT_TRUE(read);
    // UTCTime has a two-digit year that covers 1950 to 2049, so both ends of that range are tried.
    EXPECT_EQ(read->tag, seconds < 2524608000LL && seconds >= -631152000LL ? der::kUtcTime : der::kGeneralizedTime);
    EXPECT_EQ(der::ReadTime(read->tag, read->contents),
              static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(seconds)));
  }
  // February 31, a time without seconds and Z, and one of the right length whose Z is not at the
  // end.
  const std::string_view bad_times[] = {"250231000000Z", "2501010000", "25010100000Z0"};
  for (std::string_view text : bad_times)
    EXPECT_FALSE(der::ReadTime(der::kUtcTime, test::Bytes(text))) << text;
}

}  // namespace
}  // namespace kelo::crypto
