#include "frame/configurators/configuration_review.h"

#include "frame/configurators/configurator_texts.h"

namespace kelo::configurators {
namespace {

constexpr UINT kTextReviewPartMissing = 4032;
constexpr UINT kTextReviewExpertDiffers = 4033;
constexpr UINT kTextReviewPlainDocument = 4034;
constexpr UINT kTextReviewRemovesEverything = 4035;
constexpr UINT kTextReviewFirstEmptyTransfer = 4036;

}  // namespace

ReviewReason ConfigurationReviewReason(const ConfigurationFacts& facts, bool company) {
  if (facts.expert && (!facts.has_current || !facts.has_received)) return ReviewReason::kPartMissing;
  if (!facts.has_received && !company) return ReviewReason::kPartMissing;
  if (facts.expert && facts.differs) return ReviewReason::kExpertDiffers;
  if (facts.has_data && !facts.sealed && facts.differs) return ReviewReason::kPlainDocument;
  if (facts.removes_everything) return ReviewReason::kRemovesEverything;
  // Without a document the working copy is the current part itself: an
  // empty list that nobody sent is nothing to look over, at any start.
  const bool content = facts.has_received && facts.has_content;
  if (facts.has_data && !content && facts.transfer_record && !facts.transfer_entry)
    return ReviewReason::kFirstEmptyTransfer;
  return ReviewReason::kNone;
}

// The reasons' texts stand in the configurators' text table (and the
// language bundles) under these ids.
CString ReviewReasonText(ReviewReason reason) {
  switch (reason) {
    case ReviewReason::kPartMissing:
      return LoadConfiguratorText(kTextReviewPartMissing);
    case ReviewReason::kExpertDiffers:
      return LoadConfiguratorText(kTextReviewExpertDiffers);
    case ReviewReason::kPlainDocument:
      return LoadConfiguratorText(kTextReviewPlainDocument);
    case ReviewReason::kRemovesEverything:
      return LoadConfiguratorText(kTextReviewRemovesEverything);
    case ReviewReason::kFirstEmptyTransfer:
      return LoadConfiguratorText(kTextReviewFirstEmptyTransfer);
    case ReviewReason::kNone:
      break;
  }
  return CString();
}

}  // namespace kelo::configurators
