// The configurator sources: each looks in one place for the transfer files
// of its type and fingerprints every file it finds (the nominees). Only
// the newest file found can be pending, and only while the workstation has
// not taken its fingerprint: an older file is superseded, so a run never
// steps back to it. An executer asks the list for the pending nominee of
// the kind it applies and accepts or rejects it; accepting takes the file
// into the Transfer folder and records its fingerprint, and only its, in
// the transfers store, so the same file is not taken twice.
//
// A local source searches the deposit folders. A received file is opened
// read-only and never created; a deposit that is not an existing folder is
// skipped, and a link inside a deposit is never followed. A remote source
// downloads one file from the online service on a worker; only a complete
// download of at most kMaxTransferFileBytes is written, into the Transfer
// folder under a temporary name of its own (private to the user, ending
// in ".tmp"), and accepting it gives it the kind's own name there. A
// download not taken is removed with its source.
//
// Ownership: a source holds one reference to its notifier and its nominee
// list (renewed by every run), a remote one also to its download worker
// until Reset or destruction. A list holds one reference per source.
//
// GUI thread only; only the download runs on its worker, and the source
// reads the worker's results after the worker's thread has ended. Waiting
// for it keeps window messages flowing.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_feed.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_feed_list.h"
#include "frame/configurators/configurator_nominee.h"
#include "frame/configurators/configurator_nominees.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/transfer_files.h"

namespace kelo::app {
class CWorkerThreadInternetDownload;
}

namespace kelo::configurators {

// The name GetValue answers: the newest download's time (VT_R8, OLE date).
inline constexpr const char* kValueNewestDownload = "{F1BD13D5-9CC0-477E-BD8A-3CDE8F51B2A2}";

class CConfiguratorSource : public CConfiguratorFeed {
 public:
  ~CConfiguratorSource() override = default;

  LONG GetType() const { return type_; }
  const FeedContext& GetContext() const { return context_; }

  // Before Prepare a new nominee list; then Prepare and Transfer; once
  // both answered kResultDone every Step answers kResultDone at once.
  LONG Step(LONG argument);

  // Stores the notifier, then lets the subclass hand it on.
  void SetObject(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier);
  bool HasObject() const { return static_cast<bool>(notifier_); }
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> GetObject() const { return notifier_; }

  // Whether the transfers store knows the fingerprint for the kind the
  // source's type maps `kind` to (kTransferAny: any of a configuration's
  // three parts); false without a store or for a kind the type lacks.
  bool IsNew(const CString& fingerprint, LONG kind) const;
  // Stores the fingerprint under that kind; false without a store or for a
  // kind the type lacks.
  bool Record(const CString& fingerprint, LONG kind) const;

  virtual bool IsBusy() { return false; }
  virtual void Cancel() {}
  virtual void Reset() {}
  // The newest nominee when it is new for the kind; none otherwise. An
  // older file is superseded by the newest and never pending, so a run
  // never steps back to it.
  virtual kelo::corelib::CManagedObjectPtr<CConfiguratorNominee> GetPending(LONG kind);
  virtual bool HasPending(LONG kind);
  // Takes the accepted nominee into the Transfer folder (when this source
  // holds it) and records its fingerprint, and only its, under the kind; a
  // nominee this source does not hold records nothing here. With none and
  // kAcceptResetWhenNone the kind's fingerprint is reset. False when a
  // file could not be taken or a fingerprint not recorded.
  virtual bool Accept(const kelo::corelib::CManagedObjectPtr<CConfiguratorNominee>& nominee, LONG kind, LONG flags);
  virtual void Reject(const kelo::corelib::CManagedObjectPtr<CConfiguratorNominee>& nominee, LONG kind) {}
  // kValueNewestDownload on a remote source; empty otherwise.
  virtual CComVariant GetValue(const CString& name) { return CComVariant(); }

  const kelo::corelib::CManagedObjectPtr<CConfiguratorNominees>& GetNominees() const { return nominees_; }
  // The name shown in the source's messages: the base name of the type's
  // file kind (configuration, releases or installation package).
  CString GetKindName() const;

 protected:
  CConfiguratorSource(LONG location, LONG type, FeedContext context);

  virtual void OnNotifierChanged() {}

  // Fingerprints the file and keeps it as a nominee; a file taken before
  // is also copied into the Transfer folder when not there yet. A file
  // that cannot be read or unsealed is ignored.
  void Register(const CString& path, LONG time);
  // The text, followed by " (kind name)" when it is not empty, on the log.
  void Notify(UINT text_id) const;
  void NotifyText(const CString& text) const;
  // The path the file has in the Transfer folder: its last name part; a
  // ".tmp" download gets the kind name with the type's extension. Empty
  // when the name has no last part to keep.
  CString TransferPathOf(const CString& path) const;
  // Moves (same folder) or copies the file to `target`; with `replace` an
  // existing target is replaced, else kept.
  bool TakeFile(const CString& path, const CString& target, bool replace) const;

 private:
  // The store entry `kind` names for this type, or 0 for none.
  LONG StoreKindOf(LONG kind) const;
  bool TakeIntoTransferFolder(CConfiguratorNominee& nominee) const;
  // The workstation's own copy in the transfer folder, sealed under the
  // former shared pair, is sealed anew under the installation's; a deposit
  // other workstations read is never written.
  void SealOwnCopyAnew(const CString& copy) const;

  const LONG type_;
  const FeedContext context_;
  kelo::corelib::CManagedObjectPtr<CConfiguratorNominees> nominees_;
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier_;
};

class CConfiguratorSourceLocal : public CConfiguratorSource {
 public:
  CConfiguratorSourceLocal(LONG type, FeedContext context);

 protected:
  // Searches every deposit for the type's file names.
  LONG Prepare(LONG argument) override;
  // Sorts the nominees newest first.
  LONG Transfer(LONG argument) override;

 private:
  void Search(const CString& folder, int file_kind);
};

class CConfiguratorSourceRemote : public CConfiguratorSource {
 public:
  CConfiguratorSourceRemote(LONG type, FeedContext context);
  ~CConfiguratorSourceRemote() override;

  bool IsBusy() override;
  // Tells the download to stop and waits for its worker.
  void Cancel() override;
  // Drops the worker and clears the cancelled mark.
  void Reset() override;
  CComVariant GetValue(const CString& name) override;

 protected:
  // Starts the download; kResultFailed without a site reference, internet
  // engine or download file.
  LONG Prepare(LONG argument) override;
  // Waits for (no-wait flag 0) or polls the download; once it ended, the
  // complete file is registered.
  LONG Transfer(LONG argument) override;
  // Hands a running download the progress window of the new notifier.
  void OnNotifierChanged() override;

 private:
  // The window of the notifier's dialog channel, when it takes progress.
  kelo::app::IProgressWindow* ProgressWindow() const;
  // Removes the temporary download file when it was not taken.
  void DiscardDownload();

  kelo::corelib::CManagedObjectPtr<kelo::app::CWorkerThreadInternetDownload> worker_;
  CString download_path_;
  bool cancelled_ = false;
};

class CConfiguratorSources : public CConfiguratorFeedList<CConfiguratorSource> {
 public:
  bool HasPending(LONG kind) const;
  // The source that holds the newest file of all, when that file is
  // pending for the kind; none otherwise, so an older file of another
  // source is never taken over a newer one taken before.
  kelo::corelib::CManagedObjectPtr<CConfiguratorSource> FindPending(LONG kind) const;
  // Accept on every source; false when any failed.
  bool AcceptAll(const kelo::corelib::CManagedObjectPtr<CConfiguratorNominee>& nominee, LONG kind, LONG flags);
  void RejectAll(const kelo::corelib::CManagedObjectPtr<CConfiguratorNominee>& nominee, LONG kind);
  // The newest valid date among the sources' answers, VT_R8; else empty.
  CComVariant GetValue(const CString& name) const;
};

// A source of the type for each enabled entry of the data-feed list
// (profile "Maintenance\DataFeed", "Sources"), in its order.
kelo::corelib::CManagedObjectPtr<CConfiguratorSources> MakeSources(LONG type, const CString& data_feed, const FeedContext& context);

}  // namespace kelo::configurators
