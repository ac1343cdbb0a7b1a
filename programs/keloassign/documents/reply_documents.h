// The controller's reply documents: the usage-check answer (a charge and
// its instruments, into the charge tree or, for the devalue page, a list),
// the assignment-check answer (where and on whom a charge was used), the
// material-check answer and the MyKelo patient history (rows of the page's
// history grid). Each document is read whole into a temporary model and
// handed over only when it was readable: a refused document changes
// nothing. Nesting deeper than kMaxReplyDepth is refused as unreadable.
// Texts are UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/keloassign/documents/charge_list.h"
#include "kits/companion/codes/kelo_data.h"

namespace kelo::assign {

using kelo::controller::CKeloData;

inline constexpr std::size_t kMaxReplyDepth = 64;
// Longer documents are refused unread (a history of years stays far below).
inline constexpr std::size_t kMaxReplyDocumentBytes = 16 * 1024 * 1024;

// Image positions of the charge tree's image list.
enum class TreeImage { kCharge = 0, kChargeAlone = 1, kWithChildren = 2, kInstrument = 3, kNative = 6 };

// The ten texts a charge-tree item carries; readers fill what their
// document gives, the rest stays empty.
struct TreeItemData {
  std::string id;
  std::string type_or_template;
  std::string number_or_counter;
  std::string load_id;
  std::string program;
  std::string device;
  std::string device_serial;
  std::string instrument_id;
  std::string instrument_name;
  std::string date;
};

struct ChargeTreeItem {
  std::string text;     // column 0
  std::string column1;  // charges only
  TreeImage image = TreeImage::kCharge;
  std::optional<TreeImage> column1_image;
  TreeItemData data;
  std::vector<ChargeTreeItem> children;
};

// The charge tree of page "Sterile goods" as the reader sees it.
class ChargeTreeSink {
 public:
  virtual ~ChargeTreeSink() = default;
  // A first-level item shows exactly `text` in its first column.
  virtual bool HasCharge(const std::string& text) const = 0;
  virtual void AddCharge(ChargeTreeItem item) = 0;
};

// A usage-check answer for page 0: a new charge of format FMT_ORLAN (with
// its instruments) or FMT_KELO (never with sub-items); a charge already
// listed or of another format adds nothing and counts as read.
bool ReadUsageAnswer(std::string_view document, ChargeTreeSink& tree);
// A usage-check answer for the devalue page: one nested list appended.
bool ReadUsageAnswerAsList(std::string_view document, CKeloData& data);
// An assignment-check answer: "charge", "prog", "doc", then one nested list
// per assignment ("date", and "name", "birth", "insurance" with a patient).
bool ReadWhereUsed(std::string_view document, CKeloData& data);
// A material-check answer: "option", "error", then one nested list per material.
bool ReadMaterialCheck(std::string_view document, CKeloData& data);
// A patient history: rows appended for the page shown (doctor and remark
// rows only on the patient view); a history for no charge-list page is
// dropped unread and counts as read.
bool ReadPatientHistory(std::string_view document, std::optional<ChargeListPage> page, RowNumbers& numbers,
                        std::vector<ChargeListRow>& rows);

}  // namespace kelo::assign
