// The arithmetic of the score panels: labels, pin buckets, pin places and
// shortened names; and the packed solutions the replays compare.
#include <gtest/gtest.h>

#include "menus/score_board.hpp"
#include "menus/score_panel_rules.hpp"

TEST(ScorePanelRules, ScoresAboveAThousandShowAsThousands) {
  EXPECT_EQ(panelScoreLabel(7), "7");
  EXPECT_EQ(panelScoreLabel(1000), "1000");
  EXPECT_EQ(panelScoreLabel(1001), "1K");
  EXPECT_EQ(panelScoreLabel(1999), "1K");
  EXPECT_EQ(panelScoreLabel(424242), "424K");
  EXPECT_EQ(panelScoreLabel(-1), "-1");
}

TEST(ScorePanelRules, CountersTakeALeadingZeroBelowTen) {
  EXPECT_EQ(counterText(7), "07");
  EXPECT_EQ(counterText(0), "00");
  EXPECT_EQ(counterText(10), "10");
  EXPECT_EQ(counterText(1500), "1500");
}

TEST(ScorePanelRules, PinBucketsRoundToFiveDecimalsBeforeTheCut) {
  // Range 3: 16 / 3 x 3 is 16 -> bucket 15; 2.99999... rounds up to the next bucket.
  EXPECT_EQ(pinBucket(3, 0, 3), 15);
  EXPECT_EQ(pinBucket(0, 0, 3), 0);
  EXPECT_EQ(pinBucket(3, 3, 10), 0);
  EXPECT_EQ(pinBucket(4, 3, 10), 2);
  EXPECT_EQ(pinBucket(10, 3, 10), 15);
  // An empty board: range 1.
  EXPECT_EQ(pinBucket(5, 5, 5), 0);
}

TEST(ScorePanelRules, PinsInOneBucketStandAtDifferentHeightsAndPlaces) {
  // Level menu: dev lower than own in one bucket.
  PinPlace dev = pinPlace(10, 11, -1, 6, 0, 100);
  EXPECT_EQ(dev.heightLevel, 7);
  EXPECT_EQ(dev.shift, 6);
  PinPlace own = pinPlace(11, 10, -1, 7, 0, 100);
  EXPECT_EQ(own.heightLevel, 6);
  EXPECT_EQ(own.shift, 0);
  // Equal scores: dev at 6/7, own at full height, both at the same x.
  PinPlace devEqual = pinPlace(10, 10, -1, 6, 0, 100);
  PinPlace ownEqual = pinPlace(10, 10, -1, 7, 0, 100);
  EXPECT_EQ(devEqual.heightLevel, 6);
  EXPECT_EQ(ownEqual.heightLevel, 7);
  EXPECT_EQ(devEqual.shift, ownEqual.shift);
  // A pin one or two buckets right of another steps down.
  EXPECT_EQ(pinPlace(30, 20, -1, 6, 0, 160).heightLevel, 6);
  EXPECT_EQ(pinPlace(50, 20, -1, 6, 0, 160).heightLevel, 7);
  // The largest of three different scores in one bucket moves 12 to the left.
  EXPECT_EQ(pinPlace(12, 11, 10, 5, 0, 100).shift, 12);
  EXPECT_EQ(pinPlace(11, 12, 10, 5, 0, 100).shift, 6);
}

TEST(ScorePanelRules, RangeLabelsGiveWayToPinsAtTheEnds) {
  EXPECT_FALSE(showsMinimumLabel(0, 5));
  EXPECT_FALSE(showsMinimumLabel(5, 0));
  EXPECT_TRUE(showsMinimumLabel(1, 5));
  EXPECT_FALSE(showsMaximumLabel(14, 5));
  EXPECT_TRUE(showsMaximumLabel(13, 13));
  // Missing pins (score -1 under the minimum) count as bucket -1 or less.
  EXPECT_TRUE(showsMaximumLabel(labelBucket(-1, 0, 16), labelBucket(-1, 0, 16)));
}

TEST(ScorePanelRules, LongNamesAreCutAfterTheLastCharacterBeforeTheLimit) {
  EXPECT_EQ(fitNameLength({0, 10, 20}, 25), -1);
  EXPECT_EQ(fitNameLength({0, 10, 20, 30, 40}, 25), 3);
  EXPECT_EQ(fitNameLength({0, 10, 20, 30}, 20), 3);
  EXPECT_EQ(fitNameLength({}, 0), -1);
}

TEST(PackedSolutions, CellsAreReadBackAndComparedOverTheLevelsCells) {
  std::vector<int32_t> a = {static_cast<int32_t>(0x8badf00d), 0x04030201, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(hasPackedMarker(a));
  EXPECT_FALSE(hasPackedMarker({}));
  EXPECT_FALSE(hasPackedMarker({0, 1}));
  EXPECT_EQ(packedCell(a, 0), 1);
  EXPECT_EQ(packedCell(a, 3), 4);
  EXPECT_EQ(packedCell(a, 27), 0);
  EXPECT_EQ(packedCell(a, 500), 0);
  std::vector<int32_t> b = a;
  EXPECT_FALSE(packedCellsDiffer(a, b, 28));
  b[7] = 1 << 24;  // cell 27
  EXPECT_TRUE(packedCellsDiffer(a, b, 28));
  EXPECT_FALSE(packedCellsDiffer(a, b, 27));
}
