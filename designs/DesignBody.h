// DesignBody: what stored form and list designs share: the definition
// block, the window's creation rectangle, and reading and writing the body
// that follows the 16-byte header. A body is the design record only: the
// windows read it and build themselves from it, and hand their state to
// it before it is written (placements already in the units the stream
// keeps: dialog units for forms, pixels for lists).
#pragma once

#include "designs/FormDef.h"

class DesignInput;
class PStream;

class DesignBody {
 public:
  virtual ~DesignBody() = default;

  // kDesignForm or kDesignList.
  virtual int Kind() const = 0;
  // Answers the bytes written, or -1 when the stream refused them.
  virtual int WriteBody(PStream& stream) const = 0;
  // kDesignOk, or kDesignDamaged for bytes that do not hold together (the
  // body may then hold part of what was read).
  virtual int ReadBody(DesignInput& in) = 0;

  FormDef def;
  // The window's creation rectangle, in pixels.
  DesignRect rect;

 protected:
  DesignBody() = default;
  // The definition with the view's part behind it, which both bodies begin
  // with, and the window's rectangle (four i16).
  bool WriteHead(PStream& stream, const FormDef& stored) const;
  bool WriteRect(PStream& stream) const;
  bool ReadHead(DesignInput& in);
  bool ReadRect(DesignInput& in);
};
