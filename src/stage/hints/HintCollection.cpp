#include "stage/hints/HintCollection.h"

RT_REGISTER(HintCollection) {}
