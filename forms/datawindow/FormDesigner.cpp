/*
 * Keeps one program-wide maker pointer, null until one is installed, without owning it.
 */
#include "forms/datawindow/FormDesigner.h"

namespace {

FormDesignerMaker* installedMaker = nullptr;

}  // namespace

void SetFormDesignerMaker(FormDesignerMaker* maker) { installedMaker = maker; }

FormDesignerMaker* InstalledFormDesigner() { return installedMaker; }
