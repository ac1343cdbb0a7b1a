// The PDF export of a record with 4 sensors of 10,000 samples each (the
// chart, the protocol tables and about 60 pages of measured values), through
// the module as the frame creates it, beside cairo writing a PDF of the same
// pages with an embedded font (goal: at least as fast, the file at most 1.5
// times the peer's); the same signed on both sides (goal: at least as
// fast); and the growth of the export's cost from a record of one hour to
// one of 24 hours of samples at one a second.
//
// The peer is given the pages our export wrote, read back once: every line
// and every text with its font (regular or bold) and size. It draws them on
// a cairo PDF surface that writes a file, as a program that lays out the
// same pages itself would. Signed, ours is exported with the session of a
// signing user of the security engine, as the program exports; the peer
// adds the same signature to cairo's file: a signature dictionary with its
// placeholder and ByteRange in an incremental update, and a detached CMS
// signature by OpenSSL with the same key, chain and digest over the bytes
// the ByteRange covers.
//
// Each iteration exports ours and then writes the peer's, timed in the
// thread's CPU time (the machine may be loaded): the benchmark's time is
// ours, the counters give the peer's, the ratio peer/ours (above 1: ours is
// faster), both files' sizes and their ratio (size/peer, the goal at most
// 1.5), and the document's pages and the program's peak resident memory.
//
//   bench_pdf_export --benchmark_counters_tabular=true --benchmark_repetitions=9
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <openssl/cms.h>
#include <openssl/x509.h>
#include <zlib.h>

#include <cctype>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/growth_line.h"
#include "bench/ratio_line.h"
#include "engines/security/testing/security_test_keys.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "engines/export/export_interfaces.h"
#include "export/stages/testing/process_record_builder.h"
#include "export/stages/testing/record_file.h"
#include "platform/com/class_factory.h"
#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreRecord;

using kelo::exports::IExport;

namespace {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace fs = std::filesystem;
using kelo::layout::test::ProcessRecordShape;

constexpr int kSensors = 4;
constexpr int kSamples = 10000;

double PeakResidentMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Pages of the document: its page objects.
int PageCount(const std::string& bytes) {
  int pages = 0;
  for (size_t at = bytes.find("/Type /Page\n"); at != std::string::npos; at = bytes.find("/Type /Page\n", at + 1))
    ++pages;
  return pages;
}

// A4 landscape in points, as the export's pages are.
constexpr double kPageWidth = 842;
constexpr double kPageHeight = 595;

// What a page shows, in the content stream's units (y up).
struct PageText {
  double x, y, size;
  bool bold;
  std::string utf8;
};
struct PageLine {
  double x0, y0, x1, y1;
};
struct Page {
  double scale = 1;  // the content's one "cm"
  std::vector<PageLine> lines;
  std::vector<PageText> texts;
};

// The data of a stream that starts at the offset: inflated when its
// dictionary names Flate, as it stands otherwise; empty when it is corrupt.
std::string StreamData(const std::string& file, size_t start, bool flate) {
  if (!flate) {
    const size_t end = file.find("\nendstream", start);
    return end == std::string::npos ? std::string() : file.substr(start, end - start);
  }
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::string();
  std::string data;
  char buffer[65536];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(file.data() + start));
  z.avail_in = static_cast<uInt>(file.size() - start);
  int result = Z_OK;
  while (result == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    result = inflate(&z, Z_NO_FLUSH);
    data.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  return result == Z_STREAM_END ? data : std::string();
}

// The data of every stream that starts with the content's scale: the
// pages' contents.
std::vector<std::string> PageContents(const std::string& file) {
  std::vector<std::string> contents;
  for (size_t at = file.find("stream\n"); at != std::string::npos; at = file.find("stream\n", at + 1)) {
    if (at > 0 && file[at - 1] == 'd') continue;  // endstream
    const size_t dictionary = file.rfind("<<", at);
    if (dictionary == std::string::npos) continue;
    std::string data = StreamData(file, at + 7, file.find("/FlateDecode", dictionary) < at);
    const size_t scale = data.find(" cm\n");
    if (scale != std::string::npos && scale < 40) contents.push_back(std::move(data));
  }
  return contents;
}

// Whether the font resource (N<object number>) is a bold font.
bool IsBoldFont(const std::string& file, std::string_view resource) {
  if (resource.size() < 3 || resource.substr(0, 2) != "/N") return false;
  std::string object = "\n";
  object.append(resource.substr(2));
  object += " 0 obj";
  const size_t at = file.find(object);
  if (at == std::string::npos) return false;
  return file.find("Bold", at) < file.find("endobj", at);
}

// A literal string's bytes (WinAnsi) as UTF-8.
std::string LiteralToUtf8(std::string_view literal) {
  std::string utf8;
  for (size_t i = 0; i < literal.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(literal[i]);
    if (c == '\\' && i + 1 < literal.size()) {
      const char next = literal[++i];
      if (next >= '0' && next <= '7') {
        int value = 0;
        for (int digits = 0; digits < 3 && i < literal.size() && literal[i] >= '0' && literal[i] <= '7'; ++digits)
          value = value * 8 + (literal[i++] - '0');
        --i;
        c = static_cast<unsigned char>(value);
      } else {
        c = static_cast<unsigned char>(next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next);
      }
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

// The operators our pages use: cm, m, l, S, BT, Tf, Td, Tj, ET.
Page ParsePage(const std::string& content, const std::string& file) {
  Page page;
  std::vector<std::string_view> operands;
  std::map<std::string, bool> bold_of;  // by font resource
  double point[2] = {0, 0};
  PageText text{};
  for (size_t i = 0; i < content.size();) {
    const char c = content[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '(') {
      size_t end = i + 1;
      for (int depth = 1; end < content.size() && depth > 0; ++end) {
        if (content[end] == '\\') {
          ++end;
        } else if (content[end] == '(') {
          ++depth;
        } else if (content[end] == ')') {
          --depth;
        }
      }
      operands.emplace_back(content.data() + i + 1, end - i - 2);
      i = end;
    } else {
      size_t end = i;
      while (end < content.size() && !std::isspace(static_cast<unsigned char>(content[end])) && content[end] != '(')
        ++end;
      const std::string_view token(content.data() + i, end - i);
      i = end;
      const bool operand = token[0] == '/' || token[0] == '-' || token[0] == '.' || std::isdigit(token[0]);
      if (operand) {
        operands.push_back(token);
        continue;
      }
      auto number = [&](size_t k) { return std::strtod(std::string(operands[k]).c_str(), nullptr); };
      if (token == "cm" && operands.size() == 6) {
        page.scale = number(0);
      } else if (token == "m" && operands.size() == 2) {
        point[0] = number(0);
        point[1] = number(1);
      } else if (token == "l" && operands.size() == 2) {
        page.lines.push_back({point[0], point[1], number(0), number(1)});
        point[0] = number(0);
        point[1] = number(1);
      } else if (token == "Tf" && operands.size() == 2) {
        const std::string resource(operands[0]);
        auto known = bold_of.find(resource);
        if (known == bold_of.end()) known = bold_of.emplace(resource, IsBoldFont(file, resource)).first;
        text.bold = known->second;
        text.size = number(1);
      } else if (token == "Td" && operands.size() == 2) {
        text.x = number(0);
        text.y = number(1);
      } else if (token == "Tj" && operands.size() == 1) {
        text.utf8 = LiteralToUtf8(operands[0]);
        page.texts.push_back(text);
      }
      operands.clear();
    }
  }
  return page;
}

// The peer: the pages drawn with cairo into a PDF file with the font
// embedded. Its size in bytes; 0 when cairo failed.
size_t WritePeerPdf(const std::vector<Page>& pages, const fs::path& target) {
  cairo_surface_t* surface = cairo_pdf_surface_create(target.c_str(), kPageWidth, kPageHeight);
  cairo_t* cairo = cairo_create(surface);
  for (const Page& page : pages) {
    cairo_save(cairo);
    // The content's y runs up from the page's bottom.
    cairo_translate(cairo, 0, kPageHeight);
    cairo_scale(cairo, page.scale, -page.scale);
    cairo_set_line_width(cairo, 1);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    for (const PageLine& line : page.lines) {
      cairo_move_to(cairo, line.x0, line.y0);
      cairo_line_to(cairo, line.x1, line.y1);
    }
    cairo_stroke(cairo);
    for (const PageText& text : page.texts) {
      cairo_select_font_face(cairo, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                             text.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_matrix_t font_matrix;
      cairo_matrix_init(&font_matrix, text.size, 0, 0, -text.size, 0, 0);
      cairo_set_font_matrix(cairo, &font_matrix);
      cairo_move_to(cairo, text.x, text.y);
      cairo_show_text(cairo, text.utf8.c_str());
    }
    cairo_restore(cairo);
    cairo_show_page(cairo);
  }
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  std::error_code error;
  const auto size = fs::file_size(target, error);
  return ok && !error ? static_cast<size_t>(size) : 0;
}

double ThreadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The session of a user who signs, as the security engine hands it out
// after the user's log-on: the test people's user of a company, on an
// installation of its own, their keys sealed in their strong rooms.
class SigningUser : public kelo::security::fixtures::SigningPeopleTest {
 public:
  SigningUser() {
    SetUp();
    if (!engine_ || !host_) return;
    host_->answers = {kelo::security::fixtures::kUserPassword};
    session_ = Session(company_, user_);
  }
  ~SigningUser() override {
    session_.Release();
    TearDown();
  }
  IDispatch* session() const { return session_.Get(); }

 private:
  void TestBody() override {}

  CComPtr<kelo::security::ISecuritySession2> session_;
};

// The peer's signature: cairo's finished file given the signature a PDF
// signature is, the way a program adds one to a file it did not write: an
// incremental update with a signature dictionary (a placeholder for the
// Contents, the four integers of the ByteRange), its field and the
// catalog with the form, then a detached CMS signature by OpenSSL over the
// bytes the ByteRange covers, with the same key, chain and digest as ours
// and, as ours, no signed attributes. The file is read once and the update
// written once.
class PeerSigner {
 public:
  // chain: the certificates the message carries, the signer's last.
  PeerSigner(EVP_PKEY* key, const std::vector<std::span<const BYTE>>& chain, size_t reserved_bytes)
      : key_(key), reserved_digits_(2 * reserved_bytes), certificates_(sk_X509_new_null()) {
    for (const std::span<const BYTE> encoded : chain) {
      const unsigned char* at = encoded.data();
      X509* certificate = d2i_X509(nullptr, &at, static_cast<long>(encoded.size()));
      if (certificate != nullptr) sk_X509_push(certificates_, certificate);
    }
    // CMS_sign adds the signer's certificate itself.
    if (sk_X509_num(certificates_) > 0) signer_ = sk_X509_pop(certificates_);
  }
  ~PeerSigner() {
    sk_X509_pop_free(certificates_, X509_free);
    X509_free(signer_);
  }
  PeerSigner(const PeerSigner&) = delete;
  PeerSigner& operator=(const PeerSigner&) = delete;

  bool Sign(const fs::path& path) const {
    if (signer_ == nullptr) return false;
    const std::string file = ReadFile(path);
    std::string update;
    size_t contents_at = 0;  // of the "<", in the update
    size_t range_at = 0;     // of the ByteRange's digits, in the update
    if (!MakeUpdate(file, &update, &contents_at, &range_at)) return false;
    const size_t first_length = file.size() + contents_at;
    const size_t second_start = first_length + reserved_digits_ + 2;
    const size_t second_length = file.size() + update.size() - second_start;
    char range[64];
    std::snprintf(range, sizeof range, "%010d %010zu %010zu %010zu", 0, first_length, second_start, second_length);
    update.replace(range_at, std::strlen(range), range);
    const std::vector<unsigned char> signature =
        Signature({{file.data(), file.size()}, {update.data(), contents_at}},
                  {update.data() + contents_at + reserved_digits_ + 2, update.size() - contents_at - reserved_digits_ - 2});
    if (signature.empty() || 2 * signature.size() > reserved_digits_) return false;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < signature.size(); ++i) {
      update[contents_at + 1 + 2 * i] = kDigits[signature[i] >> 4];
      update[contents_at + 1 + 2 * i + 1] = kDigits[signature[i] & 0xF];
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(update.data(), static_cast<std::streamsize>(update.size()));
    return static_cast<bool>(out.flush());
  }

 private:
  // The update after cairo's file: the signature dictionary, its field,
  // the catalog again with the form, a cross-reference section and the
  // trailer. False when the file's trailer or catalog cannot be found.
  bool MakeUpdate(const std::string& file, std::string* update, size_t* contents_at, size_t* range_at) const {
    const size_t trailer = file.rfind("trailer");
    const size_t startxref = file.rfind("startxref");
    if (trailer == std::string::npos || startxref == std::string::npos) return false;
    const long size = NumberAfter(file, "/Size", trailer);
    const long root = NumberAfter(file, "/Root", trailer);
    const long info = NumberAfter(file, "/Info", trailer);
    const long previous = NumberAfter(file, "startxref", startxref);
    const size_t catalog = file.rfind("\n" + std::to_string(root) + " 0 obj");
    const size_t catalog_end = catalog == std::string::npos ? catalog : file.find("endobj", catalog);
    const size_t dictionary = catalog == std::string::npos ? catalog : file.find("<<", catalog);
    const size_t dictionary_end = catalog_end == std::string::npos ? catalog_end : file.rfind(">>", catalog_end);
    if (size <= 0 || root <= 0 || previous <= 0 || dictionary_end == std::string::npos || dictionary > dictionary_end)
      return false;
    const long signature = size;
    const long field = size + 1;
    std::string& out = *update;
    out = "\n";
    const size_t signature_at = file.size() + out.size();
    out += std::to_string(signature) + " 0 obj\n<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached";
    out += " /M (D:20240321100000Z) /ByteRange [";
    *range_at = out.size();
    out += "0000000000 0000000000 0000000000 0000000000] /Contents ";
    *contents_at = out.size();
    out += "<" + std::string(reserved_digits_, '0') + "> >>\nendobj\n";
    const size_t field_at = file.size() + out.size();
    out += std::to_string(field) + " 0 obj\n<< /Type /Annot /Subtype /Widget /FT /Sig /T (Signature1) /V " +
           std::to_string(signature) + " 0 R /Rect [0 0 0 0] /F 132 >>\nendobj\n";
    const size_t catalog_at = file.size() + out.size();
    out += std::to_string(root) + " 0 obj\n" + file.substr(dictionary, dictionary_end - dictionary) +
           " /AcroForm << /Fields [" + std::to_string(field) + " 0 R] /SigFlags 3 >>\n>>\nendobj\n";
    const size_t xref_at = file.size() + out.size();
    char entries[256];
    std::snprintf(entries, sizeof entries, "xref\n%ld 1\n%010zu 00000 n \n%ld 2\n%010zu 00000 n \n%010zu 00000 n \n",
                  root, catalog_at, signature, signature_at, field_at);
    out += entries;
    out += "trailer\n<< /Size " + std::to_string(size + 2) + " /Root " + std::to_string(root) + " 0 R";
    if (info > 0) out += " /Info " + std::to_string(info) + " 0 R";
    out += " /Prev " + std::to_string(previous) + " >>\nstartxref\n" + std::to_string(xref_at) + "\n%%EOF\n";
    return true;
  }

  // The integer after the word at or after the offset; 0 when there is none.
  static long NumberAfter(const std::string& file, std::string_view word, size_t from) {
    const size_t at = file.find(word, from);
    return at == std::string::npos ? 0 : std::strtol(file.c_str() + at + word.size(), nullptr, 10);
  }

  using Piece = std::pair<const char*, size_t>;

  // The DER of the detached signature over the pieces in turn.
  std::vector<unsigned char> Signature(const std::vector<Piece>& first, Piece second) const {
    CMS_ContentInfo* cms = CMS_sign(signer_, key_, certificates_, nullptr,
                                    CMS_DETACHED | CMS_BINARY | CMS_NOATTR | CMS_PARTIAL);
    std::vector<unsigned char> der;
    if (cms == nullptr) return der;
    BIO* data = CMS_dataInit(cms, nullptr);
    bool fed = data != nullptr;
    for (const Piece& piece : first) fed = fed && BIO_write(data, piece.first, static_cast<int>(piece.second)) > 0;
    fed = fed && BIO_write(data, second.first, static_cast<int>(second.second)) > 0;
    if (fed && CMS_dataFinal(cms, data) == 1) {
      const int length = i2d_CMS_ContentInfo(cms, nullptr);
      if (length > 0) {
        der.resize(static_cast<size_t>(length));
        unsigned char* at = der.data();
        i2d_CMS_ContentInfo(cms, &at);
      }
    }
    if (data != nullptr) BIO_free_all(data);
    CMS_ContentInfo_free(cms);
    return der;
  }

  EVP_PKEY* key_;  // the signer's; owned by its certificate
  size_t reserved_digits_;
  STACK_OF(X509)* certificates_;  // owned, the chain but the signer's
  X509* signer_ = nullptr;        // owned, the last of the chain
};

// The hexadecimal digits our signature's Contents holds, 0 without one.
size_t ReservedDigits(const std::string& file) {
  const size_t at = file.find("/Contents <");
  if (at == std::string::npos) return 0;
  const size_t start = at + std::strlen("/Contents <");
  const size_t end = file.find('>', start);
  return end == std::string::npos ? 0 : end - start;
}

// A record of the sensors with the samples each, as the frame's document
// holds it, and its export through the module as the frame creates it.
class ExportRun {
 public:
  ExportRun(int sensors, int samples) {
    ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
    ProcessRecordShape shape;
    shape.sensors = sensors;
    shape.samples = samples;
    shape.channel_classes.assign(sensors, kelo::layout::test::kSensorChannelClass);
    record_ = file_.Build(CKeloStoreRecord::GetClassId(), [&](const CKeloStorage& root) {
      kelo::layout::test::AddProcessDevice(root, shape);
    });
    job_ = CKeloStorage::CreateTemporary(smfSingleWriter);
    job_.CreateProperty(kelo::exports::kJobStoragePathProperty).SetValueString(target().c_str(), false, true);
    registered_ = SUCCEEDED(CLSIDFromProgID(kelo::exports::kProgIdExportPdf, &clsid_));
  }

  bool registered() const { return registered_; }
  fs::path target() const { return folder_ / "record.pdf"; }
  fs::path peer_target() const { return folder_ / "peer.pdf"; }

  // session: the signing user's, or null for an unsigned export.
  bool Export(IDispatch* session) {
    CComPtr<IExport> module;
    return SUCCEEDED(CoCreateInstance(clsid_, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module))) &&
           SUCCEEDED(module->Export(job_.GetDispatch(), session, record_.GetDispatch()));
  }

  // The pages of our last export, for the peer to draw.
  std::vector<Page> Pages() const {
    const std::string bytes = ReadFile(target());
    std::vector<Page> pages;
    for (const std::string& content : PageContents(bytes)) pages.push_back(ParsePage(content, bytes));
    return pages;
  }

 private:
  kelo::sys::testing::TempFolder folder_{"kelo_bench_pdf"};
  kelo::layout::test::CRecordFile file_;
  CKeloStorage record_;
  CKeloStorage job_;
  CLSID clsid_{};
  bool registered_ = false;
};

// Ours exports the record, then the peer writes the same pages (and signs
// them when signer is given), in turn, in the thread's CPU time.
void RunExportPair(benchmark::State& state, IDispatch* session, const PeerSigner* signer) {
  ExportRun run(kSensors, kSamples);
  if (!run.registered()) {
    state.SkipWithError("the PDF export module is not registered");
    return;
  }
  const double before = PeakResidentMegabytes();
  // The peer's pages are those of a first export.
  if (!run.Export(session)) {
    state.SkipWithError("the export failed");
    return;
  }
  const std::vector<Page> pages = run.Pages();
  if (pages.empty()) {
    state.SkipWithError("no page contents were read back");
    return;
  }
  double ours = 0;
  double theirs = 0;
  size_t peer_size = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    const bool exported = run.Export(session);
    const double exported_at = ThreadSeconds();
    peer_size = WritePeerPdf(pages, run.peer_target());
    const bool signed_peer = peer_size != 0 && (signer == nullptr || signer->Sign(run.peer_target()));
    const double peer_done = ThreadSeconds();
    if (!exported || !signed_peer) {
      state.SkipWithError(!exported ? "the export failed" : peer_size == 0 ? "cairo wrote no PDF" : "the peer did not sign");
      return;
    }
    ours += exported_at - start;
    theirs += peer_done - exported_at;
    if (exported_at > start) ratios.push_back((peer_done - exported_at) / (exported_at - start));
    state.SetIterationTime(exported_at - start);
  }
  const std::string bytes = ReadFile(run.target());
  if (signer != nullptr) peer_size = static_cast<size_t>(fs::file_size(run.peer_target()));
  const double iterations = static_cast<double>(state.iterations());
  state.counters["peer_ms"] = theirs / iterations * 1e3;
  state.counters["peer/ours"] = ours > 0 ? theirs / ours : 0;
  kelo::bench::SetRatioSpread(state, ratios);
  kelo::bench::LabelPair(state, signer != nullptr ? "cairo PDF surface, signed by OpenSSL CMS" : "cairo PDF surface",
                         "thread CPU, in this process");
  state.counters["size_kB"] = static_cast<double>(bytes.size()) / 1024.0;
  state.counters["peer_kB"] = static_cast<double>(peer_size) / 1024.0;
  state.counters["size/peer"] = static_cast<double>(bytes.size()) / static_cast<double>(peer_size);
  state.counters["pages"] = PageCount(bytes);
  state.counters["peer_pages"] = static_cast<double>(pages.size());
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  state.counters["rss_before_MB"] = before;
}

void BM_ExportRecordWithFourSensors(benchmark::State& state) { RunExportPair(state, nullptr, nullptr); }
BENCHMARK(BM_ExportRecordWithFourSensors)->Unit(benchmark::kMillisecond)->UseManualTime();

// Both signed: ours by the session of a signing user, as the program signs
// an export; the peer by OpenSSL with the same key, the same chain and the
// room ours reserves.
void BM_ExportRecordWithFourSensorsSigned(benchmark::State& state) {
  using kelo::security::fixtures::Keys;
  ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
  SigningUser user;
  if (user.session() == nullptr) {
    state.SkipWithError("the signing user has no session");
    return;
  }
  std::size_t reserved = 0;
  {
    ExportRun first(1, 10);
    if (!first.registered() || !first.Export(user.session())) {
      state.SkipWithError("the signed export failed");
      return;
    }
    reserved = ReservedDigits(ReadFile(first.target())) / 2;
  }
  const PeerSigner signer(Keys().user.GetPrivateKey()->evp(),
                          {Keys().authority.GetCertContext()->encoded(), Keys().company.GetCertContext()->encoded(),
                           Keys().user.GetCertContext()->encoded()},
                          reserved);
  RunExportPair(state, user.session(), &signer);
}
BENCHMARK(BM_ExportRecordWithFourSensorsSigned)->Unit(benchmark::kMillisecond)->UseManualTime();

// A record of one hour and of 24 hours of samples at one a second, each
// exported in turn: the cost per sample at each size.
void BM_ExportGrowthOneHourToOneDay(benchmark::State& state) {
  constexpr int kHour = 3600;
  constexpr int kTrials = 3;
  struct Size {
    long samples;
    std::unique_ptr<ExportRun> run;
  };
  std::vector<Size> sizes;
  for (const int seconds : {kHour, 24 * kHour})
    sizes.push_back({static_cast<long>(kSensors) * seconds, std::make_unique<ExportRun>(kSensors, seconds)});
  kelo::bench::GrowthRoad road("PDF export", "sample");
  for (auto _ : state) {
    for (int trial = 0; trial < kTrials; ++trial) {
      for (const Size& size : sizes) {
        const double start = ThreadSeconds();
        if (!size.run->Export(nullptr)) {
          state.SkipWithError("the export failed");
          return;
        }
        road.Add(size.samples, ThreadSeconds() - start);
      }
    }
  }
  road.SetCounters(state);
  road.Print("thread CPU, the export through the module, " + std::to_string(kSensors) + " sensors");
}
BENCHMARK(BM_ExportGrowthOneHourToOneDay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

KELO_BENCH_MAIN();
