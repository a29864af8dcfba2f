/*
 * Asks for a page number in a NumericEdit limited to the existing pages and writes it to the
 * caller's int only when Ok accepts it. That int is read in SetupWindow and written in Ok, so it
 * must outlive the dialog.
 */
#include "reports/windows/GoToPageDialog.h"

#include <algorithm>
#include <cstdlib>

#include "controls/numeric/NumericEdit.h"
#include "resources/ResourceIds.h"

namespace {

NumericEditSpec PageSpec(int highest) {
  NumericEditSpec spec;
  spec.step = 1;
  spec.min = 1;
  // With no complete page yet (highest 0) the range becomes 1 to 1 instead of an empty one.
  spec.max = std::max(1, highest);
  return spec;
}

}  // namespace

GoToPageDialog::GoToPageDialog(owl::Window* parent, int* page, int highest)
    : AppDialog(parent, IDD_GO_TO_PAGE),
      page_(page),
      number_(new NumericEdit(this, IDC_GO_TO_PAGE_NUMBER, PageSpec(highest))) {}

void GoToPageDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  number_->SetValue(*page_, false);
  FocusItem(IDC_GO_TO_PAGE_NUMBER, true);
}

void GoToPageDialog::Ok(owl::Message&) {
  char text[NumericEdit::kTextLimit + 1] = "";
  GetDlgItemTextA(Handle(), IDC_GO_TO_PAGE_NUMBER, text, sizeof text);
  char* end = nullptr;
  const long typed = strtol(text, &end, 10);
  // A number outside the pages stays in the edit for correction.
  if (end == text || !number_->IsValid(static_cast<int32_t>(typed))) {
    MessageBeep(MB_OK);
    FocusItem(IDC_GO_TO_PAGE_NUMBER, true);
    return;
  }
  *page_ = static_cast<int>(typed);
  Destroy(IDOK);
}
