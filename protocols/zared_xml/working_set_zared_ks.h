// CWorkingSetZaredKs: what the protocol of the Zared KS web interface
// remembers between its requests: the language of the block pages, the
// mode, the protocol ids still to fetch and already fetched, and the
// progress through the current id's event block and graphic.
//
// An id whose block or graphic requests keep failing is not given up: it is
// held back for a pause that doubles with every further run of failures,
// reported once per run, and fetched again from its start.
//
// Owned by the family's state and shared with its frames on the one thread
// that drives them; no lock. Nothing of it is stored.
#pragma once

#include <string>
#include <utility>

#include "platform/base/wintypes.h"
#include "protocols/http/id_cache.h"
#include "protocols/http/working_set.h"

namespace kelo::zared {

class CWorkingSetZaredKs : public http::CWorkingSet {
 public:
  // How long a run of failed block or graphic requests may last.
  static constexpr DWORD kFailureLimit = 300000;
  // The first pause of an id that keeps failing, and the longest.
  static constexpr DWORD kFirstHoldBack = 300000;
  static constexpr DWORD kLongestHoldBack = 3600000;

  struct CData {
    std::string state;
    bool IsActive() const { return state == "active"; }
    bool IsFinished() const { return state == "finished"; }
  };
  struct CGraphic : CData {
    LONG offset = -1;
    LONG length = -1;
    LONG total = -1;
    // The offset the last graphic request asked for: pages never go back.
    LONG asked = -1;
  };
  struct CBlock : CData {
    LONG count = -1;
    LONG index = -1;
  };

  std::string& Language() { return language_; }
  bool Deferred() const { return deferred_; }
  // The Mode property: 1 is live, every other value defers.
  void SetLive(bool live) { deferred_ = !live; }

  // Made on first use, with the mode of that moment.
  http::CIdCache& Ids();
  // The pending id that is due now (not held back); empty when none.
  std::string FrontId();
  bool HasId() { return !FrontId().empty(); }

  CData& Data() { return data_; }
  CBlock& Block() { return block_; }
  CGraphic& Graphic() { return graphic_; }
  bool BlockComplete() const;
  bool GraphicComplete() const;
  // The offset the next graphic request asks for (and remembers).
  LONG NextGraphicOffset();

  // The current id is done: its progress is cleared and it leaves the
  // cache, remembered; an id held back stays.
  void Reset();

  // A block or graphic request succeeded.
  void ClearFailure();
  // A block or graphic request failed; true when the run of failures has
  // lasted the limit: the id is then held back and its progress cleared.
  bool TrackFailure();
  // The id to report as failing, once; empty when there is none.
  std::string TakeFailingReport() { return std::exchange(failing_report_, std::string()); }

 private:
  void ClearProgress();

  std::string language_;
  bool deferred_ = true;
  kelo::corelib::CManagedObjectPtr<http::CIdCache> ids_;
  CGraphic graphic_;
  CBlock block_;
  CData data_;
  bool failing_ = false;
  DWORD failing_since_ = 0;
  bool held_back_ = false;
  DWORD held_back_until_ = 0;
  DWORD hold_back_ = kFirstHoldBack;
  std::string failing_report_;
};

}  // namespace kelo::zared
