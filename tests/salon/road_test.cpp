// The fourth series played as a child plays it, by real taps and drags from
// the series chooser: each scene's road, and the whole series in one go.
#include <gtest/gtest.h>

#include "tests/salon/SalonHarness.h"

namespace {

class SalonRoad : public salon_test::SalonHarness {};

}  // namespace
