/*
 * Checks the step from a page's raw text to a typed command. ParseWebMessage gets the message
 * together with a set of limits and returns either a command or an error text. A table covers
 * acceptance and the exact wording of refusals, with rows on both sides of many limits. Separate
 * tests look at the values a command carries, at which kinds count as control, at the length limit
 * and at limits other than the usual ones.
 */
#include "web/web_message.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// The limits used by the table rows. Frequencies are in Hz, and the three bands make 3 the last
// valid band number. A fresh copy is returned each time, so a test may alter its own.
WebLimits Limits() {
    WebLimits limits;
    limits.minHz = 5000;
    limits.maxHz = 30000000;
    limits.bandCount = 3;
    return limits;
}

struct Row {
    const char* name;
    const char* message;
    const char* error;  // "" when it is taken
};

// GoogleTest finds this overload by the type of its argument and prints the message for a failing
// row; without it the row would appear as raw bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.message; }

class MessageTable : public ::testing::TestWithParam<Row> {};

TEST_P(MessageTable, TakesWellFormedMessagesInRangeAndNothingElse) {
    const Row& row = GetParam();
    const WebParse parse = ParseWebMessage(row.message, Limits());
    EXPECT_EQ(parse.error, QString::fromUtf8(row.error));
    // A command must be there exactly when the error is empty, so a message can be neither refused
    // with a command nor taken without one.
    EXPECT_EQ(parse.command.has_value(), *row.error == '\0');
}

// Limits are not treated alike at both ends: 30000000 Hz is taken and 5000 is refused, while for
// tap, volume and digit places the top value itself is allowed. Band 0 is valid in a lists message
// but not in a band message. A value of the wrong type, such as 1 for a bool or a number sent as
// text, gets the same "out of range" answer as a bad value; a field that is absent is reported as
// missing instead.
const Row kRows[] = {
    {"Hello", R"({"t":"hello"})", ""},
    {"Ping", R"({"t":"ping"})", ""},
    {"Take", R"({"t":"take"})", ""},
    {"ListenOn", R"({"t":"listen","on":true})", ""},
    {"ListenNotABool", R"({"t":"listen","on":1})", "\"on\" is out of range"},
    {"Tune", R"({"t":"tune","hz":9580000})", ""},
    {"TapOnTheWaterfall", R"({"t":"tap","audio":1200})", ""},
    {"TapAtTheTop", R"({"t":"tap","audio":6000})", ""},
    {"TapAboveTheTop", R"({"t":"tap","audio":6001})", "\"audio\" is out of range"},
    {"TapNegative", R"({"t":"tap","audio":-5})", "\"audio\" is out of range"},
    {"TuneTopOfRange", R"({"t":"tune","hz":30000000})", ""},
    {"TuneAboveRange", R"({"t":"tune","hz":30000001})", "\"hz\" is out of range"},
    {"TuneAtLowestIsRefused", R"({"t":"tune","hz":5000})", "\"hz\" is out of range"},
    {"TuneJustAboveLowest", R"({"t":"tune","hz":5001})", ""},
    {"TuneNegative", R"({"t":"tune","hz":-9580000})", "\"hz\" is out of range"},
    {"TuneFraction", R"({"t":"tune","hz":9580000.5})", "\"hz\" is out of range"},
    {"TuneAsText", R"({"t":"tune","hz":"9580000"})", "\"hz\" is out of range"},
    {"TuneHuge", R"({"t":"tune","hz":1e300})", "\"hz\" is out of range"},
    {"TuneMissingField", R"({"t":"tune"})", "\"hz\" is missing"},
    {"TuneExtraField", R"({"t":"tune","hz":9580000,"force":true})", "unknown field"},
    {"StepUp", R"({"t":"step","n":1})", ""},
    {"StepDownFive", R"({"t":"step","n":-5})", ""},
    {"StepZero", R"({"t":"step","n":0})", "\"n\" is out of range"},
    {"StepTooMany", R"({"t":"step","n":51})", "\"n\" is out of range"},
    {"DigitFirst", R"({"t":"digit","place":0,"n":1})", ""},
    {"DigitLast", R"({"t":"digit","place":7,"n":-1})", ""},
    {"DigitPastTheEnd", R"({"t":"digit","place":8,"n":1})", "\"place\" is out of range"},
    {"DigitWithoutCount", R"({"t":"digit","place":3})", "\"n\" is missing"},
    {"ModeUsb", R"({"t":"mode","mode":"USB"})", ""},
    {"ModeLowerCase", R"({"t":"mode","mode":"usb"})", "\"mode\" is out of range"},
    {"ModeUnknown", R"({"t":"mode","mode":"FM"})", "\"mode\" is out of range"},
    {"ModeEmpty", R"({"t":"mode","mode":""})", "\"mode\" is out of range"},
    {"FilterOfTheTable", R"({"t":"filter","width":2400})", ""},
    {"FilterWidest", R"({"t":"filter","width":8000})", ""},
    {"FilterNotInTable", R"({"t":"filter","width":2401})", "\"width\" is out of range"},
    {"AgcFast", R"({"t":"agc","agc":3})", ""},
    {"AgcZero", R"({"t":"agc","agc":0})", "\"agc\" is out of range"},
    {"StepSizeOfTheTable", R"({"t":"stepsize","step":1000})", ""},
    {"StepSizeNotInTable", R"({"t":"stepsize","step":1001})", "\"step\" is out of range"},
    {"VolumeHalf", R"({"t":"volume","level":0.5})", ""},
    {"VolumeFull", R"({"t":"volume","level":1})", ""},
    {"VolumeAbove", R"({"t":"volume","level":1.01})", "\"level\" is out of range"},
    {"SquelchBelow", R"({"t":"squelch","level":-0.1})", "\"level\" is out of range"},
    {"SquelchNull", R"({"t":"squelch","level":null})", "\"level\" is out of range"},
    {"BandLast", R"({"t":"band","band":3})", ""},
    {"BandPastTheTable", R"({"t":"band","band":4})", "\"band\" is out of range"},
    {"BandZero", R"({"t":"band","band":0})", "\"band\" is out of range"},
    {"Entry", R"({"t":"entry","text":"9.58M"})", ""},
    {"EntryTooLong", R"({"t":"entry","text":"1234567890123456789012345"})", "\"text\" is out of range"},
    {"EntryNotText", R"({"t":"entry","text":9580})", "\"text\" is out of range"},
    {"ListsOfAllBands", R"({"t":"lists","band":0})", ""},
    {"ListsOfTheLastBand", R"({"t":"lists","band":3})", ""},
    {"ListsPastTheTable", R"({"t":"lists","band":4})", "\"band\" is out of range"},
    {"ListsWithoutBand", R"({"t":"lists"})", "\"band\" is missing"},
    {"Station", R"({"t":"station","n":12})", ""},
    {"StationZero", R"({"t":"station","n":0})", "\"n\" is out of range"},
    {"MemoryLast", R"({"t":"memory","button":8})", ""},
    {"MemoryPastTheBank", R"({"t":"memory","button":9})", "\"button\" is out of range"},
    {"UnknownType", R"({"t":"reboot"})", "unknown message type"},
    {"NoType", R"({"hz":9580000})", "unknown message type"},
    {"TypeNotText", R"({"t":5})", "unknown message type"},
    {"Array", R"([{"t":"ping"}])", "not a JSON object"},
    {"Garbage", "tune 9580000", "not a JSON object"},
    {"Empty", "", "not a JSON object"},
    {"TruncatedJson", R"({"t":"tune","hz":95)", "not a JSON object"},
};

// The row's name becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Web, MessageTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(WebMessage, CarriesTheValuesItTook) {
    // The type comes last here, so the parser may not count on the order of the fields.
    const auto digit = ParseWebMessage(R"({"n":-3,"place":4,"t":"digit"})", Limits()).command;
    // Stops the test before an empty optional is read.
    ASSERT_TRUE(digit);
    EXPECT_EQ(digit->kind, WebCommand::Kind::Digit);
    EXPECT_EQ(digit->place, 4);
    EXPECT_EQ(digit->value, -3);
    const auto volume = ParseWebMessage(R"({"t":"volume","level":0.25})", Limits()).command;
    ASSERT_TRUE(volume);
    // 0.25 has an exact binary form, so the level has to come through unchanged.
    EXPECT_DOUBLE_EQ(volume->level, 0.25);
    // Control kinds are those kept for the page in control. Listening and asking for lists do not
    // change the receiver's settings and stay outside them.
    EXPECT_TRUE(IsControlCommand(WebCommand::Kind::Volume));
    EXPECT_FALSE(IsControlCommand(WebCommand::Kind::Listen));
    EXPECT_FALSE(IsControlCommand(WebCommand::Kind::Lists));
    EXPECT_TRUE(IsControlCommand(WebCommand::Kind::Entry));
    EXPECT_TRUE(IsControlCommand(WebCommand::Kind::Station));
}

TEST(WebMessage, RefusesAnOverlongMessageUnread) {
    // The filler alone is as long as the limit, so the JSON around it takes the message over. It
    // also has a field that ping does not know; getting the length error shows that the size is
    // checked before the content.
    QByteArray padded = R"({"t":"ping","pad":")" + QByteArray(WebLimits::kMaxMessageBytes, 'x') + "\"}";
    EXPECT_EQ(ParseWebMessage(padded, Limits()).error, "message too long");
    // Spaces are no way around it either.
    EXPECT_EQ(ParseWebMessage(R"({"t":"ping"})" + QByteArray(WebLimits::kMaxMessageBytes, ' '), Limits()).error,
              "message too long");
}

TEST(WebMessage, ARangeTheSettingsNarrowIsTheOneChecked) {
    WebLimits limits = Limits();
    // 1700000 Hz lies inside the usual limits but below these, so its refusal shows that the
    // limits passed in are the ones used.
    limits.minHz = 1800000;
    limits.maxHz = 2000000;
    limits.bandCount = 0;
    EXPECT_FALSE(ParseWebMessage(R"({"t":"tune","hz":1700000})", limits).command);
    EXPECT_TRUE(ParseWebMessage(R"({"t":"tune","hz":1900000})", limits).command);
    // Band numbers start at 1, so with a count of 0 no number is valid.
    EXPECT_FALSE(ParseWebMessage(R"({"t":"band","band":1})", limits).command) << "no band to tap";
}

}  // namespace
