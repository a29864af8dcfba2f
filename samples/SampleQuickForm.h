// A form of the sample made as File New Form makes one: its view over the
// customers, then Quick Layout's edit boxes for the chosen fields, each
// titled by the field's description.
#pragma once

#include <memory>

class DataDictionary;
struct FormDesign;

constexpr const char* kSampleQuickForm = "CUSTCARD";

std::unique_ptr<FormDesign> QuickLayoutSampleForm(DataDictionary& dictionary);
