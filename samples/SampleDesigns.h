// The stored designs of the sample database, made through the design
// writers: a customer form with an embedded list of the customer's orders;
// an order form with a lookup window on the customer number, combo boxes
// over the valid values of the shipping method and the status, and an
// embedded list of order lines whose edit form looks products up; a
// product form; a product list and a customer list; and a saved desktop with the two
// forms and the product list side by side.
#pragma once

class DataDictionary;

// The ids under which they are stored in _FORMS.
constexpr const char* kSampleCustomerForm = "CUSTFORM";
constexpr const char* kSampleOrderForm = "ORDFORM";
constexpr const char* kSampleProductForm = "PRODFORM";
constexpr const char* kSampleProductList = "PRODLIST";
constexpr const char* kSampleCustomerList = "CUSTLIST";
constexpr const char* kSampleCityList = "CITYLIST";
constexpr const char* kSampleDesktop = "ORDDESK";

// Stores the designs and the desktop in the dictionary's _FORMS table: 0, or the first
// status that was not 0.
int StoreSampleDesigns(DataDictionary& dictionary);
