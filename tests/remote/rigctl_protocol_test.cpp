/*
 * Checks, reply text by reply text, the line-based protocol through which clients read and set a
 * receiver. Single lines go straight to AnswerRigctlLine, while streams of bytes go through
 * RigctlSession::Feed, which cuts them into lines and keeps an unfinished one for the next call.
 * Both act on a PlainRigControl that holds the program's state and counts changes in setCalls, so
 * a test can compare the reply with what was really done. The last part parses the capability
 * block back into a State and compares it with the rig and its tables. Tests that need a rig build
 * their own from Rig(), so they don't depend on each other's order.
 */
#include "remote/rigctl_protocol.h"

#include <QList>
#include <cstdio>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "support/plain_rig_control.h"
#include "support/qt_print.h"

namespace {

// The program's state every row starts from.
PlainRigControl Rig() {
    // Returned by value, so every caller gets its own copy and a change made by one command can't
    // leak into the next case.
    PlainRigControl rig;
    rig.freqHz = 9580000;
    rig.mode = "AM";
    rig.passbandHz = 6000;
    // Read as a level this gives the -24 that the STRENGTH rows expect. The raw reading below is
    // deliberately not the same number, so a reply of 5123 can only have come from raw.
    rig.averaged = 5000;  // half scale: needle at 5
    rig.raw = 5123;
    rig.af = 0.5;
    rig.squelch = 0.25;
    rig.stepHz = 100;
    return rig;
}

// One command with its exact replies in both forms. In the normal form a successful read gives
// bare values and no RPRT line, while the extended form repeats the long command name with its
// arguments, labels each value and closes with RPRT. The name becomes part of the test's name, so
// it must be unique and made of letters, digits and underscores.
struct Row {
    const char* name;
    const char* line;  // sent plain, and with "+" in front for the extended form
    const char* normal;
    const char* extended;
    // True expects exactly one set call, false expects none. A command can succeed and still be
    // false here: "V VFOA" answers RPRT 0 but that VFO is already in use, so nothing is changed.
    bool changes;  // whether the command reached the program as a change
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Row. A failing row is then shown as its command rather than as a dump of the struct's bytes.
void PrintTo(const Row& row, std::ostream* os) { *os << row.line; }

class CommandTable : public ::testing::TestWithParam<Row> {};

// Runs each row twice, once per form. The set count is compared after the plain form only; the
// extended form is checked for its text and for keeping the connection open.
TEST_P(CommandTable, AnswersExactlyInBothForms) {
    const Row& row = GetParam();
    PlainRigControl rig = Rig();
    const RigctlReply plain = AnswerRigctlLine(rig, row.line);
    EXPECT_EQ(plain.text, QByteArray(row.normal));
    EXPECT_FALSE(plain.disconnect);
    EXPECT_EQ(rig.setCalls, row.changes ? 1 : 0);

    // A second rig is needed because the plain run may already have changed the first one. With "V
    // VFOB", for example, the repeated command would find that VFO already in use.
    PlainRigControl again = Rig();
    // The prefix is glued on before any leading blanks, so the row with blanks around it also
    // shows that blanks between "+" and the command are skipped, and that the echoed header has
    // single spaces.
    const RigctlReply extended = AnswerRigctlLine(again, "+" + QByteArray(row.line));
    EXPECT_EQ(extended.text, QByteArray(row.extended));
    EXPECT_FALSE(extended.disconnect);
}

// The error codes follow a pattern that new rows should keep: -1 for a missing, malformed, out of
// range or surplus argument, -4 for an unknown command, and -11 for a known command asking for
// something this receiver can't do, such as "T 1". An unknown command gets no header in the
// extended form, since there is no long name to repeat. A bare "l" is not an error: it reads the
// same value as "l STRENGTH".
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandTable,
    ::testing::Values(
        Row{"get_freq", "f", "9580000\n", "get_freq:\nFrequency: 9580000\nRPRT 0\n", false},
        Row{"get_freq_long", "\\get_freq", "9580000\n", "get_freq:\nFrequency: 9580000\nRPRT 0\n", false},
        Row{"set_freq", "F 14074000", "RPRT 0\n", "set_freq: 14074000\nRPRT 0\n", true},
        Row{"set_freq_decimals", "\\set_freq 9580000.000000", "RPRT 0\n", "set_freq: 9580000.000000\nRPRT 0\n", true},
        Row{"set_freq_above_range", "F 30000001", "RPRT -1\n", "set_freq: 30000001\nRPRT -1\n", false},
        Row{"set_freq_below_range", "F 4000", "RPRT -1\n", "set_freq: 4000\nRPRT -1\n", false},
        Row{"set_freq_not_a_number", "F 9.58MHz", "RPRT -1\n", "set_freq: 9.58MHz\nRPRT -1\n", false},
        Row{"set_freq_infinite", "F inf", "RPRT -1\n", "set_freq: inf\nRPRT -1\n", false},
        Row{"set_freq_missing", "F", "RPRT -1\n", "set_freq:\nRPRT -1\n", false},
        // A word after a complete command either starts the next command (an unknown one ends the
        // line) or is one too many: then the line is refused once and nothing of it is done.
        Row{"get_freq_then_unknown", "f \\set_rit 5", "9580000\nRPRT -4\n",
            "get_freq:\nFrequency: 9580000\nRPRT 0\nRPRT -4\n", false},
        Row{"get_freq_extra_word", "f 5", "RPRT -1\n", "get_freq:\nRPRT -1\n", false},
        Row{"set_mode_extra_word", "M USB 2400 extra", "RPRT -1\n", "set_mode: USB 2400\nRPRT -1\n", false},
        Row{"get_level_extra_word", "l STRENGTH now", "RPRT -1\n", "get_level: STRENGTH\nRPRT -1\n", false},
        Row{"get_mode", "m", "AM\n6000\n", "get_mode:\nMode: AM\nPassband: 6000\nRPRT 0\n", false},
        Row{"set_mode", "M USB 2400", "RPRT 0\n", "set_mode: USB 2400\nRPRT 0\n", true},
        Row{"set_mode_normal", "\\set_mode CW 0", "RPRT 0\n", "set_mode: CW 0\nRPRT 0\n", true},
        Row{"set_mode_keep", "M LSB -1", "RPRT 0\n", "set_mode: LSB -1\nRPRT 0\n", true},
        Row{"set_mode_unknown", "M FM 15000", "RPRT -1\n", "set_mode: FM 15000\nRPRT -1\n", false},
        Row{"set_mode_bad_width", "M USB -5", "RPRT -1\n", "set_mode: USB -5\nRPRT -1\n", false},
        Row{"set_mode_no_width", "M USB", "RPRT 0\n", "set_mode: USB\nRPRT 0\n", true},
        Row{"set_mode_data_usb", "M PKTUSB -1", "RPRT 0\n", "set_mode: PKTUSB -1\nRPRT 0\n", true},
        Row{"set_mode_sync_am", "M SAM", "RPRT 0\n", "set_mode: SAM\nRPRT 0\n", true},
        Row{"set_mode_width_junk", "M USB wide", "RPRT -1\n", "set_mode: USB wide\nRPRT -1\n", false},
        Row{"get_vfo", "v", "VFOA\n", "get_vfo:\nVFO: VFOA\nRPRT 0\n", false},
        Row{"set_vfo", "V VFOB", "RPRT 0\n", "set_vfo: VFOB\nRPRT 0\n", true},
        Row{"set_vfo_current", "\\set_vfo currVFO", "RPRT 0\n", "set_vfo: currVFO\nRPRT 0\n", false},
        Row{"set_vfo_same", "V VFOA", "RPRT 0\n", "set_vfo: VFOA\nRPRT 0\n", false},
        Row{"set_vfo_unknown", "V Sub", "RPRT -1\n", "set_vfo: Sub\nRPRT -1\n", false},
        Row{"strength", "l STRENGTH", "-24\n", "get_level: STRENGTH\nLevel Value: -24\nRPRT 0\n", false},
        Row{"rawstr", "\\get_level RAWSTR", "5123\n", "get_level: RAWSTR\nLevel Value: 5123\nRPRT 0\n", false},
        Row{"af", "l AF", "0.500000\n", "get_level: AF\nLevel Value: 0.500000\nRPRT 0\n", false},
        Row{"sql", "l SQL", "0.250000\n", "get_level: SQL\nLevel Value: 0.250000\nRPRT 0\n", false},
        Row{"level_unknown", "l KEYSPD", "RPRT -1\n", "get_level: KEYSPD\nRPRT -1\n", false},
        Row{"level_bare", "l", "-24\n", "get_level:\nLevel Value: -24\nRPRT 0\n", false},
        Row{"set_af", "L AF 0.8", "RPRT 0\n", "set_level: AF 0.8\nRPRT 0\n", true},
        Row{"set_sql", "\\set_level SQL 0", "RPRT 0\n", "set_level: SQL 0\nRPRT 0\n", true},
        Row{"set_af_too_high", "L AF 1.5", "RPRT -1\n", "set_level: AF 1.5\nRPRT -1\n", false},
        Row{"set_strength", "L STRENGTH 1", "RPRT -1\n", "set_level: STRENGTH 1\nRPRT -1\n", false},
        Row{"get_ptt", "t", "0\n", "get_ptt:\nPTT: 0\nRPRT 0\n", false},
        Row{"ptt_off", "T 0", "RPRT 0\n", "set_ptt: 0\nRPRT 0\n", false},
        Row{"ptt_on", "\\set_ptt 1", "RPRT -11\n", "set_ptt: 1\nRPRT -11\n", false},
        Row{"ptt_junk", "T on", "RPRT -1\n", "set_ptt: on\nRPRT -1\n", false},
        Row{"split", "s", "0\nVFOA\n", "get_split_vfo:\nSplit: 0\nTX VFO: VFOA\nRPRT 0\n", false},
        Row{"split_off", "S 0 VFOA", "RPRT 0\n", "set_split_vfo: 0 VFOA\nRPRT 0\n", false},
        Row{"split_on", "\\set_split_vfo 1 VFOB", "RPRT -11\n", "set_split_vfo: 1 VFOB\nRPRT -11\n", false},
        Row{"split_junk_vfo", "S 0 Sub", "RPRT -1\n", "set_split_vfo: 0 Sub\nRPRT -1\n", false},
        Row{"dcd_open", "\x8b", "1\n", "get_dcd:\nDCD: 1\nRPRT 0\n", false},
        Row{"dcd_long", "\\get_dcd", "1\n", "get_dcd:\nDCD: 1\nRPRT 0\n", false},
        Row{"vfo_info", "\\get_vfo_info VFOA", "9580000\nAM\n6000\n0\n0\n",
            "get_vfo_info: VFOA\nFreq: 9580000\nMode: AM\nWidth: 6000\nSplit: 0\nSatMode: 0\nRPRT 0\n", false},
        Row{"vfo_info_other", "\\get_vfo_info VFOB", "7200000\nLSB\n2400\n0\n0\n",
            "get_vfo_info: VFOB\nFreq: 7200000\nMode: LSB\nWidth: 2400\nSplit: 0\nSatMode: 0\nRPRT 0\n", false},
        // A client reads one line for the identity: an "RPRT 0" after it would answer its next command.
        Row{"info", "_", "Corlan RX-320 receiver\n", "get_info:\nInfo: Corlan RX-320 receiver\nRPRT 0\n", false},
        Row{"info_long", "\\get_info", "Corlan RX-320 receiver\n", "get_info:\nInfo: Corlan RX-320 receiver\nRPRT 0\n",
            false},
        Row{"power_on", "\\set_powerstat 1", "RPRT 0\n", "set_powerstat: 1\nRPRT 0\n", false},
        Row{"power_off", "\\set_powerstat 0", "RPRT -11\n", "set_powerstat: 0\nRPRT -11\n", false},
        Row{"get_step", "n", "100\n", "get_ts:\nTuning Step: 100\nRPRT 0\n", false},
        Row{"set_step", "N 2500", "RPRT 0\n", "set_ts: 2500\nRPRT 0\n", true},
        Row{"set_step_not_a_step", "N 7", "RPRT -1\n", "set_ts: 7\nRPRT -1\n", false},
        Row{"chk_vfo", "\\chk_vfo", "0\n", "chk_vfo:\nChkVFO: 0\nRPRT 0\n", false},
        Row{"powerstat", "\\get_powerstat", "1\n", "get_powerstat:\nPower Status: 1\nRPRT 0\n", false},
        Row{"unknown_short", "X", "RPRT -4\n", "RPRT -4\n", false},
        Row{"unknown_long", "\\set_rit 100", "RPRT -4\n", "RPRT -4\n", false},
        Row{"blanks_around", "  F\t14074000  ", "RPRT 0\n", "set_freq: 14074000\nRPRT 0\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A receiver that does not answer, is not connected, or whose meter is off ----

struct ElsewhereRig : PlainRigControl {
    // With these defaults the receiver answers and its meter runs. The test sets the two fields
    // directly and the overrides below hand them to the protocol code.
    Presence presence = Presence::Answering;
    bool meterOn = true;
    Presence ReceiverPresence() const override { return presence; }
    bool MeterOn() const override { return meterOn; }
};

// Expected replies to one line under three conditions. The meter is left on for the silent and
// absent columns, so a -9 there comes from the receiver's presence, and the receiver answers in
// the last column, so a -11 there comes from the meter alone.
struct PresenceRow {
    const char* line;
    const char* silent;    // the receiver takes commands but answers none
    const char* absent;    // its device is closed
    const char* meterOff;  // it answers, but the meter asks it for nothing
};

// Every reading is refused rather than given as the meter at rest or the last reading of a
// receiver that has gone; a change that could not be sent is refused and leaves nothing done.
TEST(ReceiverPresence, ReadingsAndChangesAnswerWhatCanBeDone) {
    // Two codes separate the refusals: -9 when the receiver is silent or absent, -11 when it
    // answers but its meter is off. Argument checks come before the presence check, which is why
    // "F 9.58MHz" gives -1 even with the device closed.
    const PresenceRow rows[] = {
        {"\\get_powerstat", "0\n", "0\n", "1\n"},
        {"+\\get_powerstat", "get_powerstat:\nPower Status: 0\nRPRT 0\n", "get_powerstat:\nPower Status: 0\nRPRT 0\n",
         "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
        {"l STRENGTH", "RPRT -9\n", "RPRT -9\n", "RPRT -11\n"},
        {"+l STRENGTH", "get_level: STRENGTH\nRPRT -9\n", "get_level: STRENGTH\nRPRT -9\n",
         "get_level: STRENGTH\nRPRT -11\n"},
        {"\\get_level RAWSTR", "RPRT -9\n", "RPRT -9\n", "RPRT -11\n"},
        {"l", "RPRT -9\n", "RPRT -9\n", "RPRT -11\n"},
        {"\\get_dcd", "RPRT -9\n", "RPRT -9\n", "RPRT -11\n"},
        {"\x8b", "RPRT -9\n", "RPRT -9\n", "RPRT -11\n"},
        // The program's own settings still read as they are.
        {"l AF", "0.500000\n", "0.500000\n", "0.500000\n"},
        {"f", "9580000\n", "9580000\n", "9580000\n"},
        // A silent receiver is still sent what it is told; a closed device is sent nothing.
        {"F 14074000", "RPRT 0\n", "RPRT -9\n", "RPRT 0\n"},
        {"+F 14074000", "set_freq: 14074000\nRPRT 0\n", "set_freq: 14074000\nRPRT -9\n",
         "set_freq: 14074000\nRPRT 0\n"},
        {"M USB 2400", "RPRT 0\n", "RPRT -9\n", "RPRT 0\n"},
        {"V VFOB", "RPRT 0\n", "RPRT -9\n", "RPRT 0\n"},
        {"V VFOA", "RPRT 0\n", "RPRT 0\n", "RPRT 0\n"},  // the VFO in use: nothing to send
        {"L AF 0.8", "RPRT 0\n", "RPRT -9\n", "RPRT 0\n"},
        {"L SQL 0.1", "RPRT 0\n", "RPRT 0\n", "RPRT 0\n"},  // the squelch is the program's own
        {"N 2500", "RPRT 0\n", "RPRT -9\n", "RPRT 0\n"},
        {"F 9.58MHz", "RPRT -1\n", "RPRT -1\n", "RPRT -1\n"},  // a bad value is still a bad value
        // Nothing here can switch a receiver on that does not answer.
        {"\\set_powerstat 1", "RPRT -9\n", "RPRT -9\n", "RPRT 0\n"},
    };
    for (const PresenceRow& row : rows) {
        // The label does double duty: it names the case in failure messages and also selects the
        // rig's state below, so the spelling has to match in both places.
        const std::pair<const char*, const char*> cases[] = {
            {"silent", row.silent}, {"absent", row.absent}, {"meter off", row.meterOff}};
        for (const auto& [name, expected] : cases) {
            // Names the command and the condition in any failure inside this scope. Without it a
            // failure in the loop would not say which of the three cases it belongs to.
            SCOPED_TRACE(testing::Message() << row.line << " (" << name << ")");
            ElsewhereRig rig;
            // Rig() returns the base type, so only the PlainRigControl part is assigned here. The
            // presence and meterOn fields keep their defaults until they are set below.
            static_cast<PlainRigControl&>(rig) = Rig();
            // The comparison goes through std::string to compare characters; two const char
            // pointers would be compared by address.
            rig.presence = name == std::string("silent")   ? Presence::Silent
                           : name == std::string("absent") ? Presence::Absent
                                                           : Presence::Answering;
            rig.meterOn = name != std::string("meter off");
            const RigctlReply reply = AnswerRigctlLine(rig, row.line);
            EXPECT_EQ(reply.text, QByteArray(expected));
            // Matches any negative code. The check runs one way only, because a reply of RPRT 0
            // doesn't prove a change: "V VFOA" succeeds without a set call.
            if (reply.text.contains("RPRT -")) {
                EXPECT_EQ(rig.setCalls, 0);
            }
        }
    }
}

// ---- What the clients people use send, and the exact lines they get back ----

// The capability text a logger reads its "Can ...:" lines from.
const char kCaps[] =
    "Caps dump for model:\t2\nModel name:\tRX-320\nMfg name:\tCorlan\nRig type:\tReceiver\nPTT type:\tNone\n"
    "DCD type:\tRig capable\nPort type:\tNetwork link\nReceive range:\t5001 - 30000000 Hz, AM CW USB LSB\n"
    "Can set Frequency:\tY\nCan get Frequency:\tY\nCan set Mode:\tY\nCan get Mode:\tY\nCan set VFO:\tY\n"
    "Can get VFO:\tY\nCan set PTT:\tN\nCan get PTT:\tY\nCan get DCD:\tY\nCan set Split VFO:\tN\n"
    "Can get Split VFO:\tY\nCan set Tuning Step:\tY\nCan get Tuning Step:\tY\nCan set Level:\tY\n"
    "Can get Level:\tY\nCan set Power Stat:\tN\nCan get Power Stat:\tY\nCan send Morse:\tN\n"
    "Can send Voice:\tN\nCan get Info:\tY\nRPRT 0\n";
// Stands for the capability block, whose reading back is checked below.
const char kStateBlock[] = "<dump_state>";

// One line of a conversation and its full reply. A reply equal to kStateBlock is a marker that the
// test replaces with the real block before comparing.
struct Exchange {
    const char* sent;  // one line, sent with "\n"
    const char* reply;
};

// A whole conversation on one connection. The order of the lines matters, since later replies
// depend on what earlier lines have set.
struct Sequence {
    const char* name;
    std::vector<Exchange> lines;
    // Placed last with a default so that a sequence may leave it out. Only the carrier detect case
    // with a closed squelch gives false, which turns the get_dcd answer from 1 into 0.
    bool squelchOpen = true;
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class ClientSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(ClientSequence, GetsTheLinesItsClientAccepts) {
    PlainRigControl rig = Rig();
    rig.squelchOpen = GetParam().squelchOpen;
    // One session and one rig serve all lines, so state carries over: after "+M CWR 0" the next
    // mode read gives CW with 750, the normal width that a width of 0 asks for.
    RigctlSession session(rig);
    for (const Exchange& e : GetParam().lines) {
        // The marker is compared by content through std::string. The block is built from the rig
        // at this point in the sequence, so it reflects any change made by the lines before it.
        const QByteArray expected = e.reply == std::string(kStateBlock) ? DumpState(rig) : QByteArray(e.reply);
        const RigctlReply reply = session.Feed(QByteArray(e.sent) + "\n");
        EXPECT_EQ(reply.text, expected) << e.sent;
        EXPECT_FALSE(reply.disconnect) << e.sent;
    }
}

// These sequences also fix how modes are stored and read back. CWR comes back as CW, PKTUSB as USB
// and PKTLSB as LSB, so a client doesn't read back the name it sent. A mode set without a width,
// or with -1, leaves the passband alone: "M USB" after an AM start still reads 6000.
INSTANTIATE_TEST_SUITE_P(Clients, ClientSequence,
                         ::testing::Values(
                             // A logger's open and its "compound poll", all three reads on one line.
                             Sequence{"logger_compound_poll",
                                      {{"\\dump_caps", kCaps},
                                       {"+f +m +v",
                                        "get_freq:\nFrequency: 9580000\nRPRT 0\n"
                                        "get_mode:\nMode: AM\nPassband: 6000\nRPRT 0\n"
                                        "get_vfo:\nVFO: VFOA\nRPRT 0\n"},
                                       {"\\set_powerstat 1", "RPRT 0\n"},
                                       {"+M CWR 0", "set_mode: CWR 0\nRPRT 0\n"},
                                       {"+f +m +v",
                                        "get_freq:\nFrequency: 9580000\nRPRT 0\n"
                                        "get_mode:\nMode: CW\nPassband: 750\nRPRT 0\n"
                                        "get_vfo:\nVFO: VFOA\nRPRT 0\n"},
                                       {"f m v", "9580000\nCW\n750\nVFOA\n"}}},
                             // A scanner: tune, the mode without a passband, the signal with a bare "l".
                             Sequence{"scanner_bare_level",
                                      {{"F 9580000", "RPRT 0\n"},
                                       {"M AM", "RPRT 0\n"},
                                       {"l", "-24\n"},
                                       {"F 11700000", "RPRT 0\n"},
                                       {"M USB", "RPRT 0\n"},
                                       {"m", "USB\n6000\n"},
                                       {"l", "-24\n"},
                                       {"f", "11700000\n"}}},
                             // The network client the digital-mode programs use: its open, then the data modes.
                             Sequence{"decoder_data_modes",
                                      {{"\\chk_vfo", "0\n"},
                                       {"\\dump_state", kStateBlock},
                                       {"F 14074000", "RPRT 0\n"},
                                       {"M PKTUSB -1", "RPRT 0\n"},
                                       {"m", "USB\n6000\n"},
                                       {"M PKTLSB 2400", "RPRT 0\n"},
                                       {"m", "LSB\n2400\n"},
                                       {"t", "0\n"},
                                       {"f", "14074000\n"}}},
                             // A tracker with carrier detect as its "PTT": the one-byte get_dcd.
                             Sequence{"tracker_dcd_open",
                                      {{"\x8b", "1\n"}, {"F 9580000", "RPRT 0\n"}, {"\x8b", "1\n"}}},
                             Sequence{"tracker_dcd_closed", {{"\x8b", "0\n"}, {"f", "9580000\n"}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The words of a line are taken from left to right, each command using up its own arguments before
// the next one starts. The three fed lines share a rig, so the frequency of 7000000 set first is
// what the later reads return.
TEST(SeveralCommandsOnALine, EachActsInTurnAndQuitEndsTheLine) {
    PlainRigControl rig = Rig();
    RigctlSession session(rig);
    EXPECT_EQ(session.Feed("F 7000000 M LSB 2400 f m\n").text, "RPRT 0\nRPRT 0\n7000000\nLSB\n2400\n");
    EXPECT_EQ(rig.setCalls, 2);
    // An optional argument that is a command word is that command.
    EXPECT_EQ(session.Feed("M USB f l v\n").text, "RPRT 0\n7000000\n-24\nVFOA\n");
    // "M USB f" took f as the next command and not as a width, so the 2400 from the first line is
    // still in force.
    EXPECT_EQ(rig.passbandHz, 2400);
    // A missing argument at the end of the line fails that command alone.
    EXPECT_EQ(session.Feed("f F\n").text, "7000000\nRPRT -1\n");
    // The reply to v is kept, q itself adds nothing, and the words after q are dropped. The
    // frequency check below shows that "F 9000000" was not carried out.
    const RigctlReply quit = session.Feed("v q F 9000000\n");
    EXPECT_EQ(quit.text, "VFOA\n");
    EXPECT_TRUE(quit.disconnect);
    EXPECT_DOUBLE_EQ(rig.freqHz, 7000000);
}

// Looks at the rig's fields instead of the replies, because RPRT 0 alone doesn't show that the
// right value arrived. The fraction in 9580000.4 must survive the set; rounding to whole hertz
// belongs to the reply only.
TEST(CommandEffects, ReachTheProgramWithTheirValues) {
    PlainRigControl rig = Rig();
    AnswerRigctlLine(rig, "F 9580000.4");
    EXPECT_DOUBLE_EQ(rig.freqHz, 9580000.4);
    AnswerRigctlLine(rig, "M USB 2400");
    EXPECT_EQ(rig.mode, "USB");
    EXPECT_EQ(rig.passbandHz, 2400);
    AnswerRigctlLine(rig, "L SQL 0.75");
    EXPECT_DOUBLE_EQ(rig.squelch, 0.75);
    AnswerRigctlLine(rig, "V VFOB");
    // The rig holds the VFO as an index, with 1 for VFOB; the read that follows turns it back into
    // the name.
    EXPECT_EQ(rig.vfo, 1);
    EXPECT_EQ(AnswerRigctlLine(rig, "v").text, "VFOB\n");
    rig.freqHz = 14199999.6;  // the program keeps MHz as a double: the reply must not truncate
    EXPECT_EQ(AnswerRigctlLine(rig, "f").text, "14200000\n");
}

// A separator character in front selects the extended form just as "+" does, and then stands where
// the newlines between fields would be. The last field still ends in a newline, so a client
// reading by lines gets the whole reply as one line.
TEST(ExtendedForm, OtherSeparatorsJoinTheFields) {
    PlainRigControl rig = Rig();
    EXPECT_EQ(AnswerRigctlLine(rig, ";m").text, "get_mode:;Mode: AM;Passband: 6000;RPRT 0\n");
    EXPECT_EQ(AnswerRigctlLine(rig, "|f").text, "get_freq:|Frequency: 9580000|RPRT 0\n");
    EXPECT_EQ(AnswerRigctlLine(rig, ",F 7000000").text, "set_freq: 7000000,RPRT 0\n");
}

TEST(Session, AnswersWholeLinesInOrderAcrossChunks) {
    PlainRigControl rig = Rig();
    RigctlSession session(rig);
    // Four things arrive in one chunk: a line ending in CR LF, a plain line, an empty line that
    // gets no reply at all, and the start of a set command that has to wait for its newline.
    EXPECT_EQ(session.Feed("f\r\nm\n\nF 1407").text, "9580000\nAM\n6000\n");
    EXPECT_DOUBLE_EQ(rig.freqHz, 9580000);  // half a command does nothing
    // This completes the number, 1407 and 4000 making 14074000, but a carriage return alone
    // doesn't end a line. The command runs only when the next chunk opens with the newline.
    EXPECT_EQ(session.Feed("4000\r").text, "");
    const RigctlReply done = session.Feed("\nf\n");
    EXPECT_EQ(done.text, "RPRT 0\n14074000\n");
    EXPECT_FALSE(done.disconnect);
}

TEST(Session, ClientGoingAwayMidLineLeavesNothingDone) {
    PlainRigControl rig = Rig();
    {
        RigctlSession session(rig);
        // The fragment would be a valid command if it were run, setting USB with a width of 24.
        // The session goes out of scope without a newline, and its destruction must not carry out
        // the pending text.
        session.Feed("M USB 24");
    }
    EXPECT_EQ(rig.setCalls, 0);
    EXPECT_EQ(rig.mode, "AM");
}

// Quit discards the rest of the chunk as well as everything fed later. The caller still has to
// send the text of the reply, here the answer to f, before it closes the connection.
TEST(Session, QuitClosesWithoutReplyAndIgnoresTheRest) {
    PlainRigControl rig = Rig();
    RigctlSession session(rig);
    const RigctlReply r = session.Feed("f\nq\nF 14074000\n");
    EXPECT_EQ(r.text, "9580000\n");
    EXPECT_TRUE(r.disconnect);
    EXPECT_TRUE(session.Closed());
    EXPECT_EQ(session.Feed("F 7000000\n").text, "");
    EXPECT_EQ(rig.setCalls, 0);
}

// The bytes are a QByteArray, not a C string, so a case can hold a NUL. Such cases must give the
// length explicitly, or the array would end at the first NUL.
struct Abuse {
    const char* name;
    QByteArray bytes;
    QByteArray reply;
};

void PrintTo(const Abuse& a, std::ostream* os) { *os << a.name; }

class SessionAbuse : public ::testing::TestWithParam<Abuse> {};

// A protocol error is final: the session gives one RPRT -8, asks for the disconnect and answers
// nothing afterwards, not even a valid line. No set call may have happened, although some cases
// begin with a complete set command.
TEST_P(SessionAbuse, IsAnsweredWithAProtocolErrorAndDisconnects) {
    PlainRigControl rig = Rig();
    RigctlSession session(rig);
    const RigctlReply r = session.Feed(GetParam().bytes);
    EXPECT_EQ(r.text, GetParam().reply);
    EXPECT_TRUE(r.disconnect);
    EXPECT_EQ(session.Feed("F 7000000\n").text, "");
    EXPECT_EQ(rig.setCalls, 0);
}

// Several cases have no newline, so the error must come as soon as the bytes are seen and not wait
// for the end of a line. The second case is 9 characters plus 1020 blanks, 1029 in all, over the
// limit even though the blanks carry no meaning. A good line before the junk keeps its answer,
// which goes out ahead of the error.
INSTANTIATE_TEST_SUITE_P(
    Bytes, SessionAbuse,
    ::testing::Values(Abuse{"line_over_1KiB_without_newline", QByteArray(1025, 'f'), "RPRT -8\n"},
                      Abuse{"line_over_1KiB", "F 7000000" + QByteArray(1020, ' ') + "\n", "RPRT -8\n"},
                      Abuse{"nul_and_control_bytes", QByteArray("\x00\x01\x02", 3), "RPRT -8\n"},
                      Abuse{"high_bytes", "F \xff\xfe", "RPRT -8\n"},
                      Abuse{"junk_after_a_good_line", QByteArray("f\n\x1b[A", 5), "9580000\nRPRT -8\n"},
                      Abuse{"junk_inside_a_set", QByteArray("F 7000000\x7f\n", 11), "RPRT -8\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Session, LineOfExactly1KiBIsStillACommand) {
    PlainRigControl rig = Rig();
    RigctlSession session(rig);
    // One letter plus kMaxLineBytes - 1 blanks lands exactly on the limit, which counts the line
    // without its newline. Feeding it in two parts also shows that the limit applies to the joined
    // line and that the first 600 bytes are held without a reply.
    const QByteArray line = "f" + QByteArray(Rigctl::kMaxLineBytes - 1, ' ');
    const RigctlReply r = session.Feed(line.left(600));
    EXPECT_EQ(r.text, "");
    const RigctlReply rest = session.Feed(line.mid(600) + "\n");
    EXPECT_EQ(rest.text, "9580000\n");
    EXPECT_FALSE(rest.disconnect);
}

TEST(Strength, RisesWithTheAveragedReadingFromS0ToFullScale) {
    struct Case {
        double averaged, fullScale;
        int db;
    };
    // The points fit a straight line of -54 + 60 * averaged / fullScale: half scale gives -54 + 30
    // = -24 and nine tenths gives 0. Readings outside the scale are held at its ends, so 20000 of
    // 10000 gives 6 and -3 gives -54. A full scale of zero or less gives -54 too, and so avoids
    // the division.
    const Case cases[] = {{0, 10000, -54},  {9000, 10000, 0}, {10000, 10000, 6}, {5000, 10000, -24}, {20000, 10000, 6},
                          {-3, 10000, -54}, {500, 0, -54},    {500, -1, -54},    {127.5, 255, -24}};
    for (const Case& c : cases)
        EXPECT_EQ(StrengthDb(c.averaged, c.fullScale), c.db) << c.averaged << " of " << c.fullScale;
    int previous = StrengthDb(0, 10000);
    for (int r = 1; r <= 10000; ++r) {
        const int db = StrengthDb(r, 10000);
        // Equal neighbours are allowed, since ten thousand readings share about sixty whole
        // decibels. ASSERT stops at the first drop, where EXPECT could report thousands.
        ASSERT_GE(db, previous) << r;
        previous = db;
    }
}

// ---- The capability block, read back the way the reference client reads it ----

struct Range {
    // The field types have to match the conversions in ReadRanges: double for %lf, unsigned long
    // for %lx, int for %d and unsigned for %x. A mismatch would be undefined behaviour in sscanf.
    double start, end;
    unsigned long modes;
    int low, high;
    unsigned vfo, ant;
};

// The capability block after parsing, with fields in the order they appear in it. The starting
// values of the masks differ from what the test expects, for example getFunc starts at 1 and must
// end as 0, so a field that was never filled in can't pass by accident.
struct State {
    int version = -1, model = -1, region = -1;
    QList<Range> rx, tx;
    QList<std::pair<unsigned long, long>> steps, filters;
    long rit = -1, xit = -1, ifShift = -1;
    int announces = -1;
    QList<int> preamp, att;
    unsigned long getFunc = 1, setFunc = 1, getLevel = 0, setLevel = 0, getParm = 1, setParm = 1;
};

// A cursor over the lines of a block. Each successful or failed read moves on by one line, so the
// callers must read in the block's order and give up at the first false.
class BlockReader {
public:
    explicit BlockReader(const QByteArray& block) : lines_(block.split('\n')) {}

    // One line read with a scanf pattern that must take every character of it.
    template <typename... T>
    bool Line(const char* format, T*... out) {
        if (next_ >= lines_.size()) return false;
        const QByteArray line = lines_[next_++];
        // Stays at -1 when scanning stops before it reaches %n, which can never equal a line's
        // size, so a partial match is refused.
        int used = -1;
        // The added %n stores how many characters were consumed and isn't counted in sscanf's
        // result. That is what catches trailing text: "5 x" read with "%d" converts one value but
        // uses 1 of 3 characters.
        const QByteArray withEnd = QByteArray(format) + "%n";
        const int got = std::sscanf(line.constData(), withEnd.constData(), out..., &used);
        return got == static_cast<int>(sizeof...(T)) && used == line.size();
    }
    // Reads one line of whole numbers divided by single blanks. A doubled or trailing blank
    // produces an empty word, which toInt rejects. On failure the list has already received a 0
    // for the bad word, so its contents count only when the result is true.
    bool List(QList<int>& out) {
        if (next_ >= lines_.size()) return false;
        for (const QByteArray& w : lines_[next_++].split(' ')) {
            bool ok = false;
            out.append(w.toInt(&ok));
            if (!ok) return false;
        }
        return true;
    }
    // Splitting a text that ends in a newline leaves one empty piece at the end. The cursor must
    // stand on that piece, which proves both that the block ends in a newline and that no extra
    // line follows.
    bool AtEnd() const { return next_ == lines_.size() - 1 && lines_.last().isEmpty(); }

private:
    QList<QByteArray> lines_;
    int next_ = 0;
};

// Collects ranges up to a closing line whose start and end are both zero; that line is not stored
// but must still have all seven fields. A malformed line or a list that never closes gives false,
// and the guard limits the list to 100 lines.
bool ReadRanges(BlockReader& in, QList<Range>& out) {
    for (int guard = 0; guard < 100; ++guard) {
        Range r{};
        if (!in.Line("%lf %lf %lx %d %d %x %x", &r.start, &r.end, &r.modes, &r.low, &r.high, &r.vfo, &r.ant))
            return false;
        if (r.start == 0 && r.end == 0) return true;
        out.append(r);
    }
    return false;
}

// Works like ReadRanges for lists of mode mask and value, such as steps and filters. Both numbers
// must be zero to close the list, so a zero value with a mode set is kept as an entry.
bool ReadPairs(BlockReader& in, QList<std::pair<unsigned long, long>>& out) {
    for (int guard = 0; guard < 100; ++guard) {
        unsigned long modes = 0;
        long value = 0;
        if (!in.Line("%lx %ld", &modes, &value)) return false;
        if (modes == 0 && value == 0) return true;
        out.append({modes, value});
    }
    return false;
}

// The chain of && is the layout of the block: it runs from left to right and stops at the first
// line that doesn't fit. Moving one term would shift every later field onto the wrong line.
bool Read(const QByteArray& block, State& s) {
    BlockReader in(block);
    return in.Line("%d", &s.version) && in.Line("%d", &s.model) && in.Line("%d", &s.region) && ReadRanges(in, s.rx) &&
           ReadRanges(in, s.tx) && ReadPairs(in, s.steps) && ReadPairs(in, s.filters) && in.Line("%ld", &s.rit) &&
           in.Line("%ld", &s.xit) && in.Line("%ld", &s.ifShift) && in.Line("%d", &s.announces) && in.List(s.preamp) &&
           in.List(s.att) && in.Line("%lx", &s.getFunc) && in.Line("%lx", &s.setFunc) && in.Line("%lx", &s.getLevel) &&
           in.Line("%lx", &s.setLevel) && in.Line("%lx", &s.getParm) && in.Line("%lx", &s.setParm) && in.AtEnd();
}

TEST(DumpState, ReadsBackAsTheReceiversCapabilities) {
    PlainRigControl rig = Rig();
    rig.minHz = 5001;
    rig.maxHz = 30000000;
    const QByteArray block = AnswerRigctlLine(rig, "\\dump_state").text;
    // In the normal form the reply is the block alone, with no RPRT line after it.
    EXPECT_EQ(block, DumpState(rig));
    State s;
    ASSERT_TRUE(Read(block, s)) << block.toStdString();
    EXPECT_EQ(s.version, 0);
    EXPECT_EQ(s.model, 2);
    // An ASSERT, because the checks below index the first range and would read past an empty list.
    ASSERT_EQ(s.rx.size(), 1);
    EXPECT_EQ(s.rx[0].start, 5001);
    EXPECT_EQ(s.rx[0].end, 30000000);
    EXPECT_EQ(s.rx[0].modes, 0xfu);  // AM CW USB LSB
    EXPECT_EQ(s.rx[0].low, -1);
    EXPECT_EQ(s.rx[0].vfo, 0x3u);
    EXPECT_TRUE(s.tx.isEmpty());

    QList<long> steps;
    // Each step must be offered for all four modes, and the steps must match the program's table
    // in order as well as in value.
    for (const auto& [modes, hz] : s.steps) {
        EXPECT_EQ(modes, 0xfu);
        steps.append(hz);
    }
    EXPECT_EQ(steps, QList<long>(Tables::StepValues.begin(), Tables::StepValues.end()));

    // The first filter line that names a mode is that mode's normal width.
    const std::pair<unsigned long, const char*> modes[] = {{0x1, "AM"}, {0x2, "CW"}, {0x4, "USB"}, {0x8, "LSB"}};
    for (const auto& [bit, name] : modes) {
        // Order matters in the filter list: a line for a wider or narrower setting placed ahead of
        // the normal one would change what is found here. The capture "bit = bit" makes a copy,
        // since C++17 doesn't allow a structured binding to be captured by name.
        const auto first =
            std::find_if(s.filters.begin(), s.filters.end(), [&, bit = bit](auto f) { return f.first & bit; });
        ASSERT_NE(first, s.filters.end()) << name;
        EXPECT_EQ(first->second, rig.NormalPassbandHz(name)) << name;
    }
    // Each width in the table must appear on some filter line, though not necessarily for every
    // mode.
    for (const int w : Tables::FilterWidths)
        EXPECT_TRUE(std::any_of(s.filters.begin(), s.filters.end(), [&](auto f) { return f.second == w; })) << w;

    // The settable bits 0x28 are contained in this mask. The remaining 0x44000000 stands for the
    // two meter readings, which can only be read; this agrees with the table row where "L STRENGTH
    // 1" is refused.
    EXPECT_EQ(s.getLevel, 0x44000028u);  // STRENGTH RAWSTR SQL AF
    EXPECT_EQ(s.setLevel, 0x28u);        // SQL AF
    EXPECT_EQ(s.getFunc | s.setFunc | s.getParm | s.setParm, 0u);
    EXPECT_EQ(s.preamp, QList<int>{0});
    EXPECT_EQ(s.att, QList<int>{0});
}

// The limits come from the rig and are not constants of the block. The upper one has a fraction to
// show that it is written without being rounded to whole hertz.
TEST(DumpState, FollowsTheProgramsRangeAndGetsAHeaderInTheExtendedForm) {
    PlainRigControl rig = Rig();
    rig.minHz = 100000;
    rig.maxHz = 29999999.5;
    State s;
    ASSERT_TRUE(Read(DumpState(rig), s));
    ASSERT_EQ(s.rx.size(), 1);
    EXPECT_EQ(s.rx[0].start, 100000);
    EXPECT_EQ(s.rx[0].end, 29999999.5);
    // The extended form wraps the block without altering it: the header line goes before it and
    // RPRT 0 after it, while the lines between stay unlabelled.
    const QByteArray extended = AnswerRigctlLine(rig, "+\\dump_state").text;
    EXPECT_EQ(extended, "dump_state:\n" + DumpState(rig) + "RPRT 0\n");
}

}  // namespace
