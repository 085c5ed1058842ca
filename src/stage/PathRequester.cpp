/*
 * Builds a Seeker on NavHost's navigation data, then calls EnsureSystem from the constructor body.
 */
#include "stage/PathRequester.h"

#include "stage/NavHost.h"

RT_REGISTER(PathRequester) {}

PathRequester::PathRequester() : seeker_(std::make_unique<rt::Seeker>(NavHost::Nav())) { NavHost::EnsureSystem(); }
