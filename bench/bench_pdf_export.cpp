// The PDF export of a record with 4 sensors of 10,000 samples each (the
// chart, the protocol tables and about 60 pages of measured values), through
// the module as the frame creates it, beside cairo writing a PDF of the same
// pages with an embedded font (goal: at least as fast, the file at most 1.5
// times the peer's).
//
// The peer is given the pages our export wrote, read back once: every line
// and every text with its font (regular or bold) and size. It draws them on
// a cairo PDF surface that writes a file, as a program that lays out the
// same pages itself would. Each iteration exports ours and then writes the
// peer's, timed in the thread's CPU time (the machine may be loaded): the
// benchmark's time is ours, the counters give the peer's, the ratio
// peer/ours (above 1: ours is faster), both files' sizes and their ratio
// (size/peer, the goal at most 1.5), and the document's pages and the
// program's peak resident memory.
//
//   bench_pdf_export --benchmark_counters_tabular=true --benchmark_repetitions=9
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ratio_line.h"
#include "corelib/storage_client/kelo_property.h"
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

void BM_ExportRecordWithFourSensors(benchmark::State& state) {
  ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
  kelo::layout::test::CRecordFile file;
  ProcessRecordShape shape;
  shape.sensors = kSensors;
  shape.samples = kSamples;
  shape.channel_classes.assign(kSensors, kelo::layout::test::kSensorChannelClass);
  CKeloStorage record = file.Build(CKeloStoreRecord::GetClassId(), [&](const CKeloStorage& root) {
    kelo::layout::test::AddProcessDevice(root, shape);
  });
  kelo::sys::testing::TempFolder folder{"kelo_bench_pdf"};
  const fs::path target = folder / "record.pdf";
  CKeloStorage job = CKeloStorage::CreateTemporary(smfSingleWriter);
  job.CreateProperty(kelo::exports::kJobStoragePathProperty).SetValueString(target.c_str(), false, true);
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kelo::exports::kProgIdExportPdf, &clsid))) {
    state.SkipWithError("the PDF export module is not registered");
    return;
  }
  auto export_once = [&] {
    CComPtr<IExport> module;
    return SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module))) &&
           SUCCEEDED(module->Export(job.GetDispatch(), nullptr, record.GetDispatch()));
  };
  const double before = PeakResidentMegabytes();
  // The peer's pages are those of a first export.
  if (!export_once()) {
    state.SkipWithError("the export failed");
    return;
  }
  const std::string first = ReadFile(target);
  std::vector<Page> pages;
  for (const std::string& content : PageContents(first)) pages.push_back(ParsePage(content, first));
  if (pages.empty()) {
    state.SkipWithError("no page contents were read back");
    return;
  }
  const fs::path peer_target = folder / "peer.pdf";
  double ours = 0;
  double theirs = 0;
  size_t peer_size = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    const bool exported = export_once();
    const double exported_at = ThreadSeconds();
    peer_size = WritePeerPdf(pages, peer_target);
    const double peer_done = ThreadSeconds();
    if (!exported || peer_size == 0) {
      state.SkipWithError(exported ? "cairo wrote no PDF" : "the export failed");
      return;
    }
    ours += exported_at - start;
    theirs += peer_done - exported_at;
    if (exported_at > start) ratios.push_back((peer_done - exported_at) / (exported_at - start));
    state.SetIterationTime(exported_at - start);
  }
  const std::string bytes = ReadFile(target);
  const double iterations = static_cast<double>(state.iterations());
  state.counters["peer_ms"] = theirs / iterations * 1e3;
  state.counters["peer/ours"] = ours > 0 ? theirs / ours : 0;
  kelo::bench::SetRatioSpread(state, ratios);
  kelo::bench::LabelPair(state, "cairo PDF surface", "thread CPU, in this process");
  state.counters["size_kB"] = static_cast<double>(bytes.size()) / 1024.0;
  state.counters["peer_kB"] = static_cast<double>(peer_size) / 1024.0;
  state.counters["size/peer"] = static_cast<double>(bytes.size()) / static_cast<double>(peer_size);
  state.counters["pages"] = PageCount(bytes);
  state.counters["peer_pages"] = static_cast<double>(pages.size());
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  state.counters["rss_before_MB"] = before;
}
BENCHMARK(BM_ExportRecordWithFourSensors)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

KELO_BENCH_MAIN();
