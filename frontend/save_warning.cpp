/*
 * Decides once, at start, whether the warning stays: with no reason given its entity is switched
 * off, otherwise the reason is appended to the label's text.
 */
#include "frontend/save_warning.h"

#include "platform/engine/entity.h"
#include "platform/engine/preferences.h"
#include "platform/ui/ui_label.h"

void SaveWarning::Describe(bq::TypeBuilder<SaveWarning>&) {}

void SaveWarning::Start() {
  const std::string& why = bq::Preferences::NoSaveReason();
  if (why.empty()) {
    entity().SetActive(false);
    return;
  }
  if (auto* label = entity().GetComponent<bq::UILabel>()) label->text = string_text + why;
}
