// An owner-drawn push button of a dialog that shows its caption and a drop
// arrow and, when pressed, drops a pop-up menu of commands given as one
// comma-separated text (empty items are separators); the chosen item
// reaches the dialog as WM_COMMAND with its command id.
#pragma once

#include <windows.h>

#include <string>

#include "controls/menubutton/MenuItems.h"
#include "platform/owl/Button.h"

class MenuButton : public owl::Button {
 public:
  // The dialog's button `controlId` (BS_OWNERDRAW); item n (not counting
  // separators) has command firstCommand + n.
  MenuButton(owl::Window* parent, int controlId, int bitmapId, int firstCommand, const char* items);
  ~MenuButton() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void SetupWindow() override;

  void ODADrawEntire(DRAWITEMSTRUCT& item) override;
  void ODAFocus(DRAWITEMSTRUCT& item) override;
  // Draws the whole button.
  void ODASelect(DRAWITEMSTRUCT& item) override;
  virtual void CheckItem(int index, bool check);
  virtual void EnableItem(int index, bool enable);
  virtual void SetItemFlags(int index, uint16_t flags, bool on);
  virtual void Layout();
  virtual void ShowMenu();

  const MenuItems& Items() const { return items_; }
  const RECT& TextRect() const { return textRect_; }
  POINT ArrowPosition() const { return POINT{arrowX_, arrowY_}; }

 protected:
  void WMLButtonDown(owl::Message& msg);

 private:
  MenuItems items_;
  HBITMAP arrow_;
  RECT textRect_{0, 0, 0, 0};
  int arrowX_ = 0;
  int arrowY_ = 0;
  int arrowWidth_ = 0;
  int arrowHeight_ = 0;
};
