// The configurator targets: each delivers the data block the release
// export hands it to one place. A local target writes it into every enabled
// deposit folder as a file of its own (private to the user), written under
// a temporary name and renamed when complete, so a reader never sees half a
// file and a link standing in the deposit is replaced, never followed. A
// remote target uploads it to the online service on a worker.
//
// A target remembers the fingerprint that goes with the block it was given
// and whether it delivered it; MarkSent records that fingerprint as sent
// only for a target that delivered, so a failed delivery stays pending.
//
// Ownership: a target holds one reference to its notifier and shares the
// data block; a remote one holds its upload worker until Reset or
// destruction. A list holds one reference per target.
//
// GUI thread only; the upload runs on its worker, whose results are read
// after its thread has ended. Waiting for it keeps window messages flowing.
#pragma once

#include <memory>
#include <cstddef>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_feed.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_feed_list.h"
#include "frame/configurators/configurator_notifier.h"

namespace kelo::crypto {
class CCipherData;
}

namespace kelo::app {
class CWorkerThreadInternetUpload;
}

namespace kelo::store {
class CKeloStoreTransferValues;
}

namespace kelo::configurators {

class CConfiguratorTarget : public CConfiguratorFeed {
 public:
  ~CConfiguratorTarget() override = default;

  LONG GetType() const { return type_; }
  const FeedContext& GetContext() const { return context_; }

  // Prepare, then Transfer; once both answered kResultDone
  // every Step answers kResultDone at once.
  LONG Step(LONG argument);

  void SetObject(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier);
  bool HasObject() const { return static_cast<bool>(notifier_); }
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> GetObject() const { return notifier_; }

  // The block to deliver, as the export made it (sealed or plain), and the
  // release fingerprint it was made from.
  void SetData(std::shared_ptr<kelo::crypto::CCipherData> data, const CString& fingerprint);
  const std::shared_ptr<kelo::crypto::CCipherData>& GetData() const { return data_; }
  const CString& GetFingerprint() const { return fingerprint_; }
  void SetTransferFlag(bool flag) { transfer_flag_ = flag; }
  bool GetTransferFlag() const { return transfer_flag_; }
  // Stores only kResultDone: a delivery once made is not undone.
  void SetResult(LONG result);
  LONG GetResult() const { return result_; }

  // Records the block's fingerprint as sent on this target's channel when
  // the target delivered it; false when it did not, or without a
  // fingerprint or transfers store.
  bool MarkSent() const;

  virtual bool IsBusy() { return false; }
  virtual void Cancel() {}
  virtual void Reset() {}

 protected:
  CConfiguratorTarget(LONG location, LONG type, FeedContext context);

  virtual void OnNotifierChanged() {}
  virtual void OnDataChanged() {}

  // The text on the log, with a notifier.
  void Notify(UINT text_id) const;
  void NotifyText(const CString& text) const;

 private:
  const LONG type_;
  const FeedContext context_;
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier_;
  std::shared_ptr<kelo::crypto::CCipherData> data_;
  CString fingerprint_;
  bool transfer_flag_ = false;
  LONG result_ = kResultFailed;
};

class CConfiguratorTargetLocal : public CConfiguratorTarget {
 public:
  CConfiguratorTargetLocal(LONG type, FeedContext context);

  // Writes `bytes` to `path` through a new 0600 temporary file of the same
  // folder, renamed over the path once written and flushed; false, with
  // nothing left behind, on any failure.
  static bool WriteFileAtomically(const CString& path, const BYTE* bytes, std::size_t size);

 protected:
  // Writes the block into every deposit that is an existing folder; done
  // (the result) once one file was written whole.
  LONG Prepare(LONG argument) override;
  LONG Transfer(LONG argument) override;
};

class CConfiguratorTargetRemote : public CConfiguratorTarget {
 public:
  CConfiguratorTargetRemote(LONG type, FeedContext context);
  ~CConfiguratorTargetRemote() override;

  bool IsBusy() override;
  // Waits for the worker, then marks the target cancelled.
  void Cancel() override;
  void Reset() override;

 protected:
  // Starts the upload; kResultFailed without a site reference, data,
  // internet engine, or when the worker does not start.
  LONG Prepare(LONG argument) override;
  // Waits for (no-wait flag 0) or polls the upload; kResultDone, and the
  // result set, only for an upload the engine answered with success.
  LONG Transfer(LONG argument) override;

 private:
  kelo::corelib::CManagedObjectPtr<kelo::app::CWorkerThreadInternetUpload> worker_;
  bool cancelled_ = false;
};

class CConfiguratorTargets : public CConfiguratorFeedList<CConfiguratorTarget> {
 public:
  void SetData(const std::shared_ptr<kelo::crypto::CCipherData>& data, const CString& fingerprint);
  void SetTransferFlag(bool flag);
  // MarkSent on every target; the number of targets that recorded.
  int MarkSent() const;
};

// The sent-releases record's text for a place: the online service's is the
// record's text, the deposits' its second text.
void SetSentText(kelo::store::CKeloStoreTransferValues& values, LONG location, const CString& fingerprint);

// A target of the type for each enabled entry of the data-feed list
// (profile "Maintenance\DataFeed", "Targets"), in its order.
kelo::corelib::CManagedObjectPtr<CConfiguratorTargets> MakeTargets(LONG type, const CString& data_feed, const FeedContext& context);

}  // namespace kelo::configurators
