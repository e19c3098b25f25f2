#pragma once
// The serial devices this machine has, so that the port choices can offer a USB adapter by its
// name instead of asking the operator to edit "PortDevice1".."PortDevice4" by hand.

#include <QList>
#include <QString>
#include <array>

struct SerialDevice {
    QString portName;        // "ttyUSB0"
    QString systemLocation;  // "/dev/ttyUSB0": what a port number is pointed at
    QString description;     // "FT232R USB UART"; may be empty
};

// What QSerialPortInfo reports now, ordered by system location. Pseudo-terminals are not listed.
QList<SerialDevice> SerialDevicesPresent();

// One line of the port menu or of the first-run dialog. The four numbered ports come first with
// their usual captions (portNumber 1..4, device empty); each device present follows with
// portNumber 0 and its system location in device: choosing it stores that location as the device
// of the chosen port number.
struct PortEntry {
    QString caption;
    int portNumber = 0;
    QString device;
};

enum class PortCaptions { Menu, Dialog };  // "Com Port 1" in the menu, "Com 1" in the dialog

// Pure. A device already behind one of the numbered ports (portDevices, "PortDevice1".. in order)
// says so in its caption; devices without a system location and repeats are left out.
QList<PortEntry> BuildPortEntries(const QList<SerialDevice>& devices, const std::array<QString, 4>& portDevices,
                                  PortCaptions style);
