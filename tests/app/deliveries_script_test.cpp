// The deliveries script: a visitor of each kind at the front door, each container collected and
// opened, and what came still there after a trip upstairs; it paints the README's pictures.
#include <gtest/gtest.h>

#include "run_pawhouse.h"
#include "scratch_dir.h"

namespace {

TEST(DeliveriesScript, EachVisitorBringsAContainerThatOpensAndTheGiftsStay) {
  testsupport::ScratchDir scratch{"deliveries"};
  testsupport::playPictureScript(scratch.dir(), "deliveries.txt", {"--scene", "1"}, 9);
}

}  // namespace
