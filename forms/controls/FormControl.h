// The base of the controls on a form: a child window of the form that shows
// one field of the form's view (or, for frames and buttons, none), laid out
// in dialog units of the form. It keeps its own copies of its descriptor
// and style, asks the form through ControlHost for units, fonts, the design
// flag and the scroll origin, and finds its field through FieldBinding.
// Where it lies is decided by ControlGeometry; the window only applies it.
#pragma once

#include <windows.h>

#include "designs/ControlDesc.h"
#include "forms/controls/ControlGeometry.h"
#include "designs/ControlStyle.h"
#include "forms/controls/FieldBinding.h"
#include "platform/owl/Control.h"

class ControlHost;
class DatabaseView;

class FormControl : public owl::Control {
 public:
  FormControl(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
              ControlHost* host, DatabaseView* view);
  ~FormControl() override;

  // Makes an inner window before the control's own (the text box); nothing.
  virtual void CreateChild() {}
  int16_t GetType() const { return desc_.type; }
  const ControlDesc& GetDescriptor() const { return desc_; }
  // A new rectangle for the descriptor (design mode's default sizes); the
  // caller places the window again (Reposition).
  void SetDescriptorRect(int16_t left, int16_t top, int16_t right, int16_t bottom);
  const ControlStyle& GetStyle() const { return style_; }
  int ControlId() const { return id_; }
  // Display only, place and size from the descriptor, then the title.
  virtual void Reposition();
  virtual void GetPixelSize(int& width, int& height);
  RECT GetTitleRect() const { return titleRect_; }
  virtual void StorePosition();
  // Takes a new descriptor and style (an attribute dialog's, or the ones
  // an undone edit gives back): bound to its field again, placed from the
  // descriptor and repainted.
  virtual void Apply(const ControlDesc& desc, const ControlStyle& style);
  virtual void Bind(DatabaseView* view);
  virtual void Rebind() { Bind(binding_.GetView()); }
  virtual void Unbind() { binding_.Unbind(); }
  virtual void LoadValue() { modified_ = false; }
  // kStoreOk, kStoreUnbound or kStoreRefused; 0 for kinds without a value.
  virtual int StoreValue() { return 0; }
  virtual bool IsModified() const { return modified_; }
  virtual bool IsDirty() const { return dirty_; }
  // Paints the title on the form's scrolled device context.
  virtual void DrawTitle(HDC dc);
  virtual void SetTabStop(bool on);
  // Sets or clears WS_CLIPSIBLINGS on the creation style and the live window.
  void SetClipSiblings(bool on);
  virtual void MeasureTitle();
  bool IsDisplayOnly() const { return displayOnly_; }
  Field* GetField() const { return binding_.GetField(); }

  int GetCharWidth() const;
  int GetCharHeight() const;
  bool IsDesignMode() const;
  int GetScrollX() const;
  int GetScrollY() const;
  BaseUnits FormUnits() const { return {GetCharWidth(), GetCharHeight()}; }

  // The window is made where the descriptor puts it, at its size.
  bool Create() override;
  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;

 protected:
  // The size an edit box without a width of its own takes.
  virtual EditMetrics SizingMetrics() const { return EditMetrics(); }
  // Kinds sized by their caption: the control's font and the title length.
  EditMetrics CaptionMetrics() const;
  // The window's rectangle in the form's (scrolled) client coordinates.
  PixelRect WindowBox() const;
  // The text's extent with the form's title font.
  SIZE TitleExtent() const;
  // Edit boxes and text boxes: edits count only with the host's leave.
  bool MayEdit() const;
  // Edit commands of the menu (Cut, Copy, Paste, Delete, Undo) become the
  // control's messages. True when the command is done; Undo and other
  // commands go on to the default handling.
  bool SendEditCommand(int command);
  // For kinds that draw their caption inside: the title's rectangle is the
  // window's own; then StorePosition.
  void FitTitleToWindow();

  ControlDesc desc_;
  ControlStyle style_;
  ControlHost* host_;
  FieldBinding binding_;
  int id_;
  bool displayOnly_ = false;
  bool modified_ = false;
  bool dirty_ = false;
  HFONT windowFont_ = nullptr;
  RECT titleRect_ = {};

 private:
  void Init(DatabaseView* view);
};
