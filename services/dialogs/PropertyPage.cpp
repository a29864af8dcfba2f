/*
 * Builds a page's controls directly on the sheet's window and switches them as a group. The first
 * Show runs Create and then Load; later calls only bring texts and windows back, and Hide takes
 * them away. These methods share controls_ and savedTexts_, which run in parallel: entry i of each
 * belongs to template item i, so the two must grow together.
 */
#include "services/dialogs/PropertyPage.h"

#include "services/dialogs/PropertySheet.h"
#include "services/dialogs/DialogResource.h"
#include "platform/ctl3d/Ctl3d.h"

namespace {

// What a control made by the dialog manager receives as its creation data:
// the size word, then the bytes.
std::vector<uint8_t> CreationBlock(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> block(2 + data.size());
  // The size goes in low byte first: 300 bytes of data give 0x2C, 0x01 and then the 300 bytes.
  block[0] = static_cast<uint8_t>(data.size());
  block[1] = static_cast<uint8_t>(data.size() >> 8);
  std::copy(data.begin(), data.end(), block.begin() + 2);
  return block;
}

// Edits answer WM_GETDLGCODE with DLGC_WANTCHARS. A label counts only with SS_NOPREFIX, where "&"
// is plain text and makes no mnemonic.
bool KeepsTextWhenHidden(HWND control) {
  if (SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) return true;
  char className[16];
  GetClassNameA(control, className, sizeof className);
  return lstrcmpiA(className, "Static") == 0 && (GetWindowLongA(control, GWL_STYLE) & SS_NOPREFIX) != 0;
}

std::string WindowText(HWND control) {
  int length = GetWindowTextLengthA(control);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  // The call needs room for the terminator but does not count it, so the string is cut back to the
  // copied length, or to nothing when 0 comes back.
  int copied = GetWindowTextA(control, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

}  // namespace

PropertyPage::PropertyPage(PropertySheet* sheet, int resourceId) : sheet_(sheet), resourceId_(resourceId) {}

PropertyPage::~PropertyPage() = default;

void PropertyPage::Create() {
  DialogTemplate page = LoadDialogTemplate(sheet_->Module(), resourceId_);
  if (!page.loaded || page.Count() == 0) {
    state_ = kNoTemplate;
    return;
  }
  HWND sheet = sheet_->Handle();
  HINSTANCE module = sheet_->Module();
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(sheet, WM_GETFONT, 0, 0));
  POINT origin = sheet_->PageOrigin();
  for (const DialogItem& item : page.items) {
    RECT r = {item.x, item.y, item.x + item.cx, item.y + item.cy};
    // The sheet's dialog units convert the rectangle, so a page is scaled by the sheet's font and
    // not by its own template's base units.
    MapDialogRect(sheet, &r);
    OffsetRect(&r, origin.x, origin.y);
    std::vector<uint8_t> data;
    if (!item.extraData.empty()) data = CreationBlock(item.extraData);
    HWND control =
        CreateWindowExA(item.exStyle, item.className.c_str(), item.text.c_str(),
                        (item.style | WS_CHILD) & ~WS_VISIBLE, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, sheet, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)),
                        module, data.empty() ? nullptr : data.data());
    if (control) {
      Ctl3dSubclassCtl(control);
      SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // A control that could not be made still takes a slot, as null, to keep the indexes of both
    // lists equal; the loops in Show and Hide skip it.
    controls_.push_back(control);
    savedTexts_.push_back(item.text);
  }
  state_ = kCreated;
}

int PropertyPage::Show() {
  if (state_ == kNotCreated) {
    Create();
    if (state_ == kCreated) Load();
  }
  if (state_ != kCreated) return 0;
  HDWP batch = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  // Each control goes behind the one before it, starting behind the tab strip, so the Tab key
  // follows template order.
  HWND after = sheet_->TabsHandle();
  for (size_t i = 0; i < controls_.size(); ++i) {
    HWND control = controls_[i];
    if (!control) continue;
    // An empty entry leaves the control's text alone, which is how the texts that Hide did not
    // take survive.
    if (!savedTexts_[i].empty()) SetWindowTextA(control, savedTexts_[i].c_str());
    if (batch)
      batch = DeferWindowPos(batch, control, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
    after = control;
  }
  if (batch) EndDeferWindowPos(batch);
  sheet_->SetHelpContext(helpContext_);
  return 1;
}

void PropertyPage::Hide() {
  HDWP batch = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  for (size_t i = 0; i < controls_.size(); ++i) {
    HWND control = controls_[i];
    if (!control) continue;
    if (KeepsTextWhenHidden(control)) {
      savedTexts_[i].clear();
    } else {
      // Read at the moment of hiding, so a caption changed while the page was shown comes back as
      // changed.
      savedTexts_[i] = WindowText(control);
      SetWindowTextA(control, "");
    }
    if (batch)
      batch = DeferWindowPos(batch, control, nullptr, 0, 0, 0, 0,
                             SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_HIDEWINDOW);
  }
  if (batch) EndDeferWindowPos(batch);
}

int PropertyPage::Command(owl::Message&) { return 1; }

HWND PropertyPage::Control(int id) const {
  for (HWND control : controls_)
    if (control && GetDlgCtrlID(control) == id) return control;
  return nullptr;
}

// Only the handle is swapped: the saved text keeps its slot and the old window is not destroyed
// here. A null `old` would match every slot whose control could not be made.
void PropertyPage::ReplaceControl(HWND old, HWND now) {
  for (HWND& control : controls_)
    if (control == old) control = now;
}

// Also false when the page has no such control or the box is in its third state.
bool PropertyPage::IsChecked(int id) const {
  HWND control = Control(id);
  return control && SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void PropertyPage::SetCheck(int id, bool checked) {
  if (HWND control = Control(id))
    SendMessageA(control, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
