// The Frame Attributes dialog: a frame's title and where it stands, whether
// it is a frame or a line, its border, its font and text colour, with a
// preview of the border that follows every choice.
#pragma once

#include "formdesign/dialogs/ControlAttributesDialog.h"
#include "platform/owl/Window.h"

// Frame style bits of the descriptor's flags.
constexpr uint32_t kFrameStyleTitleLeft = 0x0001;
constexpr uint32_t kFrameStyleTitleRight = 0x0002;
constexpr uint32_t kFrameStyleTitleTop = 0x0004;
constexpr uint32_t kFrameStyleTitleBottom = 0x0008;
constexpr uint32_t kFrameStyleTitleCentre = 0x0010;
constexpr uint32_t kFrameStyleBorder = 0x0020;
constexpr uint32_t kFrameStyleRaised = 0x0100;
constexpr uint32_t kFrameStyleInset = 0x0200;
constexpr uint32_t kFrameStyleEmbossed = 0x0400;
constexpr uint32_t kFrameStyleHorizontalLine = 0x0800;
constexpr uint32_t kFrameStyleVerticalLine = 0x1000;
constexpr uint32_t kFrameStyleTitleOutside = 0x2000;

// Paints a frame style word's border over the button face.
class FrameStylePreview : public owl::Window {
 public:
  explicit FrameStylePreview(owl::Window* parent);

  const char* GetClassName() const override { return "TvFDW"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  void SetStyle(uint32_t style);
  uint32_t Style() const { return style_; }

 private:
  uint32_t style_ = 0;
};

class FrameAttributesDialog : public ControlAttributesDialog {
 public:
  FrameAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style, ControlHost* host,
                        bool newControl);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;
  int GetCtlColorType() override { return CTLCOLOR_STATIC; }

  FrameStylePreview* Preview() const { return preview_; }

 private:
  // The dialog's choices over the bits of `style` that it does not edit.
  uint32_t StoreStyle(uint32_t style) const;

  FrameStylePreview* preview_ = nullptr;
};
