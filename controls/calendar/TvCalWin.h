// The pop-up month calendar over a date field ("TvCalWin"): a grid of days
// with the year and month neighbours as buttons, OK and Cancel, moves by
// mouse and keys, and the Go To Date dialog for typed dates. The caller
// hands it a date, creates it and pumps messages until its window is gone;
// the date is written only when the user accepts. The main window is
// disabled meanwhile and the calendar is the application's keyboard
// window. The object deletes itself with its window.
#pragma once

#include <windows.h>

#include "services/fonts/AppFont.h"
#include "base/Date.h"
#include "controls/calendar/CalendarModel.h"
#include "platform/owl/Button.h"
#include "platform/owl/Window.h"

// Help context of the calendar.
constexpr unsigned kCalendarHelpContext = 16;

class TvCalWin : public owl::Window {
 public:
  // Button ids.
  static constexpr int kYearOn = 10;
  static constexpr int kYearBack = 11;
  static constexpr int kMonthOn = 12;
  static constexpr int kMonthBack = 13;

  // REQUIRES: target outlives the window.
  TvCalWin(owl::Window* parent, Date* target);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "TvCalWin"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  const CalendarModel& Model() const { return model_; }
  // Opens Go To Date, starting with `typed` when it is not 0.
  void GoToDate(char typed);

 protected:
  void WMLButtonDown(owl::Message& msg);
  void WMLButtonDblClk(owl::Message& msg);
  void WMRButtonDown(owl::Message& msg);
  void WMKeyDown(owl::Message& msg);
  void WMChar(owl::Message& msg);
  void WMClose(owl::Message& msg);
  void WMNCHitTest(owl::Message& msg);
  void WMFrame(owl::Message& msg);
  void WMGetDlgCode(owl::Message& msg);
  void CmToday(owl::Message& msg);
  void CmGoToDate(owl::Message& msg);
  void BnYearOn(owl::Message& msg);
  void BnYearBack(owl::Message& msg);
  void BnMonthOn(owl::Message& msg);
  void BnMonthBack(owl::Message& msg);
  void BnOk(owl::Message& msg);
  void BnCancel(owl::Message& msg);

 private:
  // Repaints what a move changed; `oldDay` is the day shown before it.
  void Show(CalRedraw redraw, int oldDay);
  void SetButtonTexts();
  void InvalidateDay(int day);
  void Accept();
  // Gives back the help context, the keyboard and the main window, and
  // destroys the calendar.
  void Close();
  void DrawDay(HDC dc, int day);

  Date* target_;
  CalendarModel model_;
  owl::Window* savedKeyboardWindow_ = nullptr;
  AppFont dayFont_;
  AppFont titleFont_;
  AppFont weekdayFont_;
  AppFont buttonFont_;
  owl::Button* yearBack_;
  owl::Button* monthBack_;
  owl::Button* monthOn_;
  owl::Button* yearOn_;
  owl::Button* ok_;
  owl::Button* cancel_;
  bool closing_ = false;
};
