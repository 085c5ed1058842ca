#pragma once
// Lives in core/ (core code holds it by value); this name stays for the code that includes it here.
#include "core/Dir4.h"
