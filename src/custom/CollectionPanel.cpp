#include "custom/CollectionPanel.h"

RT_REGISTER(CollectionPanel) {}
