/*
 * Registers the camera marker; it has no fields to load.
 */
#include "core/PixelCameraSupport.h"

RT_REGISTER(PixelCameraSupport) {}
