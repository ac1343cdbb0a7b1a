// Review dialogs that answer each review with the next end code of a
// script, none once the script is used up (as a program without the
// dialog); the test keeps what each review was shown.
#pragma once

#include <optional>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/configurators/configurator_wizards.h"

namespace kelo::configurators::test {

class ScriptedReviews : public IConfiguratorWizards {
 public:
  std::optional<int> RunWizard(ConfiguratorWizard) override { return std::nullopt; }
  std::optional<int> RunReview(ConfiguratorWizard wizard, const kelo::corelib::CKeloStorage& part) override {
    Shown(wizard, part);
    if (answers.empty()) return std::nullopt;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void AddRightsNeeded(ConfiguratorWizard, kelo::app::CCollectionRightsNeeded&) override {}

  std::vector<int> answers;

 protected:
  virtual void Shown(ConfiguratorWizard wizard, const kelo::corelib::CKeloStorage& part) = 0;
};

}  // namespace kelo::configurators::test
