#include "base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

base::Result<int> parse_digit(char c) {
  if (c < '0' || c > '9') return base::Error{std::string("not a digit: ") + c};
  return c - '0';
}

base::Result<void> check_even(int n) {
  if (n % 2 != 0) return base::Error{"odd: " + std::to_string(n)};
  return {};
}

base::Result<int> doubled_even_digit(char c) {
  ASSIGN_OR_RETURN(int digit, parse_digit(c));
  RETURN_IF_ERROR(check_even(digit));
  return digit * 2;
}

base::Result<std::unique_ptr<int>> boxed(int n) { return std::make_unique<int>(n); }

base::Result<int> unboxed(int n) {
  // Move-only values pass through the macro without a copy.
  ASSIGN_OR_RETURN(auto box, boxed(n));
  ASSIGN_OR_RETURN(auto again, boxed(*box + 1));
  return *again;
}

TEST(Result, TryMacrosPassTheFirstErrorUpUnchanged) {
  struct Case {
    char input;
    bool ok;
    std::string expected;
  };
  for (const Case& c : {Case{'4', true, "8"}, Case{'x', false, "not a digit: x"}, Case{'3', false, "odd: 3"}}) {
    auto result = doubled_even_digit(c.input);
    ASSERT_EQ(result.ok(), c.ok) << c.input;
    EXPECT_EQ(c.ok ? std::to_string(*result) : result.error(), c.expected);
  }
}

TEST(Result, AssignOrReturnMovesValuesOut) {
  auto result = unboxed(41);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(*result, 42);
}

}  // namespace
