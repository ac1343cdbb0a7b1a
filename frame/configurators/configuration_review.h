// Whether a received configuration part (company, devices or links) must be
// shown to the user before it replaces the current one, and why.
//
// A sealed document from a configured source is trusted as the setting
// says: with the expert setting off it is applied unseen. A plain document
// carries no proof of where it came from, so any change it brings is
// reviewed; so is a document that would remove every device or link, since
// an emptied list stops the practice's work. A received part with no
// content is reviewed only before the first transfer of its kind, and only
// when a document brought it.
#pragma once

#include "platform/atl/cstring.h"

namespace kelo::configurators {

struct ConfigurationFacts {
  bool expert = false;             // the expert setting
  bool has_data = false;           // a received document was merged at all
  bool sealed = false;             // that document was sealed
  bool has_current = true;         // the engine has a current part
  bool has_received = true;        // the working file has the part
  bool differs = false;            // the received part differs from the current one
  bool has_content = true;         // devices, links or a company name
  bool removes_everything = false; // every current device or link would go
  bool transfer_record = false;    // the user engine keeps a transfer record
  bool transfer_entry = false;     // that record has an entry for the kind
};

enum class ReviewReason {
  kNone,
  kPartMissing,
  kExpertDiffers,
  kPlainDocument,
  kRemovesEverything,
  kFirstEmptyTransfer,
};

// `company`: a missing received company counts as one without content.
ReviewReason ConfigurationReviewReason(const ConfigurationFacts& facts, bool company);

// The line the log shows before the review opens; empty for kNone.
CString ReviewReasonText(ReviewReason reason);

}  // namespace kelo::configurators
