#include "stage/ButtonObject.h"

