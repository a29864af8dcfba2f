// An MDI frame: the main window that holds the MDI client and its
// children. It offers every menu and accelerator command to the active MDI
// child first, and answers the Window-menu commands itself.
#pragma once

#include <windows.h>

#include "platform/owl/MdiClient.h"
#include "platform/owl/Window.h"

namespace owl {

// The Window-menu and Exit commands that the frame answers.
constexpr UINT kCmArrangeIcons = 24335;
constexpr UINT kCmTileChildren = 24336;
constexpr UINT kCmCascadeChildren = 24337;
constexpr UINT kCmCloseChildren = 24338;
constexpr UINT kCmExit = 24340;

class MdiFrame : public Window {
 public:
  // menuId: the menu resource of the frame, 0 for none.
  MdiFrame(const char* title, int menuId);

  static const MessageMap& ClassMap();
  const MessageMap& GetMessageMap() const override { return ClassMap(); }

  const char* GetClassName() const override { return "OwlMdiFrame"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  // Makes the MDI client (InitClientWindow), creates it, then the children.
  void SetupWindow() override;
  // Makes the frame's MDI client object; a derived frame answers its own.
  virtual MdiClient* InitClientWindow();

  bool IsMdiFrame() const override { return true; }
  HWND MdiClientHandle() const override { return client_ ? client_->Handle() : nullptr; }
  MdiClient* GetClient() const { return client_; }
  // The active MDI child's object, or null.
  Window* ActiveChild() const;

  // Asks every MDI child whether it may close; when all agree, destroys
  // them all and answers true.
  bool CloseChildren();

  bool OfferCommand(Message& msg) override;
  void DefCommandProc(Message& msg) override;
  void DefWndProc(Message& msg) override;

 protected:
  void CmArrangeIcons(Message& msg);
  void CmTileChildren(Message& msg);
  void CmCascadeChildren(Message& msg);
  void CmCloseChildren(Message& msg);
  void CmExit(Message& msg);

 private:
  MdiClient* client_ = nullptr;
};

}  // namespace owl
