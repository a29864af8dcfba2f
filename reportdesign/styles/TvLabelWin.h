// The "Select First Label" window: the report's label sheet drawn as a grid
// of numbered labels in which the user picks the label at which printing
// starts on a partly used sheet, and the print direction ("Dir"). Labels
// before the chosen one (those that will be skipped) are drawn grey, the
// chosen one red. The grid child "TvLabDispWin" takes the clicks and keys;
// the numbering and moves are LabelGrid's. OK stores the chosen index and
// the direction in the report's "Label Sheet" region; Cancel stores -1.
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

  // REQUIRES: `firstLabel` and the report outlive the window.
  TvLabelWin(owl::Window* parent, Report& report, int* firstLabel);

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

 protected:
  void WMClose(owl::Message& msg);
  void WMActivateHelp(owl::Message& msg);
  void BnOk(owl::Message& msg);
  void BnCancel(owl::Message& msg);
  void BnDir(owl::Message& msg);

 private:
  void Close(int index);

  Report& report_;
  int* firstLabel_;
  LabelStyle style_;
  LabelGrid grid_;
  int sheetWidth_;
  int sheetHeight_;
  SIZE gridSize_;
  SIZE innerSize_;
  AppFont buttonFont_;
  TvLabDispWin* display_;
  bool closing_ = false;

  friend class TvLabDispWin;
};

// Runs the window modally before a label run: the run's FirstLabelChooser.
class FirstLabelWindow : public FirstLabelChooser {
 public:
  int Choose(owl::Window* parent, Report& report) override;
};
