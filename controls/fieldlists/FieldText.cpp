/*
 * Packs a field's name and description into one string in the order the mode asks for, and unpacks
 * them by splitting at the first tab.
 */
#include "controls/fieldlists/FieldText.h"

std::string ComposeFieldText(const std::string& name, const std::string& description, int mode) {
  std::string text;
  switch (mode) {
    case kFieldShowName:
      text = name + '\t';
      break;
    case kFieldShowDescription:
      text = description + '\t';
      break;
    case kFieldShowNameDescription:
      text = name + '\t' + description;
      break;
    case kFieldShowDescriptionName:
      text = description + '\t' + name;
      break;
    default:
      break;
  }
  // An empty name with the description "Price" in mode 2 gives "Price" with no tab, and
  // FieldTextPart then returns "Price" for both parts.
  if (!text.empty() && text[0] == '\t') text.erase(0, 1);
  return text;
}

std::string FieldTextPart(const std::string& text, int part) {
  size_t tab = text.find('\t');
  if (tab == std::string::npos) return text;
  // Later tabs stay in part 2, and a `part` other than 1 counts as 2.
  return part == 1 ? text.substr(0, tab) : text.substr(tab + 1);
}

std::string FieldTextName(const std::string& text, int mode) {
  switch (mode) {
    case kFieldShowName:
    case kFieldShowNameDescription:
      return FieldTextPart(text, 1);
    case kFieldShowDescriptionName:
      return FieldTextPart(text, 2);
    default:
      return std::string();
  }
}

std::string FieldTextDescription(const std::string& text, int mode) {
  switch (mode) {
    case kFieldShowDescription:
    case kFieldShowDescriptionName:
      return FieldTextPart(text, 1);
    case kFieldShowNameDescription:
      return FieldTextPart(text, 2);
    default:
      return std::string();
  }
}
