# The folders by layer, lowest first: a folder includes only folders on its
# own rung or below it. Folders on one rung are separated by spaces.
set(TAVRIN_LAYERS
  "base"
  "platform"
  "services"
  "db"
  "controls"
  "forms reports"
  "formdesign reportdesign dbtools"
  "shell")
