/*
 * Registers the label pool, whose behaviour comes from PoolingManagerBase.
 */
#include "title/SpeedRunBackLabelLine.h"

RT_REGISTER(SpeedRunBackLabelLine) { b.Base<PoolingManagerBase>(); }
