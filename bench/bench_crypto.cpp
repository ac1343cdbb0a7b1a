// The cryptographic layer beside OpenSSL doing the same work on the same
// data in the same run: RSA-3072 key generation, signing and verifying a
// SHA-256 value, and a detached signed message (CMS) over 50 MB. The
// message is also made by the `openssl cms` command on the same bytes.
// Goal: the layer within 1.2 times OpenSSL's time. A key generation's time
// depends on how soon its primes are found, so both sides take many keys.
// Each "beside_openssl" run times both sides in turn on this thread, so that
// both see the same load, and gives OpenSSL's time over ours.
#include <benchmark/benchmark.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/paired_timing.h"
#include "platform/crypto/capi/signed_message_encoder.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/crypto/hash.h"

namespace {

using kelo::crypto::CCertificate;
using kelo::crypto::CCipherData;
using kelo::crypto::CCryptContext;

// 52,428,800 bytes, which still fits the int length that BIO_new_mem_buf takes in CmsOpenSsl. A
// size above 2,147,483,647 would not survive that cast.
constexpr std::size_t kMessageSize = 50u * 1024 * 1024;
// The layer's encoder is fed in pieces of this size, so the 50 MiB message takes 50 updates and
// then one empty closing update.
constexpr std::size_t kPiece = 1024 * 1024;

// One signer for the whole run.
const CCertificate& Signer() {
  // The static is set by the first call and the object is never deleted, so the raw key and
  // certificate pointers that the benchmarks take from it stay usable until the process ends. The
  // benchmarks call this before their loops, which keeps the making of the signer out of the
  // measured time.
  static CCertificate* signer = [] {
    auto* made = new CCertificate();
    // Without a signer no later figure would mean anything, so the run ends here.
    if (!made->Create("CN=\"Benchmark Signer\"", 0, nullptr, true)) std::abort();
    return made;
  }();
  return *signer;
}

// Made on the first call and then shared by every CMS benchmark, so each of them signs the same
// bytes. It is never deleted, and callers may hold the reference for the whole run.
const std::vector<BYTE>& MessageData() {
  static std::vector<BYTE>* data = [] {
    auto* made = new std::vector<BYTE>(kMessageSize);
    // Multiplicative pattern that gives the same bytes in each run without a random generator. The
    // cast keeps bits 24 to 31 of the product: i = 0 gives 0x00, i = 1 gives 0x9E (from
    // 0x9E3779B1) and i = 2 gives 0x3C (from 0x13C6EF362).
    for (std::size_t i = 0; i < made->size(); ++i) (*made)[i] = static_cast<BYTE>(i * 2654435761u >> 24);
    return made;
  }();
  return *data;
}

// The 32 hash bytes that both sides sign and verify. They are computed before the loops, so
// hashing is not part of the signing and verifying times.
std::vector<BYTE> Digest() {
  auto digest = kelo::crypto::Sha256(std::string_view("released record"));
  return std::vector<BYTE>(digest->begin(), digest->end());
}

// Each side's one piece of work, false when it failed.
bool KeyGenerationKelo(CCryptContext& context) {
  std::unique_ptr<kelo::crypto::CryptKeyHandle> key;
  // GenerateKey is called with 0 as its last argument, and the result is compared with 3072. A key
  // of another size therefore counts as a failure and is not timed against OpenSSL's 3072 bits.
  const bool made = CCipherData::GenerateKey(context.provider(), key, kelo::crypto::AT_SIGNATURE, 0) == 3072;
  // Keeps the compiler from dropping work whose result nobody reads. The key is released on
  // return, inside the measured time, as the OpenSSL side frees its own key there too.
  benchmark::DoNotOptimize(key);
  return made;
}

bool KeyGenerationOpenSsl() {
  // The bit count travels through a variable argument list, where OpenSSL reads a size_t for
  // "RSA". Without the cast a plain int would be passed, which has another width on 64-bit
  // platforms.
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(3072));
  EVP_PKEY_free(key);
  return key != nullptr;
}

bool SignKelo(const CCertificate& signer, const std::vector<BYTE>& digest) {
  std::vector<BYTE> signature = signer.Sign(digest);
  benchmark::DoNotOptimize(signature);
  // An RSA signature is as long as the modulus: 3072 / 8 = 384 bytes. An empty or shorter result
  // is reported as failure.
  return signature.size() == 384;
}

// Signs a finished hash with PKCS #1 v1.5 padding. The caller keeps ownership of the key; the
// context is made and freed in each call, so its cost is part of the measured time.
bool SignOpenSsl(EVP_PKEY* key, const std::vector<BYTE>& digest) {
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
  std::vector<BYTE> signature(384);
  // Goes in as the room in the buffer and comes back as the length written.
  size_t size = signature.size();
  // The order matters: padding and digest can only be set on a context already initialised for
  // signing. Setting SHA-256 does not hash again; it names the algorithm in the padded block and
  // makes OpenSSL expect 32 bytes of input. The results are compared with 1 because these calls
  // can also return negative values, which would pass as true.
  const bool signed_ok = EVP_PKEY_sign_init(context) == 1 &&
                         EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
                         EVP_PKEY_CTX_set_signature_md(context, EVP_sha256()) == 1 &&
                         EVP_PKEY_sign(context, signature.data(), &size, digest.data(), digest.size()) == 1;
  EVP_PKEY_CTX_free(context);
  benchmark::DoNotOptimize(signature);
  return signed_ok;
}

// OpenSSL reads the signature in the opposite byte order to the layer's.
bool VerifyOpenSsl(EVP_PKEY* key, const std::vector<BYTE>& digest, const std::vector<BYTE>& reversed_signature) {
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
  // As in SignOpenSsl, the initialisation comes first and padding and digest must match those used
  // for signing. EVP_PKEY_verify gives 0 for a signature that does not match and may give a
  // negative value for other errors, so only 1 counts as verified.
  const bool verified =
      EVP_PKEY_verify_init(context) == 1 && EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
      EVP_PKEY_CTX_set_signature_md(context, EVP_sha256()) == 1 &&
      EVP_PKEY_verify(context, reversed_signature.data(), reversed_signature.size(), digest.data(), digest.size()) == 1;
  EVP_PKEY_CTX_free(context);
  return verified;
}

// Makes one whole signed message: opens an encoder, streams the data through it, closes it and
// fetches the encoded result. The certificates are built by the caller before the loop, so only
// the message work is timed.
bool CmsKelo(const CCertificate& signer, const std::vector<kelo::crypto::CertPtr>& certificates,
             const std::vector<BYTE>& data) {
  std::unique_ptr<kelo::crypto::SignedMessageEncoder> encoder;
  if (FAILED(kelo::crypto::SignedMessageEncoder::Open(*signer.GetCertContext(), signer.GetPrivateKey(),
                                                      kelo::crypto::CALG_SHA_256, certificates, &encoder)))
    return false;
  // The min shortens the last piece when the size is no multiple of kPiece: 2.5 MiB would go in as
  // 1, 1 and 0.5 MiB. For the 50 MiB message each piece is full.
  for (std::size_t at = 0; at < data.size(); at += kPiece)
    encoder->Update(std::span<const BYTE>(data).subspan(at, std::min(kPiece, data.size() - at)), false);
  std::vector<BYTE> message;
  // The empty update with true marks the end of the data and has to come before GetContent, which
  // fetches the finished message.
  if (FAILED(encoder->Update({}, true)) || FAILED(encoder->GetContent(&message))) return false;
  benchmark::DoNotOptimize(message);
  return true;
}

bool CmsOpenSsl(X509* certificate, EVP_PKEY* key, const std::vector<BYTE>& data) {
  // A read-only view of the data without a copy, so the vector must outlive the BIO.
  BIO* input = BIO_new_mem_buf(data.data(), static_cast<int>(data.size()));
  // CMS_DETACHED leaves the content out of the message, CMS_BINARY stops the line-end translation
  // for text, and CMS_NOATTR signs the content's digest directly, without signed attributes. No
  // digest is named, so the key's default applies.
  CMS_ContentInfo* message =
      CMS_sign(certificate, key, nullptr, input, CMS_DETACHED | CMS_BINARY | CMS_NOATTR | CMS_NOSMIMECAP);
  unsigned char* der = nullptr;
  // With der null, i2d allocates the buffer itself, hence the OPENSSL_free below. A failed
  // CMS_sign leaves size 0 and der null, and the free calls accept null, so one path cleans up
  // both outcomes.
  const int size = message != nullptr ? i2d_CMS_ContentInfo(message, &der) : 0;
  OPENSSL_free(der);
  CMS_ContentInfo_free(message);
  BIO_free(input);
  return size > 0;
}

// Shown with each paired result that runs wholly in this process, to say which clock the figures
// come from.
constexpr char kInProcess[] = "thread CPU, in this process";

void KeyGeneration_Kelo(benchmark::State& state) {
  CCryptContext context;
  // Acquired once before the loop, so that the times hold key generation alone.
  CCipherData::AcquireContext(context, CCipherData::kVerifyContext);
  for (auto _ : state)
    if (!KeyGenerationKelo(context)) std::abort();
}
// The count is fixed at 80 here, for OpenSSL and for the paired run, so that each figure averages
// over the same number of keys. Left to itself the library would choose the count from the running
// time.
BENCHMARK(KeyGeneration_Kelo)->Name("Rsa3072KeyGeneration/kelo")->Iterations(80)->Unit(benchmark::kMillisecond);

void KeyGeneration_OpenSsl(benchmark::State& state) {
  for (auto _ : state)
    if (!KeyGenerationOpenSsl()) std::abort();
}
BENCHMARK(KeyGeneration_OpenSsl)->Name("Rsa3072KeyGeneration/openssl")->Iterations(80)->Unit(benchmark::kMillisecond);

void KeyGeneration_Beside(benchmark::State& state) {
  CCryptContext context;
  CCipherData::AcquireContext(context, CCipherData::kVerifyContext);
  kelo::bench::LabelPair(state, "OpenSSL", kInProcess);
  // The context is captured by reference and reused by each of our runs; the OpenSSL function
  // needs no state and is passed as it is.
  kelo::bench::RunPaired(state, [&] { return KeyGenerationKelo(context); }, KeyGenerationOpenSsl);
}
BENCHMARK(KeyGeneration_Beside)
    ->Name("Rsa3072KeyGeneration/beside_openssl")
    ->Iterations(80)
    ->Unit(benchmark::kMillisecond);

void Sign_Kelo(benchmark::State& state) {
  const std::vector<BYTE> digest = Digest();
  const CCertificate& signer = Signer();  // made before the clock runs
  for (auto _ : state)
    if (!SignKelo(signer, digest)) std::abort();
}
BENCHMARK(Sign_Kelo)->Name("Rsa3072Sign/kelo")->Unit(benchmark::kMicrosecond);

void Sign_OpenSsl(benchmark::State& state) {
  const std::vector<BYTE> digest = Digest();
  // The layer's own private key, borrowed from the signer, so both sides sign with the same RSA
  // numbers. It must not be freed here.
  EVP_PKEY* key = Signer().GetPrivateKey()->evp();
  for (auto _ : state)
    if (!SignOpenSsl(key, digest)) std::abort();
}
BENCHMARK(Sign_OpenSsl)->Name("Rsa3072Sign/openssl")->Unit(benchmark::kMicrosecond);

void Sign_Beside(benchmark::State& state) {
  const std::vector<BYTE> digest = Digest();
  const CCertificate& signer = Signer();
  EVP_PKEY* key = signer.GetPrivateKey()->evp();
  kelo::bench::LabelPair(state, "OpenSSL", kInProcess);
  kelo::bench::RunPaired(state, [&] { return SignKelo(signer, digest); }, [&] { return SignOpenSsl(key, digest); });
}
BENCHMARK(Sign_Beside)->Name("Rsa3072Sign/beside_openssl")->Unit(benchmark::kMicrosecond);

void Verify_Kelo(benchmark::State& state) {
  const std::vector<BYTE> digest = Digest();
  const std::vector<BYTE> signature = Signer().Sign(digest);
  // Built from the certificate alone, so that verifying works from the public side, as the OpenSSL
  // run does with the certificate's public key.
  const CCertificate public_only(Signer().GetCertContext());
  for (auto _ : state)
    if (!public_only.VerifySignature(digest, signature)) std::abort();
}
BENCHMARK(Verify_Kelo)->Name("Rsa3072Verify/kelo")->Unit(benchmark::kMicrosecond);

void Verify_OpenSsl(benchmark::State& state) {
  const std::vector<BYTE> digest = Digest();
  std::vector<BYTE> signature = Signer().Sign(digest);
  // Turned round once before the loop, so the reversal is not charged to OpenSSL: byte 0 of the
  // layer's signature becomes byte 383.
  std::reverse(signature.begin(), signature.end());
  EVP_PKEY* key = Signer().GetCertContext()->public_key()->evp();
  for (auto _ : state)
    if (!VerifyOpenSsl(key, digest, signature)) std::abort();
}
BENCHMARK(Verify_OpenSsl)->Name("Rsa3072Verify/openssl")->Unit(benchmark::kMicrosecond);

void Verify_Beside(benchmark::State& state) {
  const std::vector<BYTE> digest = Digest();
  const std::vector<BYTE> signature = Signer().Sign(digest);
  // Both byte orders are kept here, since each side needs its own on every turn.
  const std::vector<BYTE> reversed(signature.rbegin(), signature.rend());
  const CCertificate public_only(Signer().GetCertContext());
  EVP_PKEY* key = Signer().GetCertContext()->public_key()->evp();
  kelo::bench::LabelPair(state, "OpenSSL", kInProcess);
  kelo::bench::RunPaired(
      state, [&] { return public_only.VerifySignature(digest, signature); },
      [&] { return VerifyOpenSsl(key, digest, reversed); });
}
BENCHMARK(Verify_Beside)->Name("Rsa3072Verify/beside_openssl")->Unit(benchmark::kMicrosecond);

void Cms_Kelo(benchmark::State& state) {
  const std::vector<BYTE>& data = MessageData();
  const CCertificate& signer = Signer();
  const std::vector<kelo::crypto::CertPtr> certificates = {signer.GetCertContext()};
  for (auto _ : state)
    if (!CmsKelo(signer, certificates, data)) std::abort();
  // Lets the library print a throughput beside the time: 10 iterations count as 524,288,000 bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(Cms_Kelo)->Name("Cms50MB/kelo")->Unit(benchmark::kMillisecond);

void Cms_OpenSsl(benchmark::State& state) {
  const std::vector<BYTE>& data = MessageData();
  X509* certificate = Signer().GetCertContext()->x509();
  EVP_PKEY* key = Signer().GetPrivateKey()->evp();
  for (auto _ : state)
    if (!CmsOpenSsl(certificate, key, data)) std::abort();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(Cms_OpenSsl)->Name("Cms50MB/openssl")->Unit(benchmark::kMillisecond);

void Cms_Beside(benchmark::State& state) {
  const std::vector<BYTE>& data = MessageData();
  const CCertificate& signer = Signer();
  const std::vector<kelo::crypto::CertPtr> certificates = {signer.GetCertContext()};
  X509* certificate = signer.GetCertContext()->x509();
  EVP_PKEY* key = signer.GetPrivateKey()->evp();
  kelo::bench::LabelPair(state, "OpenSSL CMS", kInProcess);
  // Both sides get the same data, certificate and key. Everything captured by reference was made
  // above, so neither side pays for preparing it.
  kelo::bench::RunPaired(
      state, [&] { return CmsKelo(signer, certificates, data); }, [&] { return CmsOpenSsl(certificate, key, data); });
}
BENCHMARK(Cms_Beside)->Name("Cms50MB/beside_openssl")->Unit(benchmark::kMillisecond);

// The command, on files of the same bytes and keys; its time includes
// starting the program and reading the files.
void Cms_OpenSslCommand(benchmark::State& state) {
  // The process id keeps two runs at the same time out of each other's files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kelo_bench_cms_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // The stream is a temporary that closes at the end of the statement, so the data is completely
    // written before the command reads it.
    std::ofstream(folder / "data", std::ios::binary)
        .write(reinterpret_cast<const char*>(MessageData().data()), static_cast<std::streamsize>(kMessageSize));
  }
  if (!Signer().SaveToCerFile((folder / "signer.cer").string()) ||
      !Signer().ExportPfxFile((folder / "signer.pfx").string(), "bench"))
    std::abort();
  const std::string f = folder.string();
  // The command's signer and key are wanted as PEM, so the exported files are converted first,
  // outside the measured loop. The password must be the one given to ExportPfxFile. With -nodes
  // the key is written unencrypted, so the signing command does not stop to ask for a passphrase.
  // The && makes a failure of either step show in the one exit status.
  const std::string prepare = "openssl pkcs12 -in " + f + "/signer.pfx -passin pass:bench -nodes -nocerts -out " + f +
                              "/key.pem && openssl x509 -inform DER -in " + f + "/signer.cer -out " + f + "/signer.pem";
  if (std::system(prepare.c_str()) != 0) std::abort();
  // -binary and -noattr match the flags in CmsOpenSsl, and the command signs detached unless told
  // otherwise, so it does the same work. Each iteration overwrites message.p7s.
  const std::string sign = "openssl cms -sign -binary -noattr -outform DER -in " + f + "/data -signer " + f +
                           "/signer.pem -inkey " + f + "/key.pem -out " + f + "/message.p7s";
  for (auto _ : state)
    if (std::system(sign.c_str()) != 0) std::abort();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMessageSize));
  std::filesystem::remove_all(folder);
}
// Real time is needed because the work happens in a child process, whose CPU time does not show in
// this thread's.
BENCHMARK(Cms_OpenSslCommand)->Name("Cms50MB/openssl-command")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

KELO_BENCH_MAIN();
