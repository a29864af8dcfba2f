/*
 * Measures, fills and paints an owner-drawn combo box whose items are single tabbed strings. The
 * constructor takes the row height and widest character from the font, and SetupWindow turns them
 * into columns once the window has a width. AddItem composes each string for the display mode of
 * that moment, and the getters and SelectByName take it apart again by the current mode. Changing
 * the mode therefore leaves strings already in the list as they were.
 */
#include "controls/fieldlists/ValueCombo.h"

#include "services/fonts/FontSpec.h"
#include "controls/fieldlists/DragListLayout.h"
#include "controls/fieldlists/FieldListLayout.h"
#include "controls/fieldlists/FieldText.h"

ValueCombo::ValueCombo(owl::Window* parent, int controlId, int displayMode)
    : owl::ComboBox(parent, controlId),
      font_("MS Sans Serif", 8, kFontBold, nullptr, GetSysColor(COLOR_WINDOWTEXT)),
      columns_(4, 0),
      displayMode_(displayMode) {
  // The screen's device context serves here because the control has no window yet. The height
  // can't wait for SetupWindow: Windows asks for a fixed item height while it creates the control.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font_.Handle());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The 2 extra pixels leave one above and one below the text, which DrawItem starts at top + 1.
  itemHeight_ = metrics.tmHeight + metrics.tmExternalLeading + 2;
  maxCharWidth_ = metrics.tmMaxCharWidth;
}

void ValueCombo::SetupWindow() {
  owl::ComboBox::SetupWindow();
  RECT client;
  GetClientRect(Handle(), &client);
  innerWidth_ = client.right - client.left;
  // Until this runs the columns are four zeros, since they depend on the client width.
  columns_ = ValueComboColumns(displayMode_, maxCharWidth_, innerWidth_);
}

bool ValueCombo::MeasureItem(MEASUREITEMSTRUCT& item) {
  item.itemHeight = static_cast<UINT>(itemHeight_);
  return true;
}

int ValueCombo::AddItem(const string& name, const string& description) {
  return owl::ComboBox::AddString(ComposeFieldText(name.CStr(), description.CStr(), displayMode_).c_str());
}

std::string ValueCombo::SelectedText() const {
  int index = GetSelIndex();
  return index < 0 ? std::string() : GetString(index);
}

// Items without a description have no tab: their one part is the name in
// every mode, so a mode-3 item still answers its name.
string ValueCombo::GetSelectedPart(int part) const {
  std::string text = SelectedText();
  return text.empty() ? string() : string(FieldTextPart(text, part).c_str());
}

string ValueCombo::GetSelectedName() const { return FieldTextName(SelectedText(), displayMode_).c_str(); }

string ValueCombo::GetSelectedDescription() const {
  return FieldTextDescription(SelectedText(), displayMode_).c_str();
}

int ValueCombo::SelectByName(const string& name) {
  int found = -1;
  // Mode 1 items hold no name to compare with, so the search is skipped and the selection is
  // cleared below.
  if (!name.IsEmpty() && displayMode_ != kFieldShowDescription) {
    if (displayMode_ == kFieldShowDescriptionName) {
      for (int i = 0, count = GetCount(); i < count && found < 0; ++i)
        if (FieldTextPart(GetString(i), 2) == name.CStr()) found = i;
    } else {
      // The tab closes the name, so a search for "Net" can't stop at "Network".
      std::string prefix = std::string(name.CStr()) + '\t';
      int hit = owl::ComboBox::FindString(prefix.c_str(), -1);
      found = hit >= 0 ? hit : -1;
    }
  }
  SetSelIndex(found);
  return found;
}

void ValueCombo::DrawItem(DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return;
  HDC dc = item.hDC;
  if ((item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0) {
    RECT fill = item.rcItem;
    // The fill stays off the outermost pixels, where DrawFocusRect inverts its frame.
    InflateRect(&fill, -1, -1);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HBRUSH background = nullptr;
    if (selected) {
      background = GetSysColorBrush(COLOR_HIGHLIGHT);
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      if (Parent() && Parent()->Handle())
        background = reinterpret_cast<HBRUSH>(SendMessageA(Parent()->Handle(), WM_CTLCOLORLISTBOX,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(Handle())));
      // The text colour is set after the parent has answered, as its handler may change the
      // colours of the same device context.
      if (!background) background = GetSysColorBrush(COLOR_WINDOW);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    FillRect(dc, &fill, background);
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(dc, font_.Handle());
    auto width = [dc](const std::string& part) {
      SIZE size;
      GetTextExtentPoint32A(dc, part.c_str(), static_cast<int>(part.size()), &size);
      return static_cast<int>(size.cx);
    };
    std::string text = GetString(static_cast<int>(item.itemID));
    for (const TabPiece& piece : LayoutTabPieces(text, item.rcItem.left + 2, columns_, maxCharWidth_, width))
      ExtTextOutA(dc, piece.x, item.rcItem.top + 1, ETO_CLIPPED, &item.rcItem, piece.text.c_str(),
                  static_cast<UINT>(piece.text.size()), nullptr);
    SelectObject(dc, old);
    if (item.itemAction == ODA_DRAWENTIRE && (item.itemState & ODS_FOCUS) != 0 && item.rcItem.left == 0)
      DrawFocusRect(dc, &item.rcItem);
  } else if (item.itemAction == ODA_FOCUS) {
    // Drawing the frame inverts pixels, so the same call shows it when focus arrives and removes
    // it when focus leaves.
    DrawFocusRect(dc, &item.rcItem);
  }
}
