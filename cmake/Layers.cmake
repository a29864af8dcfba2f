# The folders by layer, lowest first: a folder includes only folders on its
# own rung or below it. Folders on one rung are separated by spaces; a
# folder's subfolders are on its rung. Our own layers over the machine are
# checked one by one (platform/<layer>). resources/ is below everything;
# samples/ and bench/ build on the program's code and sit above it.
set(TAVRIN_LAYERS
  "resources"
  "base"
  "platform/btrieve"
  "platform/dblib"
  "platform/ctl3d"
  "platform/owl"
  "services"
  "db"
  "controls"
  "designs"
  "forms reports"
  "formdesign reportdesign dbtools"
  "samples"
  "shell"
  "bench")
