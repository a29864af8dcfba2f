/*
 * Answers a list's row requests by moving a keyed table and reporting the position reached as the
 * row's key, and turns typed characters into searches of the same table. A character passes from
 * HandleRequest through AddTypeAheadChar into the typed text, then TypeAheadSearch looks up a
 * record and Select asks the window for it. The window answers with a selection notification, and
 * searchChanges_ lets Notify tell such an echo from a change made by the user, which discards the
 * typed text.
 */
#include "controls/scrollwindow/ListSource.h"

#include <cctype>
#include <string>

#include "services/settings/SettingsStore.h"
#include "controls/scrollwindow/TableRequest.h"
#include "db/fields/Field.h"
#include "db/tables/KeyedTable.h"
#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kNoLock = 0;

}  // namespace

// typeAheadOff_ is worked out from keyNav_, so keyNav_ must stay declared before it in the class.
ListSource::ListSource(KeyedTable* table, HWND window, const SettingsStore* settings)
    : table_(table),
      window_(window),
      settings_(settings),
      keyNav_(settings ? settings->GetInt(kKeyNav) : kKeyNavProgressive),
      typeAheadOff_(keyNav_ == kKeyNavOff || keyNav_ == kKeyNavBeep) {}

ListSource::~ListSource() = default;

int ListSource::SetRowWidth(int characters) {
  if (window_) SendMessageA(window_, SWM_SETROWWIDTH, static_cast<WPARAM>(characters), 0);
  return 1;
}

LRESULT ListSource::HandleRequest(UINT message, WPARAM wParam, ScrollRow* row) {
  if (message == SWM_CHAR) {
    if (keyNav_ == kKeyNavOff) return 1;
    if (AddTypeAheadChar(0, static_cast<int>(wParam)) == TypeAheadText::kChanged) {
      // Each selection change a search makes comes back as one SWN_SELCHANGE
      // that must keep the typed text; a search that leaves the selection
      // where it was sends none.
      LRESULT before = window_ ? SendMessageA(window_, SWM_GETCURKEY, 0, 0) : kNoKey;
      TypeAheadSearch(typed_.Text().c_str());
      LRESULT after = window_ ? SendMessageA(window_, SWM_GETCURKEY, 0, 0) : kNoKey;
      if (after != before) ++searchChanges_;
    }
    return 1;
  }
  if (!table_) return 0;
  if (message == SWM_NOTIFYCREATE || message == SWM_NOTIFYDESTROY) return 1;
  if (!row) return 0;
  int status = ReadRequestedRecord(*table_, static_cast<int>(message), row->key, position_);
  if (status == kNotARowRequest) return 0;
  if (status != 0) {
    // A failed read is marked in the row itself, while a message that is no row request leaves the
    // row untouched.
    row->key = kNoKey;
    return 0;
  }
  row->key = position_;
  FormatRow(row);
  return 1;
}

int ListSource::FormatRow(ScrollRow*) {
  rowText_.Assign("");
  return 0;
}

int ListSource::AddTypeAheadChar(int reset, int character) {
  if (typeAheadOff_) {
    if (keyNav_ == kKeyNavBeep && TypeAheadText::IsPrintable(character)) MessageBeep(0);
    return TypeAheadText::kUnchanged;
  }
  int changed = TypeAheadText::kUnchanged;
  if (reset || character == 0) {
    ClearTypeAhead();
    changed = TypeAheadText::kChanged;
    if (character == 0) return changed;
  }
  bool spaceResets = settings_ ? settings_->GetInt(kKeyNavSpace) != 0 : true;
  int typed = typed_.Type(character, keyNav_ == kKeyNavSingleKey, spaceResets, GetKeyState(VK_SHIFT) < 0);
  // After a reset the text has changed even when the character itself is ignored, so the kChanged
  // of the reset is kept.
  return typed != TypeAheadText::kUnchanged ? typed : changed;
}

void ListSource::ClearTypeAhead() {
  typed_.Clear();
  searchChanges_ = 0;
}

int ListSource::Notify(int code) {
  if (code != SWN_SELCHANGE) return 0;
  if (searchChanges_ > 0)
    --searchChanges_;
  else if (!typeAheadOff_)
    AddTypeAheadChar(0, 0);
  return 1;
}

void ListSource::TypeAheadSearch(const char* text) {
  if (!text || !table_) return;
  if (keyNav_ == kKeyNavSingleKey)
    SearchSingleKey(text);
  else
    SearchProgressive(text);
}

void ListSource::Select(int32_t position) {
  if (window_) SendMessageA(window_, SWM_SELECT, 0, position);
}

void ListSource::SearchProgressive(const char* text) {
  table_->ClearKey();
  std::vector<std::string> parts = TypeAheadText::KeyParts(text);
  // Parts beyond the table's key fields are dropped. The record found is selected even when it
  // does not start with the text, unlike in the single-key search.
  for (size_t i = 0; i < parts.size() && static_cast<int>(i) < table_->GetKeyFieldCount(); ++i)
    table_->GetKeyField(static_cast<int>(i))->SetText(parts[i].c_str());
  int32_t position = kNoKey;
  if (table_->Get(btr::kOpGetGreaterOrEqual, &position) == 0) Select(position);
}

int ListSource::KeyInitial() const {
  Field* first = table_->GetKeyField(0);
  if (!first) return 0;
  char initial[2] = {0, 0};
  first->GetText(initial, sizeof initial);
  return std::toupper(static_cast<unsigned char>(initial[0]));
}

// Repeating a letter walks through its records: with keys Adam, Alan and Bert and Adam selected, A
// reads Alan and selects it; A again reads Bert, which fails the letter test, so the lookup by key
// goes back to Adam.
void ListSource::SearchSingleKey(const char* text) {
  if (!*text || table_->GetKeyFieldCount() == 0) return;
  int letter = std::toupper(static_cast<unsigned char>(text[0]));
  int32_t position = kNoKey;
  int32_t selected = window_ ? static_cast<int32_t>(SendMessageA(window_, SWM_GETCURKEY, 0, 0)) : kNoKey;
  // Get Next continues from the record read last, so the selected record is read first to set the
  // starting point.
  if (selected == kNoKey || table_->GetDirect(selected, kNoLock) != 0) {
    if (table_->Get(btr::kOpGetFirst, &position) != 0) return;
  }
  if (table_->Get(btr::kOpGetNext, &position) == 0 && KeyInitial() == letter) {
    Select(position);
    return;
  }
  table_->ClearKey();
  table_->GetKeyField(0)->SetText(std::string(1, static_cast<char>(letter)).c_str());
  if (table_->Get(btr::kOpGetGreaterOrEqual, &position) == 0 && KeyInitial() == letter) Select(position);
}
