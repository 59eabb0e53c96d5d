#pragma once

// Whether this build carries one of the product's own customisation keys (AppUtils::appName is exactly "vantor" or
// "vantor-private", letter case included); customised builds leave out what is tied to the product's own services.
bool isDefaultCustomizedKey();
