#include "frame/configurators/configuration_review.h"

namespace kelo::configurators {

ReviewReason ConfigurationReviewReason(const ConfigurationFacts& facts, bool company) {
  if (facts.expert && (!facts.has_current || !facts.has_received)) return ReviewReason::kPartMissing;
  if (!facts.has_received && !company) return ReviewReason::kPartMissing;
  if (facts.expert && facts.differs) return ReviewReason::kExpertDiffers;
  if (facts.has_data && !facts.sealed && facts.differs) return ReviewReason::kPlainDocument;
  if (facts.removes_everything) return ReviewReason::kRemovesEverything;
  const bool content = facts.has_received && facts.has_content;
  if (!content && facts.transfer_record && !facts.transfer_entry) return ReviewReason::kFirstEmptyTransfer;
  return ReviewReason::kNone;
}

CString ReviewReasonText(ReviewReason reason) {
  switch (reason) {
    case ReviewReason::kPartMissing:
      return "The received configuration lacks this part; please check it before it is applied.";
    case ReviewReason::kExpertDiffers:
      return "The received configuration differs from this workstation's; please review the changes.";
    case ReviewReason::kPlainDocument:
      return "The received configuration is not sealed, so its origin is unproven; please review the changes.";
    case ReviewReason::kRemovesEverything:
      return "The received configuration would remove every entry of this list; please confirm the changes.";
    case ReviewReason::kFirstEmptyTransfer:
      return "The received configuration is empty and none was taken before; please complete it.";
    case ReviewReason::kNone:
      break;
  }
  return CString();
}

}  // namespace kelo::configurators
