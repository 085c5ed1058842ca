/*
 * Builds its seeker on the shared NavSystem, then ensures that gets ticked.
 */
#include "stage/nav/PathRequester.h"

#include "stage/nav/NavHost.h"

RT_REGISTER(PathRequester) {}

PathRequester::PathRequester() : seeker_(std::make_unique<rt::Seeker>(NavHost::Nav())) { NavHost::EnsureSystem(); }
