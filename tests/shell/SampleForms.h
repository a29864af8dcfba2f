// Designs the window tests add to their copy of the sample database.
#pragma once

#include <memory>
#include <string>

class DesignBody;
struct FormDesign;

// A top-level form over the sample's customers that enters every required
// field in edit boxes.
std::unique_ptr<FormDesign> CustomerEntryForm(const char* id, const char* description);

// Stores the design in the _FORMS table of the sample copy in `directory`
// (the copy's dictionary SAMPLE), beside the sample's own designs.
void StoreInSample(const std::string& directory, const DesignBody& design);
