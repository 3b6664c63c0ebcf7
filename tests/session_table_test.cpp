// SPDX-FileCopyrightText: 2026 The exchange-menu authors
// SPDX-License-Identifier: MIT

// Scripted sessions: each one's whole output, byte for byte, and exit status.
// The expected output is put together from the program's texts as they are
// meant to read, never from what the program printed.
#include "session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

#ifdef _WIN32
// The Windows console's text mode writes each line end as CR LF.
const std::string lineEnd = "\r\n";
#else
const std::string lineEnd = "\n";
#endif

std::string menuAndPrompt()
{
    std::string text;
    for (const char *line :
         {"======================= ", "1. Print help ", "2. Print exchange stats ",
          "3. Make an Offer ", "4. Make a bid ", "5. Print wallet ", "6. Continue",
          "======================= ", " Type in 1-6: "})
        text += line + lineEnd;
    return text;
}

const std::map<long long, std::string> answers = {
    {0, "Wrong choice. Choose 1-6"},
    {1, "Help - your aim is to make money. Analyse the market and make bids and offer "},
    {2, "Market looks good "},
    {3, "Mark and offer - enter the amount"},
    {4, "Make a bid - enter the amount"},
    {5, "Your wallet is empty. "},
    {6, "Going to next time frame. "},
};

// The output of a whole session: a cycle for each number echoed, then the
// menu and the prompt at which the input ended.
std::string expectedOutput(const std::vector<long long> &echoes)
{
    std::string text;
    for (long long echoed : echoes) {
        text += menuAndPrompt() + " You choose: " + std::to_string(echoed) + lineEnd;
        auto answer = answers.find(echoed);
        if (answer != answers.end())
            text += answer->second + lineEnd;
    }
    return text + menuAndPrompt();
}

struct Script {
    const char *name;
    std::string input;
    std::string expected;
};

std::ostream &operator<<(std::ostream &out, const Script &script)
{
    return out << script.name;
}

// Lines far longer than any typed, here on every platform; how much memory a
// much longer one takes is measured by the console tests, on POSIX systems
// only: under Wine it would be Wine's memory, not what Windows would show.
const std::string longLineOfDigits(200000, '7');
const std::string longLineOfLetters(200000, 'x');
const std::string mark = "\xEF\xBB\xBF"; // UTF-8's byte-order mark

const Script scripts[] = {
    {"EveryOptionAndZero", "1\n2\n3\n4\n5\n6\n0\n", expectedOutput({1, 2, 3, 4, 5, 6, 0})},
    {"OutsideTheMenu", "7\n-3\n-1\n100\n", expectedOutput({7, -3, -1, 100})},
    {"AmountAfterAnOffer", "3\n100\n", expectedOutput({3, 100})},
    {"LimitsOfTheRange", "2147483647\n-2147483648\n", expectedOutput({INT_MAX, INT_MIN})},
    // Past the range a number reads as the nearest limit, and the rest of its
    // line is dropped with it.
    {"JustPastTheLimits", "2147483648\n-2147483649 6\n2\n", expectedOutput({INT_MAX, INT_MIN, 2})},
    {"FarPastTheLimit", longLineOfDigits + " 1\n5\n", expectedOutput({INT_MAX, 5})},
    {"FarTooLongLineOfLetters", longLineOfLetters + " 1\n5\n", expectedOutput({0, 5})},
    {"SignsAndLeadingZeros", "+4\n05\n-0\n007\n+0006\n", expectedOutput({4, 5, 0, 7, 6})},
    {"TwoNumbersOnALine", "2 5\n", expectedOutput({2, 5})},
    {"NumberGluedToLetters", "3x\n4\n", expectedOutput({3, 0, 4})},
    {"BlankLinesAndSpacesFirst", "\n\n   \t  2\n", expectedOutput({2})},
    {"CrLfLineEnds", "1\r\n\r\nabc\r\n6\r\n", expectedOutput({1, 0, 6})},
    {"Letters", "abc\n6\n", expectedOutput({0, 6})},
    // The number behind the letters goes with the rest of their line.
    {"LettersThenANumber", "help 4\n1\n", expectedOutput({0, 1})},
    {"LoneSigns", "-\n+ 5\n", expectedOutput({0, 0})},
    {"EmptyInput", "", expectedOutput({})},
    {"OnlyWhitespace", " \n\t\n  ", expectedOutput({})},
    {"EndAfterALineEnd", "1\n", expectedOutput({1})},
    {"EndInsideANumber", "12", expectedOutput({12})},
    {"EndAfterAnOption", "5", expectedOutput({5})},
    {"EndAfterALoneSign", "-", expectedOutput({0})},
    {"EndAfterLetters", "abc", expectedOutput({0})},
    {"EndAfterANumberOutOfRange", "99999999999", expectedOutput({INT_MAX})},
    // Byte-order marks, as some editors save a script, are passed over where
    // an entry begins, with the whitespace around them, however many. One cut
    // short, or one behind a sign, is letters: the entry fails and the rest of
    // its line goes with it.
    {"ByteOrderMarkFirst", mark + "2\n", expectedOutput({2})},
    {"OnlyAByteOrderMark", mark, expectedOutput({})},
    {"OnlyMarksAndWhitespace", mark + "\r\n" + mark + mark + " ", expectedOutput({})},
    {"ByteOrderMarkAmongBlankLinesAtTheEnd", "1\n\n" + mark + "\n\n", expectedOutput({1})},
    {"TwoJoinedScriptsWithAMarkEach", mark + "1\n2\n" + mark + "3\n4\n",
     expectedOutput({1, 2, 3, 4})},
    {"ByteOrderMarkLater", "1\n" + mark + "2\n", expectedOutput({1, 2})},
    {"ByteOrderMarkBetweenSpaces", " " + mark + " \n 2\n", expectedOutput({2})},
    {"ByteOrderMarkAfterADroppedLine", "abc 6\n" + mark + "2\n", expectedOutput({0, 2})},
    {"ByteOrderMarkRightBehindANumber", "1" + mark + "2\n", expectedOutput({1, 2})},
    // Notepad saves an empty file as a mark alone, and a blank one as a mark
    // and a line end; joined before a script, each brings a second mark.
    {"EmptyMarkedScriptJoinedBeforeAnother", mark + mark + "2\r\n5\r\n", expectedOutput({2, 5})},
    {"MarkedBlankLineJoinedBeforeAnother", mark + "\r\n" + mark + "2\r\n5\r\n",
     expectedOutput({2, 5})},
    {"ThreeMarksAmongSpacesAndLineEnds", " " + mark + "\n" + mark + " \t" + mark + "\n 3\n",
     expectedOutput({3})},
    {"WholeMarkThenACutOne", mark + mark.substr(0, 2) + "2 6\n5\n", expectedOutput({0, 5})},
    {"ByteOrderMarkAfterASign", "-" + mark + "2\n5\n", expectedOutput({0, 5})},
    {"ByteOrderMarkCutToOneByte", mark.substr(0, 1) + "2\n5\n", expectedOutput({0, 5})},
    {"ByteOrderMarkCutToTwoBytes", mark.substr(0, 2) + "2 6\n5\n", expectedOutput({0, 5})},
    {"ByteOrderMarkCutByALineEnd", mark.substr(0, 1) + "\n5\n", expectedOutput({0, 5})},
    {"ByteOrderMarkCutByTheEnd", mark.substr(0, 2), expectedOutput({0})},
    {"ByteOrderMarkCutToOneByteByTheEnd", "3\n" + mark.substr(0, 1), expectedOutput({3, 0})},
    // A script saved as UTF-16 (as Windows PowerShell 5 saves one,
    // little-endian behind a byte-order mark) is letters: each line fails,
    // and so does the zero byte that completes its last line end. In
    // big-endian UTF-16 that zero byte comes before the line end, and goes
    // with its line.
    {"Utf16ScriptWithTwoLines",
     std::string("\xFF\xFE"
                 "2\0\r\0\n\0"
                 "5\0\r\0\n\0",
                 14),
     expectedOutput({0, 0, 0})},
    {"Utf16BigEndianScriptWithTwoLines",
     std::string("\xFE\xFF"
                 "\0"
                 "2\0\r\0\n"
                 "\0"
                 "5\0\r\0\n",
                 14),
     expectedOutput({0, 0})},
    // The rest of a dropped line runs to the next line feed: with carriage
    // returns alone for line ends, that is the rest of the script.
    {"CarriageReturnsAloneAfterABadEntry", "2\rx\r5\r6\r", expectedOutput({2, 0})},
#ifdef _WIN32
    // Ctrl-Z ends console input on Windows, wherever a read meets it.
    {"CtrlZEndsInput",
     "2\n\x1a"
     "5\n",
     expectedOutput({2})},
#else
    // Elsewhere Ctrl-Z is just a character that is not a number.
    {"CtrlZIsNotANumber",
     "2\n\x1a"
     "5\n",
     expectedOutput({2, 0})},
#endif
};

// Wine now and then hangs while starting a program; one such start may be
// retried, never a run that wrote something.
Session runRetryingAHungStart(const std::string &input, Input given, std::chrono::seconds limit,
                              Output sink = Output::Pipe)
{
    Session session = runSession(menuCommand(), input, limit, given, sink);
    if (session.timedOut && session.output.empty())
        session = runSession(menuCommand(), input, limit, given, sink);
    return session;
}

class ScriptedSession : public testing::TestWithParam<Script> {};

TEST_P(ScriptedSession, WritesTheWholeDialogueThenEndsWithStatusZero)
{
    const Script &script = GetParam();
    const auto limit = std::chrono::seconds(10);
    Session session = runRetryingAHungStart(script.input, Input::Script, limit);

    ASSERT_FALSE(session.timedOut) << "still running after " << limit.count() << " s";
    EXPECT_EQ(session.output, script.expected);
    EXPECT_EQ(session.errors, "");
    EXPECT_EQ(session.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptedSession, testing::ValuesIn(scripts),
                         [](const auto &each) { return std::string(each.param.name); });

// The reading rule told over again, on a whole input at once, for the random
// sessions below: the number that each cycle echoes, until the session ends.
std::vector<long long> echoesOf(const std::string &input)
{
    std::vector<long long> echoes;
    size_t at = 0;
    auto skipSpaces = [&] {
        while (at < input.size() && std::isspace(static_cast<unsigned char>(input[at])) != 0)
            ++at;
    };
    auto isDigit = [&] {
        return at < input.size() && std::isdigit(static_cast<unsigned char>(input[at])) != 0;
    };
    for (;;) {
        skipSpaces();
        while (input.compare(at, 3, mark) == 0) {
            at += 3;
            skipSpaces();
        }
        bool failed = false;
        if (input.compare(at, 1, mark, 0, 1) == 0) {
            at += input.compare(at, 2, mark, 0, 2) == 0 ? 2 : 1;
            failed = true;
        }
        if (!failed && at == input.size())
            return echoes;

        long long number = 0;
        if (!failed) {
            bool negative = false;
            if (at < input.size() && (input[at] == '+' || input[at] == '-'))
                negative = input[at++] == '-';
            failed = !isDigit();
            for (; isDigit(); ++at)
                number = std::min(number * 10 + (input[at] - '0'), 1LL << 40);
            if (negative)
                number = -number;
            if (number > INT_MAX || number < INT_MIN) {
                number = number > 0 ? INT_MAX : INT_MIN;
                failed = true;
            }
        }
        echoes.push_back(number);
        if (failed) {
            size_t nextLine = input.find('\n', at);
            at = nextLine == std::string::npos ? input.size() : nextLine + 1;
        }
    }
}

// Input bytes as C++ would write them, so that a failing session can be
// read, and run again by hand.
std::string escaped(const std::string &input)
{
    std::ostringstream text;
    for (char byte : input) {
        auto c = static_cast<unsigned char>(byte);
        if (c == '\n')
            text << "\\n";
        else if (c == '\t')
            text << "\\t";
        else if (c < 0x20 || c >= 0x7F)
            text << "\\x" << std::hex << std::uppercase << int{c} << std::dec;
        else
            text << c;
    }
    return text.str();
}

// Entries, whitespace, and whole and cut marks strung together at random,
// runs of digits across pieces included.
TEST(RandomSession, FollowsTheReadingRule)
{
    const std::string oneByte = mark.substr(0, 1), twoBytes = mark.substr(0, 2);
    const std::string pieces[] = {"1",  "2",  "5",  "6",     "0",      "7",          "-3", "+4",
                                  "05", "x",  "-",  "abc",   " ",      "\t",         "\n", "\n",
                                  "\n", mark, mark, oneByte, twoBytes, "99999999999"};
    std::mt19937 random(20261212);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 16);
    const auto limit = std::chrono::seconds(10);
    for (int round = 0; round < 40; ++round) {
        std::string input;
        for (int count = length(random); count > 0; --count)
            input += pieces[pick(random)];
        Session session = runRetryingAHungStart(input, Input::Script, limit);

        SCOPED_TRACE("input \"" + escaped(input) + "\"");
        ASSERT_FALSE(session.timedOut) << "still running after " << limit.count() << " s";
        ASSERT_EQ(session.output, expectedOutput(echoesOf(input)));
        ASSERT_EQ(session.errors, "");
        ASSERT_EQ(session.exitCode, 0);
    }
}

// Standard input that cannot be read: asking again fails again at once, so
// the session must end with a failure, writing nothing for the failed read.
struct Unreadable {
    const char *name;
    Input given;
    std::string input; // what a stalled pipe delivers before it stalls
    std::string expected;
};

std::ostream &operator<<(std::ostream &out, const Unreadable &unreadable)
{
    return out << unreadable.name;
}

const Unreadable unreadables[] = {
    {"Closed", Input::Closed, "", menuAndPrompt()},
    {"Directory", Input::Directory, "", menuAndPrompt()},
    {"WriteOnly", Input::WriteOnly, "", menuAndPrompt()},
    {"EmptyNonBlockingPipe", Input::StalledPipe, "", menuAndPrompt()},
    // The error can meet any read: at a prompt after a whole cycle, inside a
    // number (which is then never echoed), or while a bad line is dropped.
    {"StallAfterACycle", Input::StalledPipe, "2\n", expectedOutput({2})},
    {"StallInsideANumber", Input::StalledPipe, "12", menuAndPrompt()},
    {"StallInsideABadLine", Input::StalledPipe, "abc",
     menuAndPrompt() + " You choose: 0" + lineEnd},
};

class UnreadableInput : public testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableInput, EndsTheSessionAtOnceWithStatusOne)
{
    const Unreadable &unreadable = GetParam();
    if (unreadable.given == Input::Closed && !startsWithoutInput())
        GTEST_SKIP() << "a program started with standard input closed finds descriptor 0 open: "
                        "something loaded before it (a preloaded library?) opened a file there";
    // A program that spins on the error writes without end: a few seconds
    // tell, without piling up more of its output than that.
    const auto limit = std::chrono::seconds(3);
    Session session = runRetryingAHungStart(unreadable.input, unreadable.given, limit);

    ASSERT_FALSE(session.timedOut) << "still running after " << limit.count() << " s";
    EXPECT_EQ(session.output, unreadable.expected);
    EXPECT_EQ(session.errors, "");
    EXPECT_EQ(session.exitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, UnreadableInput, testing::ValuesIn(unreadables),
                         [](const auto &each) { return std::string(each.param.name); });

// Standard output that cannot be written: nobody is left to read the menu, so
// the session must end at once with a failure, not cycle on unseen nor claim
// a success. The input is empty: a program that let the failure pass, even
// for only the lines before its first read, would meet the end of input at
// its prompt and end with status 0; one that spun meets the time limit.
//
// A full disk and a pipe that is full and never read are tried only on POSIX
// systems, with the console tests: Windows has no device that is always full,
// and Wine's files are the Unix system's; and a pipe whose writes return at
// once when full (PIPE_NOWAIT) is a mode that Windows keeps only for old LAN
// Manager programs, not one that a parent hands a child.
struct Unwritable {
    const char *name;
    Output sink;
};

std::ostream &operator<<(std::ostream &out, const Unwritable &unwritable)
{
    return out << unwritable.name;
}

const Unwritable unwritables[] = {
    {"ClosedPipe", Output::ClosedPipe},
    {"ReadOnlyNullDevice", Output::ReadOnly},
};

class UnwritableOutput : public testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableOutput, EndsTheSessionAtOnceWithStatusOne)
{
    const Unwritable &unwritable = GetParam();
    const auto limit = std::chrono::seconds(3);
    Session session = runRetryingAHungStart("", Input::Script, limit, unwritable.sink);

    ASSERT_FALSE(session.timedOut) << "still running after " << limit.count() << " s";
    EXPECT_EQ(session.errors, "");
    EXPECT_EQ(session.exitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(Sinks, UnwritableOutput, testing::ValuesIn(unwritables),
                         [](const auto &each) { return std::string(each.param.name); });

} // namespace
