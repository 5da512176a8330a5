// The control operations on a control's data, without a dialog around it.
#include <gtest/gtest.h>

#include "platform/ui/dialog_controls.h"

namespace {

TEST(ProgressOperations, StepsWrapToTheBottomEitherWayAndTheRangeKeepsThePosition) {
    ProgressState p;
    ASSERT_TRUE(SetProgressRange(p, 10, 20));
    EXPECT_EQ(p.position, 10);  // 0 was below the new range
    p.step = 6;
    StepProgress(p);
    EXPECT_EQ(p.position, 16);
    StepProgress(p);  // 22 is past the top
    EXPECT_EQ(p.position, 10);
    p.step = -1;
    StepProgress(p);  // 9 is below the bottom
    EXPECT_EQ(p.position, 10);

    EXPECT_FALSE(SetProgressRange(p, 5, 4));
    EXPECT_EQ(p.low, 10);
    SetProgressPosition(p, 99);
    EXPECT_EQ(p.position, 20);
}

TEST(ListOperations, ColumnsGoInBetweenAndRowsKeepTheirTextsUnderTheirColumns) {
    Control list;
    list.kind = ControlClass::ListView;
    EXPECT_EQ(InsertListColumn(list, 0, {"name", 50, 0}), 0);
    EXPECT_EQ(InsertListColumn(list, 9, {"score", 30, 0}), 1);  // past the end: appended
    EXPECT_EQ(InsertListColumn(list, -1, {"no", 1, 0}), -1);
    EXPECT_EQ(InsertListItem(list, 5, {{"Ann"}, -1}), 0);
    EXPECT_EQ(InsertListItem(list, 0, {{"Bob"}, -1}), 0);
    ASSERT_TRUE(SetListItemText(list, 1, 1, "120"));
    EXPECT_FALSE(SetListItemText(list, 1, 2, "x"));  // no third column
    EXPECT_FALSE(SetListItemText(list, 2, 0, "x"));  // no third row

    EXPECT_EQ(InsertListColumn(list, 1, {"date", 40, 0}), 1);
    EXPECT_EQ(list.rows[1].texts, (std::vector<std::string>{"Ann", "", "120"}));
    EXPECT_EQ(list.rows[0].texts, (std::vector<std::string>{"Bob"}));
}

}  // namespace
