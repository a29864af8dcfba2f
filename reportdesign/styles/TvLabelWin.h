// The label window: a label sheet drawn as a grid of numbered labels.
// As "Select First Label" the user picks in it the label at which printing
// starts on a partly used sheet, and the print direction ("Dir"). Labels
// before the chosen one (those that will be skipped) are drawn grey, the
// chosen one red. The grid child "TvLabDispWin" takes the clicks and keys;
// the numbering and moves are LabelGrid's. OK stores the chosen index and
// the direction in the report's "Label Sheet" region; Cancel stores -1.
// As "Label Preview" it shows a style being edited, modeless, in the
// screen's top-right corner, and follows the dialogs through Update.
// The window deletes itself with its window.
#pragma once

#include <windows.h>

#include "platform/owl/Button.h"
#include "platform/owl/Window.h"
#include "reportdesign/styles/LabelGrid.h"
#include "reports/model/Report.h"
#include "services/fonts/AppFont.h"

constexpr unsigned kLabelWindowHelpContext = 20;

class TvLabDispWin;

class TvLabelWin : public owl::Window {
 public:
  static constexpr int kDirButton = 300;

  // Select First Label. REQUIRES: `firstLabel` and the report outlive the
  // window.
  TvLabelWin(owl::Window* parent, Report& report, int* firstLabel);
  // Label Preview of a copy of `style`; `*holder` is cleared when the
  // window goes (REQUIRES: the holder outlives the window).
  TvLabelWin(owl::Window* parent, const LabelStyle& style, TvLabelWin** holder);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "TvLabelWin"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  const LabelGrid& Grid() const { return grid_; }
  const LabelStyle& Style() const { return style_; }
  // The grid's labels as the grid child draws them, in its pixels.
  RECT LabelRect(int row, int column) const;
  void MakeCurrent(int index);
  void Key(WPARAM key);
  void Accept();
  void Cancel();
  bool IsPreview() const { return report_ == nullptr; }
  // Shows another style (null: the same) and print direction (0: the same).
  void Update(const LabelStyle* style, int direction);
  // Puts the window just below `window`: a preview beside its dialog never
  // hides the dialog's buttons.
  void StayBelow(HWND window);

 protected:
  void WMClose(owl::Message& msg);
  void WMDestroy(owl::Message& msg);
  void WMActivateHelp(owl::Message& msg);
  void BnOk(owl::Message& msg);
  void BnCancel(owl::Message& msg);
  void BnDir(owl::Message& msg);

 private:
  void Close(int index);
  // The grid's and window's sizes for the style's sheet.
  void Measure();
  // The window's rectangle for its inner size, at the place of its mode.
  RECT Placement() const;
  // Places the grid and the buttons in the inner area.
  void LayOut();

  Report* report_ = nullptr;
  int* firstLabel_ = nullptr;
  TvLabelWin** holder_ = nullptr;
  LabelStyle style_;
  LabelGrid grid_;
  int sheetWidth_;
  int sheetHeight_;
  SIZE gridSize_;
  SIZE innerSize_;
  AppFont buttonFont_;
  TvLabDispWin* display_;
  owl::Button* ok_ = nullptr;
  owl::Button* cancel_ = nullptr;
  owl::Button* dir_ = nullptr;
  bool closing_ = false;

  friend class TvLabDispWin;
};

// Runs the window modally before a label run: the run's FirstLabelChooser.
class FirstLabelWindow : public FirstLabelChooser {
 public:
  int Choose(owl::Window* parent, Report& report) override;
};
