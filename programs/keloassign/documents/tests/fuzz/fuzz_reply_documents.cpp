// The controller's reply-document readers over any text (at most
// kMaxReplyDocumentBytes read, nesting bounded): a refused document leaves
// every model as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "programs/keloassign/documents/reply_documents.h"
#include "programs/keloassign/documents/tests/fuzz/counting_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelo::assign;
  const std::string_view document(reinterpret_cast<const char*>(data), size);
  fuzz::CountingTree tree;
  if (!ReadUsageAnswer(document, tree) && tree.added != 0) std::abort();
  CKeloData list;
  if (!ReadUsageAnswerAsList(document, list) && list.Count() != 0) std::abort();
  CKeloData used;
  if (!ReadWhereUsed(document, used) && used.Count() != 0) std::abort();
  CKeloData materials;
  if (!ReadMaterialCheck(document, materials) && materials.Count() != 0) std::abort();
  RowNumbers numbers;
  std::vector<ChargeListRow> rows;
  if (!ReadPatientHistory(document, ChargeListPage::kPatientView, numbers, rows) && !rows.empty()) std::abort();
  return 0;
}
