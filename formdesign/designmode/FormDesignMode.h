// Design mode of one form window: the selection and its marks, moving and
// sizing with the mouse and the arrow keys, the rubber band, tab-order
// mode, alignment, spacing, sizing and centring, deleting, the design tool
// strip's buttons and the status-bar texts. The arithmetic is in
// DesignGeometry, DesignLayout and DesignSelection; this class reads the
// windows, draws, and moves them. The controls keep their descriptors in
// step with their windows (in the form's own dialog units); design mode
// only moves and sizes windows.
//
// The design history: every operation that changes controls calls
// Record(kind) exactly once, after it has found that it will change
// something and before it changes anything:
//   move by the mouse   kUndoMove at the button press; DropRecord() at the
//                       release when the mouse did not move
//   size by a handle    kUndoSize likewise
//   align, space,
//   centre              kUndoAlign
//   equal and default
//   sizes               kUndoSize
//   delete              kUndoDeleteControl (the controls still exist)
//   tab-order mode      kUndoTabOrder on entering and on leaving;
//                       DropRecord() when it is left with nothing picked
// A keyboard move records nothing. The Undo command (385, and the frame's
// Edit Undo) takes the newest step back; the history lives as long as the
// designer, that is as long as design mode. The commands still to come
// record through the same two calls:
//   a new control       kUndoNewControl with the new control's id, once it
//                       has been placed
//   attribute dialogs   kUndoEditControl before the first dialog runs
//   Fonts               kUndoChangeFonts before the fonts change (the
//                       dialog works on copies; the step keeps the old ones)
//   Colors              kUndoChangeColors before the dialog; DropRecord()
//                       when it is cancelled
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "formdesign/designmode/DesignGeometry.h"
#include "formdesign/designmode/DesignLayout.h"
#include "formdesign/designmode/DesignSelection.h"
#include "formdesign/undo/FormUndoTarget.h"
#include "formdesign/undo/UndoManager.h"
#include "forms/datawindow/FormDesigner.h"

class FormControl;

// Tracker states.
constexpr int kTrackIdle = 0;
constexpr int kTrackBand = 1;
constexpr int kTrackMove = 2;
constexpr int kTrackSize = 3;

class FormDesignMode : public FormDesigner {
 public:
  explicit FormDesignMode(Form& form);
  ~FormDesignMode() override;

  bool Input(owl::Message& msg) override;
  bool Command(int id) override;
  void Paint(HDC dc, const RECT& area) override;
  void Sized() override { UpdateStatus(); }
  void FillMenuState(FormMenuState& state) const override;
  void AddAlignmentButtons(ControlPad& pad) override;
  void Leave() override;

  const DesignSelection& Selection() const { return selection_; }
  bool TabOrderMode() const { return tabOrder_; }
  int TrackerState() const { return tracker_.state; }
  // The status-bar text as it stands.
  std::string StatusText() const;

  // A step of the design history, before the change it takes back (see
  // above); DropRecord lets the newest go again.
  void Record(int kind, int argument = 0) { undo_.Record(kind, argument); }
  void DropRecord() { undo_.Drop(1); }

 protected:
  // The control of that index in the form's list becomes selected (with
  // `extend` added to the selection); `update` renews the status text.
  void SelectControl(int index, bool extend, bool update);
  // The control of that index takes the descriptor and style, its lookup
  // window's caption renewed, as the history applies them.
  void ApplyControl(int index, const ControlDesc& desc, const ControlStyle& style) {
    undoTarget_.ApplyControl(index, desc, style);
  }

 private:
  struct Tracker {
    int index = -1;
    int zone = kZoneNone;
    int state = kTrackIdle;
    POINT start = {0, 0};
    POINT current = {0, 0};
    PixelRect outline;
    bool captured = false;
    bool clipped = false;
  };

  const std::vector<FormControl*>& Controls() const;
  PixelRect RectOf(const FormControl& control) const;
  PixelRect OuterOf(const FormControl& control) const;
  PixelRect DesignArea() const;
  // Mode 0: outer rectangles with 2 pixels more, 2: control rectangles.
  PixelRect SelectionArea(int mode) const;
  // What the form paints of a control: its outer rectangle and, for a combo
  // box, the outline of its list's reach; and that of the selection, with
  // 2 pixels more.
  PixelRect PaintedOf(const FormControl& control) const;
  PixelRect SelectionPaint() const;
  std::vector<PixelRect> SelectedOuters() const;
  std::vector<LayoutItem> SelectedItems() const;
  bool HitTest(POINT point, bool skipSelected, bool shift, HitResult* hit) const;

  void LButtonDown(POINT point, bool shift);
  void MouseMove(POINT point);
  void LButtonUp();
  void RButtonDown(POINT point, bool shift);
  bool SetCursor(owl::Message& msg);
  bool KeyDown(WPARAM key);

  void SelectNextControl();
  void PickTabControl(POINT point);
  void SetTabOrder();
  void EndTabOrder();
  void Nudge(int direction);
  void EndKeyboardMove(bool apply);
  void Align(int command);
  void Space(int command);
  void Resize(int command);
  void DefaultSize(int command);
  void DeleteControls();
  // The newest step taken back, the frames drawn again over it.
  void UndoStep();
  void DesignLookup();
  void ShowControlMenu();
  // The Fonts and Colors dialogs over the form's definition.
  void ChangeFonts();
  void ChangeColors();

  // Moves each selected window by the offset, repaints what changed.
  void MoveSelection(int dx, int dy);
  // Puts the selected windows where `placed` says (selection order).
  void PlaceSelection(const std::vector<PixelRect>& placed, bool sizes);
  void Changed();
  void Invalidate(const PixelRect& area);
  void RedrawFrames();
  void UpdateStatus();

  // The outline is drawn by inverting pixels; what was drawn is drawn once
  // more to take it away.
  void ShowOutline();
  void HideOutline();
  void DrawRects(const std::vector<PixelRect>& rects, bool dashed);
  void StartTracking();
  void ResetTracker();

  Form& form_;
  DesignSelection selection_;
  Tracker tracker_;
  KeyboardMove keyMove_;
  bool tabOrder_ = false;
  HWND previousTab_ = nullptr;
  HCURSOR tabCursor_ = nullptr;
  std::vector<PixelRect> drawn_;
  bool drawnDashed_ = false;
  FormUndoTarget undoTarget_{form_, selection_};
  UndoManager undo_{undoTarget_};
};

// What the program installs: a FormDesignMode for each form designed.
class FormDesignModeMaker : public FormDesignerMaker {
 public:
  std::unique_ptr<FormDesigner> Make(Form& form) override;
};
