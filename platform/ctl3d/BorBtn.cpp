#include "platform/ctl3d/BorBtn.h"

bool RegisterBorBtnClass(HINSTANCE instance) {
  WNDCLASSA wc = {};
  if (GetClassInfoA(instance, "BorBtn", &wc) || GetClassInfoA(nullptr, "BorBtn", &wc)) return true;
  if (!GetClassInfoA(nullptr, "Button", &wc)) return false;
  // Global, so that dialog templates of any module find it.
  wc.style |= CS_GLOBALCLASS;
  wc.hInstance = instance;
  wc.lpszClassName = "BorBtn";
  return RegisterClassA(&wc) != 0;
}
