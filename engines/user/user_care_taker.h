// The user engine's jobs. The maintenance brings the user file the host
// names up to the current layout: the store model's maintenance of every
// section, then every user's group choice list; what it changes is
// committed. It works on the engine's own file object when the host names
// the file the engine holds (never opening it a second time as a writer),
// else on a file object of its own. The check-up has nothing to check.
#pragma once

#include "engines/framework/engine_care_taker.h"

namespace kelo::user {

class CComEngineUser;

class CUserCareTaker : public kelo::engines::CEngineCareTaker<CComEngineUser> {};

class CUserCareTakerMaintenance : public CUserCareTaker {
 public:
  // True without a path or without a file at it; false when the file
  // cannot be opened, its maintenance fails or its commit fails.
  bool Run() override;
};

class CUserCareTakerCheckUp : public CUserCareTaker {
 public:
  bool Run() override { return true; }
};

// IKeloCareTaker::Run of the engine; the caller holds the engine lock.
HRESULT RunUserCareTaker(CComEngineUser& engine, const CComPtr<IUnknown>& engineNotice, const VARIANT& type,
                         const VARIANT& argument, const VARIANT& extra, const VARIANT& notice, VARIANT* result);

}  // namespace kelo::user
