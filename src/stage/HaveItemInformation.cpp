#include "stage/HaveItemInformation.h"

ItemInformation* HaveItemInformation::GetItemInformation() const { return nullptr; }
