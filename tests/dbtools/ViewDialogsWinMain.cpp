// Entry of the view editor's window tests, run under Xvfb, with the pieces
// only these tests use.
#include <windows.h>

#include "base/MemoryStream.h"
#include "db/views/ViewSpec.h"
#include "db/views/DataView.h"
#include "tests/dbtools/ViewDialogsWinSupport.h"

// Puts the variable part straight after the fixed block, so one comparison of two results covers
// both and shows whether an action changed anything the view would store.
std::vector<uint8_t> StoredBytes(const DataView& view) {
  ViewSpec spec;
  view.WriteSpec(spec);
  std::vector<uint8_t> bytes(ViewSpec::kBlockSize);
  spec.WriteBlock(bytes.data());
  MemoryStream parts(65536);
  spec.WriteParts(parts);
  bytes.insert(bytes.end(), parts.Data(), parts.Data() + parts.Length());
  return bytes;
}

void SendSelChange(HWND dialog, int id) { SendNotify(dialog, id, LBN_SELCHANGE); }

void ChooseComboRow(HWND dialog, int id, int row) {
  // CB_SETCURSEL does not make the combo box notify its parent, so the CBN_SELCHANGE is sent by
  // hand; without it the dialog would not react to the new row.
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int main(int argc, char** argv) { return RunDialogTests(argc, argv, "View editor"); }
