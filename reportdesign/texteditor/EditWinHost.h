// What an element editor (EditWin) asks of the report editor window that
// holds it; that window implements this and is the editor's parent.
//
// Notifications the editor sends its parent as WM_COMMAND, wParam
// MAKEWPARAM(control id, code), lParam the editor's window:
//   EWN_SIZECHANGED    401  its device size changed (posted; sent after the
//                           Fonts dialog)
//   EWN_SETFOCUS       404  it got the focus (sent)
//   EWN_KILLFOCUS      405  it lost the focus (sent)
//   EWN_ELEMENTCHANGED 406  the element's definition was replaced (posted)
//   EWN_FILTERCHANGED  407  the element's filter was replaced (sent)
// An editor's control id is kEditWinFirstId + the element's id.
#pragma once

#include <windows.h>

#include <string>

class EditWin;
struct ElementDef;
struct FilterDef;
class ReportElement;

constexpr int EWN_SIZECHANGED = 401;
constexpr int EWN_SETFOCUS = 404;
constexpr int EWN_KILLFOCUS = 405;
constexpr int EWN_ELEMENTCHANGED = 406;
constexpr int EWN_FILTERCHANGED = 407;

constexpr int kEditWinFirstId = 1000;

// Option bits of the Data View command from an element editor; with
// kDataViewFieldOptions the field under the last click is named.
constexpr int kDataViewEditorOptions = 0x1020;
constexpr int kDataViewFieldOptions = 0x300;

class EditWinHost {
 public:
  // The element editors in element order, and the index of the current
  // one (-1 for none).
  virtual int EditorCount() const = 0;
  virtual EditWin* EditorAt(int index) const = 0;
  virtual int CurrentEditor() const = 0;
  // Magnification: zoom / zoomBase.
  virtual int GetZoom() const = 0;
  virtual int ZoomBase() const = 0;
  // 0 stored name, 1 field id, 2 description, 3 sample (kShow...).
  virtual int DisplayMode() const = 0;
  virtual bool ShowTabMarks() const = 0;
  virtual bool ShowMargins() const = 0;
  // The font tab marks are drawn in.
  virtual HFONT HostFont() const = 0;
  // The sample value of a field for display mode 3, a date in the
  // element's date format.
  virtual std::string GetSampleText(const ReportElement* element, const std::string& fieldName) = 0;
  // How many bytes the report's stored form may still grow by (negative
  // when it is too long already): what an edit may add.
  virtual int StoredRoom() = 0;
  // Scrolls so that the point (the host window's client coordinates) is
  // visible.
  virtual void ScrollIntoView(int x, int y) = 0;
  // The Data View command with its option bits and a field name or null.
  virtual void DataViewCommand(int options, const char* fieldName) = 0;
  // The shared report menu, whose "Element" and "Selection" popups are the
  // editor's context menus.
  virtual HMENU ReportMenu() const = 0;
  // The Edit Element dialog over copies of the element's definition and
  // filter, and the Edit Report Region dialog on the region at that index
  // of the report's list (-1 when absent): 1 for OK.
  virtual int RunElementDialog(ReportElement& element, ElementDef& def, FilterDef& filter) = 0;
  virtual int RunRegionDialog(int regionIndex) = 0;

 protected:
  ~EditWinHost() = default;
};
