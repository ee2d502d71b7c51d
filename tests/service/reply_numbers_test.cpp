#include "service/reply_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

struct VersionCase {
    std::string reply;
    int32_t value;
};

class ReadVersionNumberTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(ReadVersionNumberTest, ReadsTheReply) {
    EXPECT_EQ(ReadVersionNumber(GetParam().reply), GetParam().value) << '"' << GetParam().reply << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReadVersionNumberTest,
    ::testing::Values(VersionCase{"20121001", 20121001}, VersionCase{"20121002", 20121002},
                      VersionCase{"0", 0}, VersionCase{"-5", -5}, VersionCase{"+7", 7},
                      VersionCase{" 20121001\r\n", 20121001}, VersionCase{"\t42 ", 42},
                      VersionCase{"2147483647", 2147483647},
                      VersionCase{"-2147483648", INT32_MIN},
                      // no number: 0
                      VersionCase{"", 0}, VersionCase{"   ", 0}, VersionCase{"-", 0},
                      VersionCase{"2147483648", 0}, VersionCase{"-2147483649", 0},
                      VersionCase{"99999999999999999999", 0}, VersionCase{"20121001.5", 0},
                      VersionCase{"2012 1001", 0}, VersionCase{"20121001abc", 0},
                      VersionCase{"--1", 0}, VersionCase{"0x10", 0},
                      VersionCase{"<html>404 Not Found</html>", 0},
                      VersionCase{std::string("1\0" "2", 3), 0}));

struct HoursCase {
    std::string reply;
    bool number;
};

class IsHoursNumberTest : public ::testing::TestWithParam<HoursCase> {};

TEST_P(IsHoursNumberTest, TellsNumbersFromOtherText) {
    EXPECT_EQ(IsHoursNumber(GetParam().reply), GetParam().number) << '"' << GetParam().reply << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Replies, IsHoursNumberTest,
    ::testing::Values(HoursCase{"120", true}, HoursCase{"0", true}, HoursCase{"-3", true},
                      HoursCase{"+3", true}, HoursCase{"12.5", true}, HoursCase{".5", true},
                      HoursCase{"12.", true}, HoursCase{"  120  ", true},
                      HoursCase{"120\r\n", true}, HoursCase{"\t-0.25 ", true},
                      HoursCase{"", false}, HoursCase{"  ", false}, HoursCase{".", false},
                      HoursCase{"-", false}, HoursCase{"1.2.3", false}, HoursCase{"1 2", false},
                      HoursCase{"- 1", false}, HoursCase{"12h", false}, HoursCase{"1e5", false},
                      HoursCase{"剩余12", false}, HoursCase{"<html>error</html>", false}));

}  // namespace
}  // namespace corvane
