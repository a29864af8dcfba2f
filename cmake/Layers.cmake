# The folders by layer, lowest first: a folder includes only folders on its
# own rung or below it. Folders on one rung are separated by spaces; a
# folder's subfolders are on its rung.
set(TAVRIN_LAYERS
  "base"
  "platform"
  "services"
  "db"
  "controls"
  "designs"
  "forms reports"
  "formdesign reportdesign dbtools"
  "shell")
