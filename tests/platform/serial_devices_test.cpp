/*
 * Checks how BuildPortEntries lays out the choices for a serial port and that SerialDevicesPresent
 * lists the machine's devices in order. The four numbered ports lead with portNumber 1 to 4 and an
 * empty device; found devices follow from index 4 with portNumber 0 and their path. Code that
 * reads a choice can tell the two kinds apart by these fields.
 */
#include "platform/serial_devices.h"

#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

// Index i holds the path behind Com i + 1, which is how /dev/ttyS0 gets the caption suffix "= Com
// 1".
const std::array<QString, 4> kDefaults = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

TEST(SerialDevices, NumberedPortsComeFirstWithTheirOwnCaptions) {
    for (const auto& [style, first, fourth] : {std::tuple{PortCaptions::Menu, "Com Port 1", "Com Port 4"},
                                               std::tuple{PortCaptions::Dialog, "Com 1", "Com 4"}}) {
        const QList<PortEntry> entries = BuildPortEntries({}, kDefaults, style);
        ASSERT_EQ(entries.size(), 4);
        EXPECT_EQ(entries[0].caption, first);
        EXPECT_EQ(entries[3].caption, fourth);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(entries[i].portNumber, i + 1);
            EXPECT_TRUE(entries[i].device.isEmpty());
        }
    }
}

TEST(SerialDevices, DevicesFollowWithTheirDescriptions) {
    struct Case {
        SerialDevice device;
        const char* caption;
        // The path to keep, with outer blanks trimmed: " /dev/ttyUSB1 " is stored as
        // "/dev/ttyUSB1".
        const char* stored;
    };
    const Case cases[] = {
        {{"ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART"}, "/dev/ttyUSB0  (FT232R USB UART)", "/dev/ttyUSB0"},
        {{"ttyS0", "/dev/ttyS0", ""}, "/dev/ttyS0  = Com 1", "/dev/ttyS0"},
        // One line, whatever the descriptor holds; "&" is not a shortcut marker.
        {{"ttyACM0", "/dev/ttyACM0", "  Black & Decker\nAdapter "},
         "/dev/ttyACM0  (Black && Decker Adapter)",
         "/dev/ttyACM0"},
        {{"ttyUSB1", " /dev/ttyUSB1 ", "CP2102"}, "/dev/ttyUSB1  (CP2102)", "/dev/ttyUSB1"},
    };
    for (const Case& c : cases) {
        // One device at a time, so its entry is the fifth, at index 4.
        const QList<PortEntry> entries = BuildPortEntries({c.device}, kDefaults, PortCaptions::Menu);
        ASSERT_EQ(entries.size(), 5) << c.caption;
        EXPECT_EQ(entries[4].caption, c.caption);
        EXPECT_EQ(entries[4].portNumber, 0) << c.caption;
        EXPECT_EQ(entries[4].device, c.stored);
    }
}

TEST(SerialDevices, ADeviceAlreadyBehindAPortSaysWhichAndRepeatsAndBlanksAreDropped) {
    std::array<QString, 4> ports = kDefaults;
    // Com 3 now points at the USB adapter, so the suffix must come from the configured paths and
    // not from the device's own name.
    ports[2] = "/dev/ttyUSB0";
    const QList<SerialDevice> devices = {{"ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART"},
                                         {"ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART"},
                                         {"odd", "", "no location"},
                                         {"ttyS5", "/dev/ttyS5", ""}};
    const QList<PortEntry> entries = BuildPortEntries(devices, ports, PortCaptions::Dialog);
    // Four numbered ports and two devices: the repeated ttyUSB0 and the device without a path add
    // no entry.
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[4].caption, "/dev/ttyUSB0  (FT232R USB UART)  = Com 3");
    // With neither a description nor a port pointing at it, the caption is the bare path.
    EXPECT_EQ(entries[5].caption, "/dev/ttyS5");
}

// The machine's own list: whatever it holds, it comes ordered and each entry names a device.
TEST(SerialDevices, PresentDevicesAreOrderedAndLocated) {
    // An empty list passes too, so the test also holds on a machine without serial ports.
    const QList<SerialDevice> devices = SerialDevicesPresent();
    for (int i = 0; i < devices.size(); ++i) {
        EXPECT_FALSE(devices[i].systemLocation.isEmpty());
        if (i > 0) {
            EXPECT_LE(devices[i - 1].systemLocation, devices[i].systemLocation);
        }
    }
}

}  // namespace
