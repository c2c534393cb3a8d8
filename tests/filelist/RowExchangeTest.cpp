/*
 * Tests ExchangeRowTexts, which swaps the text of the dragged row with a target row and moves the
 * dragged index to the target. It returns false and leaves both the rows and the index untouched
 * when the index is missing or out of range, when the target is out of range, or when the two
 * texts are equal.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RowExchange.h"

namespace quorvane {
namespace {

using Rows = std::vector<std::string>;

TEST(ExchangeRowTexts, SlowMoveCarriesTheTextAlong)
{
    Rows rows{"a", "b", "c"};
    std::optional<std::size_t> dragged = 0;
    // Each call swaps the texts and then updates dragged, so the second call carries the same text
    // one row further.
    EXPECT_TRUE(ExchangeRowTexts(rows, dragged, 1));
    EXPECT_EQ(rows, (Rows{"b", "a", "c"}));
    EXPECT_EQ(dragged, 1u);
    EXPECT_TRUE(ExchangeRowTexts(rows, dragged, 2));
    EXPECT_EQ(rows, (Rows{"b", "c", "a"}));
    EXPECT_EQ(dragged, 2u);
}

TEST(ExchangeRowTexts, JumpSwapsOnlyTheTwoRows)
{
    Rows rows{"a", "b", "c"};
    std::optional<std::size_t> dragged = 0;
    // A jump of two rows swaps only those rows, and the row between keeps its place.
    EXPECT_TRUE(ExchangeRowTexts(rows, dragged, 2));
    EXPECT_EQ(rows, (Rows{"c", "b", "a"}));
    EXPECT_EQ(dragged, 2u);
}

TEST(ExchangeRowTexts, EqualTextsNeverSwap)
{
    Rows rows{"a", "x", "x"};
    std::optional<std::size_t> dragged = 1;
    EXPECT_FALSE(ExchangeRowTexts(rows, dragged, 2));
    // A target equal to the dragged row also exchanges nothing.
    EXPECT_FALSE(ExchangeRowTexts(rows, dragged, 1));
    EXPECT_EQ(rows, (Rows{"a", "x", "x"}));
    EXPECT_EQ(dragged, 1u);
}

TEST(ExchangeRowTexts, MissingDraggedRowOrTargetExchangesNothing)
{
    Rows rows{"a", "b"};
    std::optional<std::size_t> none;
    EXPECT_FALSE(ExchangeRowTexts(rows, none, 1));
    std::optional<std::size_t> removed = 2;  // the row was removed since it was clicked
    EXPECT_FALSE(ExchangeRowTexts(rows, removed, 0));
    std::optional<std::size_t> dragged = 0;
    EXPECT_FALSE(ExchangeRowTexts(rows, dragged, 5));
    EXPECT_EQ(rows, (Rows{"a", "b"}));
    EXPECT_EQ(dragged, 0u);
}

}  // namespace
}  // namespace quorvane
